#include "InvalidFileReport.h"

#include "CallbackWarningRoute.h"
#include "DamagePlace.h"

#include "Orv/Messages.h"

namespace Pagewright
{

namespace
{

void warn(const Orv::CError& error, const Orv::CUnicodeString& detail)
{
    WarnCaught(new Orv::CCheckException(error, detail, CDamagePlace::Describe(), {}));
}

} // namespace

void ThrowInvalidFile(const Orv::CMessage& detail)
{
    Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE, detail.UnicodeStr(), CDamagePlace::Describe());
}

void WarnInvalidFile(const Orv::CMessage& detail)
{
    warn(ERR_PAGEWRIGHT_INVALID_FILE, detail.UnicodeStr());
}

void WarnBadStream()
{
    warn(ERR_PAGEWRIGHT_BAD_STREAM, {});
}

void WarnStructure(const Orv::CMessage& message)
{
    WarnCaught(new CStructureWarning(message));
}

void WarnCaught(Orv::CException* e)
{
    const bool refused = Orv::Warning(e);
    e->Delete();
    if (refused)
        Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE);
}

} // namespace Pagewright
