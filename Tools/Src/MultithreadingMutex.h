#pragma once

// A mutex of the system, on the tools' kernel-object holder. The extension utilities' mutex stands on it.

#include "KernelObjectHolder.h"

namespace Multithreading
{

// A mutex of the system's, owned by one thread at a time.
class CMutex : public CKernelObjectHolder
{
public:
    CMutex() = default;
    CMutex(const wchar_t* name, bool initialOwner, SECURITY_ATTRIBUTES* attributes);

    // False when one of that name exists (last error 183) or access is denied.
    bool Create(const wchar_t* name, bool initialOwner, SECURITY_ATTRIBUTES* attributes);
    // Creates the named mutex or opens the existing one, not owned; true when it was new.
    bool CreateOrOpen(const wchar_t* name, SECURITY_ATTRIBUTES* attributes);
    void Release();
    void CopyTo(CMutex& target) const { CopyHandleTo(target); }
};

} // namespace Multithreading
