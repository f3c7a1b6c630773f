#pragma once

// Named and unnamed events of the system. Part of the tools library's multithreading wrappers.

#include "KernelObjectHolder.h"

namespace Multithreading
{

// What both kinds of event offer.
class CEventHolder : public CKernelObjectHolder
{
public:
    // False when no event has that name.
    bool Open(const wchar_t* name, bool inheritHandle, DWORD access);
    void Set();
    void Reset();

protected:
    CEventHolder() = default;
};

// An event of the system's that resets itself when a wait is satisfied.
class CAutoEvent : public CEventHolder
{
public:
    CAutoEvent() = default;
    // Raises the last-error check when the event cannot be made (one of that name exists, say).
    CAutoEvent(const wchar_t* name, bool initialState, SECURITY_ATTRIBUTES* attributes);

    // False when one of that name exists (last error 183) or access is denied.
    bool Create(const wchar_t* name, bool initialState, SECURITY_ATTRIBUTES* attributes);
    void CopyTo(CAutoEvent& target) const { CopyHandleTo(target); }
};

// An event that stays signalled until it is reset.
class CManualEvent : public CEventHolder
{
public:
    CManualEvent() = default;
    CManualEvent(const wchar_t* name, bool initialState, SECURITY_ATTRIBUTES* attributes, bool failIfExists);

    // An existing event of that name is a failure only with failIfExists; otherwise it is opened.
    bool Create(const wchar_t* name, bool initialState, SECURITY_ATTRIBUTES* attributes, bool failIfExists);
    bool IsSet() const;
    void CopyTo(CManualEvent& target) const { CopyHandleTo(target); }
};

} // namespace Multithreading
