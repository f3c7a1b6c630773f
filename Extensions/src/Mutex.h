#pragma once

// The extension utilities' mutex, over the tools library's.

#include "MultithreadingMutex.h"

#include "Orv/String.h"
#include "WinEmu/WinEmu.h"

// The owner of a mutex handle. Mutexes are the system's; a named one is shared by everyone who opens
// the name. The tools library's mutex holds the handle and does the system calls; this one adds the
// interface of the extension utilities (opening an existing name, handles attached and detached).
class CMutex : private Multithreading::CMutex
{
public:
    CMutex() = default;
    explicit CMutex(void* handle) { Attach(handle); }
    CMutex(const Orv::CUnicodeString& name, bool initialOwner, SECURITY_ATTRIBUTES* attributes);
    CMutex(const wchar_t* name, bool initialOwner, SECURITY_ATTRIBUTES* attributes);
    CMutex(const Orv::CUnicodeString& name, bool initialOwner, bool inheritHandle,
           const Orv::CUnicodeString& text);

    // False when a mutex of that name existed already (it is then opened).
    bool Create(const Orv::CUnicodeString& name, bool initialOwner, SECURITY_ATTRIBUTES* attributes);
    // The text is not used.
    bool Create(const Orv::CUnicodeString& name, bool initialOwner, bool inheritHandle,
                const Orv::CUnicodeString& text);
    using Multithreading::CMutex::Attach;
    using Multithreading::CMutex::Delete;
    using Multithreading::CMutex::Detach;
    // False on time-out; an abandoned mutex counts as locked.
    bool Lock(unsigned int timeoutMs) { return Wait(timeoutMs, false) != WAIT_TIMEOUT; }
    void Unlock() { Release(); }
};
