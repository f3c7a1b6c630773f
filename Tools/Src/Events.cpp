/*
 * Wraps the system's auto-reset and manual-reset events on top of the kernel object holder. Create
 * or Open gives the holder a handle, which Set, Reset and IsSet then work on. The Create methods
 * report failure by returning false, while the constructors turn that into a raised last error.
 */
#include "Events.h"

#include "Orv/Exceptions.h"

namespace Multithreading
{

bool CEventHolder::Open(const wchar_t* name, bool inheritHandle, DWORD access)
{
    // Checked before the system call, so a failing check leaves no newly opened handle behind.
    CheckEmpty();
    if (name == nullptr)
        ORV_INTERNAL_ERROR();
    HANDLE handle = OpenEventW(access, inheritHandle ? TRUE : FALSE, name);
    if (handle == nullptr)
    {
        // Only a missing name is an ordinary answer; other failures, such as denied access, are
        // raised.
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return false;
        RaiseLastError();
    }
    Adopt(handle, name);
    return true;
}

void CEventHolder::Set()
{
    CheckHeld();
    if (!SetEvent(GetHandle()))
        RaiseLastError();
}

void CEventHolder::Reset()
{
    CheckHeld();
    if (!ResetEvent(GetHandle()))
        RaiseLastError();
}

CAutoEvent::CAutoEvent(const wchar_t* name, bool initialState, SECURITY_ATTRIBUTES* attributes)
{
    // Nothing may come between the failed Create and this call that could change the thread's last
    // error.
    if (!Create(name, initialState, attributes))
        RaiseLastError();
}

bool CAutoEvent::Create(const wchar_t* name, bool initialState, SECURITY_ATTRIBUTES* attributes)
{
    return CreateWith(name, true,
                      [&] { return CreateEventW(attributes, FALSE, initialState ? TRUE : FALSE, name); });
}

CManualEvent::CManualEvent(const wchar_t* name, bool initialState, SECURITY_ATTRIBUTES* attributes,
                           bool failIfExists)
{
    if (!Create(name, initialState, attributes, failIfExists))
        RaiseLastError();
}

bool CManualEvent::Create(const wchar_t* name, bool initialState, SECURITY_ATTRIBUTES* attributes,
                          bool failIfExists)
{
    return CreateWith(name, failIfExists,
                      [&] { return CreateEventW(attributes, TRUE, initialState ? TRUE : FALSE, name); });
}

bool CManualEvent::IsSet() const
{
    // A zero timeout makes the wait a poll. It leaves a manual-reset event signalled, whereas on
    // an auto-reset event it would use up the signal.
    const DWORD result = Wait(0, false);
    if (result == WAIT_OBJECT_0)
        return true;
    if (result == WAIT_TIMEOUT)
        return false;
    ORV_INTERNAL_ERROR();
}

} // namespace Multithreading
