#include "InvalidFileReport.h"

#include "DamagePlace.h"

#include "Orv/Exceptions.h"
#include "Orv/Messages.h"

namespace Pagewright
{

namespace
{

void warn(const Orv::CError& error, const Orv::CUnicodeString& detail)
{
    auto* e = new Orv::CCheckException(error, detail, CDamagePlace::Describe(), {});
    Orv::Warning(e);
    e->Delete();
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

} // namespace Pagewright
