/*
 * Turns damage found in the input into check failures or warnings. The warnings all pass through
 * WarnCaught, which raises a failure when the repair is refused.
 */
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

void ThrowInvalidFile(const Orv::CMessage& detail, const Orv::CUnicodeString& parameter)
{
    // The place is read before the exception is raised, since unwinding the stack ends the scopes
    // that hold it.
    Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE, detail.UnicodeStr(parameter), CDamagePlace::Describe());
}

void WarnInvalidFile(const Orv::CMessage& detail)
{
    warn(ERR_PAGEWRIGHT_INVALID_FILE, detail.UnicodeStr());
}

void WarnBadStream()
{
    warn(ERR_PAGEWRIGHT_BAD_STREAM, {});
}

void WarnStructure(const Orv::CMessage& message, const Orv::CUnicodeString& p0, const Orv::CUnicodeString& p1,
                   const Orv::CUnicodeString& p2)
{
    WarnCaught(new CStructureWarning(message, message.UnicodeStr(p0, p1, p2)));
}

void WarnCaught(Orv::CException* e)
{
    // The exception is deleted before the new one is raised, so a refusal does not leak it.
    // Callers give up e either way.
    const bool refused = Orv::Warning(e);
    e->Delete();
    if (refused)
        Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE);
}

} // namespace Pagewright
