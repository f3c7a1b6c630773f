#pragma once

// The base of the event and mutex wrappers: a kernel object's handle and name.

#include "LastError.h"

#include "Orv/String.h"
#include "WinEmu/WinEmu.h"

namespace Multithreading
{

// What the event and mutex wrappers share: the handle of the kernel object and its name, closed when the
// holder goes.
class CKernelObjectHolder
{
public:
    CKernelObjectHolder(const CKernelObjectHolder&) = delete;
    CKernelObjectHolder& operator=(const CKernelObjectHolder&) = delete;

    HANDLE GetHandle() const { return m_handle; }
    const Orv::CUnicodeString& GetName() const { return m_name; }

    // Closes the handle if there is one; the name goes too.
    void Delete();
    // The raw result of the wait; a failed wait raises.
    DWORD Wait(DWORD timeout, bool alertable) const;
    DWORD WaitWithMessages(DWORD wakeMask, DWORD timeout, bool alertable) const;

protected:
    CKernelObjectHolder() = default;
    ~CKernelObjectHolder();

    // The creation rules every wrapper follows: create returns the handle; an object that existed counts
    // as a failure when existingFails (the handle is closed again, the last error stays 183); access
    // denied is a failure too.
    template <class Create>
    bool CreateWith(const wchar_t* name, bool existingFails, Create create)
    {
        CheckEmpty();
        SetLastError(ERROR_SUCCESS);
        HANDLE handle = create();
        return Created(handle, name, existingFails, GetLastError());
    }
    bool Created(HANDLE handle, const wchar_t* name, bool existingFails, DWORD error);
    // Creates the object or opens the one of that name: no handle raises; true when it was new.
    template <class Create>
    bool CreateOrOpenWith(const wchar_t* name, Create create)
    {
        CheckEmpty();
        SetLastError(ERROR_SUCCESS);
        HANDLE handle = create();
        const DWORD error = GetLastError();
        if (handle == nullptr)
            RaiseLastError();
        Adopt(handle, name);
        return error != ERROR_ALREADY_EXISTS;
    }
    // Takes over a handle opened by name (or none).
    void Adopt(HANDLE handle, const wchar_t* name);
    // Takes over a handle, or gives it up without closing it.
    void Attach(HANDLE handle);
    HANDLE Detach();
    void CheckEmpty() const;
    void CheckHeld() const;
    void CopyHandleTo(CKernelObjectHolder& target) const;

private:
    HANDLE m_handle = nullptr;
    Orv::CUnicodeString m_name;
};

} // namespace Multithreading
