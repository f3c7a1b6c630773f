#pragma once

// Temporary files and folders removed when their deleter goes. Part of the tools library.

#include "Orv/Array.h"
#include "Orv/String.h"

namespace File
{

// Removes the temporary files and folders registered with it when it goes: every registered file, then
// every registered folder that is empty by then. It removes nothing it was not given and descends into
// no folder, so a link inside a registered folder is never followed. This system has no deletion at the
// next restart: in the other mode nothing is removed.
class CDeferredFileDeleter
{
public:
    enum TDeferredDeleteMode
    {
        DeleteOnDestruction = 0,
        DeleteAfterReboot = 1,
    };

    explicit CDeferredFileDeleter(TDeferredDeleteMode mode) : m_mode(mode) {}
    ~CDeferredFileDeleter();
    CDeferredFileDeleter(const CDeferredFileDeleter&) = delete;
    CDeferredFileDeleter& operator=(const CDeferredFileDeleter&) = delete;

    // The name must be absolute.
    void RegisterFile(const Orv::CUnicodeString& name);
    void RegisterFiles(const Orv::CArray<Orv::CUnicodeString>& names);
    void RegisterDir(const Orv::CUnicodeString& name);
    void RegisterDirs(const Orv::CArray<Orv::CUnicodeString>& names);
    bool IsFileRegistered(const Orv::CUnicodeString& name) const;
    bool IsDirRegistered(const Orv::CUnicodeString& name) const;

private:
    TDeferredDeleteMode m_mode;
    Orv::CArray<Orv::CUnicodeString> m_files;
    Orv::CArray<Orv::CUnicodeString> m_dirs;
};

} // namespace File
