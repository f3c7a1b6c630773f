#include "InvalidFileReport.h"

#include "PdfErrors.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

void ThrowInvalidFile()
{
    Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE, MSG_PAGEWRIGHT_GENERAL_ERROR.UnicodeStr());
}

void WarnInvalidFile()
{
    Orv::CCheckException* e = new Orv::CCheckException(ERR_PAGEWRIGHT_INVALID_FILE,
                                                       MSG_PAGEWRIGHT_GENERAL_ERROR.UnicodeStr(), {}, {});
    Orv::Warning(e);
    e->Delete();
}

} // namespace Pagewright
