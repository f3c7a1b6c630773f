#include "MultithreadingMutex.h"

#include "Orv/Exceptions.h"

namespace Multithreading
{

CMutex::CMutex(const wchar_t* name, bool initialOwner, SECURITY_ATTRIBUTES* attributes)
{
    if (!Create(name, initialOwner, attributes))
        RaiseLastError();
}

bool CMutex::Create(const wchar_t* name, bool initialOwner, SECURITY_ATTRIBUTES* attributes)
{
    return CreateWith(name, true,
                      [&] { return CreateMutexW(attributes, initialOwner ? TRUE : FALSE, name); });
}

// Mutexes here have no access rights to ask for, so the plain creation call serves where the system
// of the original asked for synchronise and modify-state access.
bool CMutex::CreateOrOpen(const wchar_t* name, SECURITY_ATTRIBUTES* attributes)
{
    CheckEmpty();
    if (name == nullptr)
        ORV_INTERNAL_ERROR();
    return CreateOrOpenWith(name, [&] { return CreateMutexW(attributes, FALSE, name); });
}

void CMutex::Release()
{
    CheckHeld();
    if (!ReleaseMutex(GetHandle()))
        RaiseLastError();
}

} // namespace Multithreading
