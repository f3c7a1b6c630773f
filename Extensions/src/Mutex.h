#pragma once

// The owner of a system mutex handle. Part of the extension utilities.

#include "Orv/String.h"
#include "WinEmu/WinEmu.h"

// The owner of a mutex handle. Mutexes are the system's; a named one is shared by everyone who opens
// the name.
class CMutex
{
public:
    CMutex() = default;
    explicit CMutex(void* handle) : m_handle(handle) {}
    CMutex(const Orv::CUnicodeString& name, bool initialOwner, SECURITY_ATTRIBUTES* attributes);
    CMutex(const wchar_t* name, bool initialOwner, SECURITY_ATTRIBUTES* attributes);
    CMutex(const Orv::CUnicodeString& name, bool initialOwner, bool inheritHandle,
           const Orv::CUnicodeString& text);
    ~CMutex();
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    // False when a mutex of that name existed already (it is then opened).
    bool Create(const Orv::CUnicodeString& name, bool initialOwner, SECURITY_ATTRIBUTES* attributes);
    // The text is not used.
    bool Create(const Orv::CUnicodeString& name, bool initialOwner, bool inheritHandle,
                const Orv::CUnicodeString& text);
    void Delete();
    void Attach(void* handle);
    void* Detach();
    // False on time-out; an abandoned mutex counts as locked.
    bool Lock(unsigned int timeoutMs);
    void Unlock();

private:
    void* m_handle = nullptr;
};
