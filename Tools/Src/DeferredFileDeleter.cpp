/*
 * Collects names of temporary files and folders and removes them in the destructor. Registering
 * only appends to two lists, one for files and one for folders; the disk is touched when the
 * object goes, and only in DeleteOnDestruction mode. The lookups compare names with those lists,
 * not with the disk.
 */
#include "DeferredFileDeleter.h"

#include "Orv/Exceptions.h"
#include "Orv/FileSystem.h"

namespace File
{

namespace
{

bool isRegistered(const Orv::CArray<Orv::CUnicodeString>& names, const Orv::CUnicodeString& name)
{
    const Orv::CUnicodeString normalized = Orv::FileSystem::NormalizePath(name);
    for (const Orv::CUnicodeString& registered : names)
        if (Orv::FileSystem::CmpNames(normalized, registered) == 0)
            return true;
    return false;
}

} // namespace

CDeferredFileDeleter::~CDeferredFileDeleter()
{
    if (m_mode != DeleteOnDestruction)
        return;
    try
    {
        // Files go first, since a folder is removed only once it is empty.
        for (const Orv::CUnicodeString& file : m_files)
            Orv::FileSystem::RemoveIgnoreErrors(file);
        // Folders go in order of registration, so an inner folder has to be registered before its
        // parent for both to disappear.
        for (const Orv::CUnicodeString& dir : m_dirs)
        {
            Orv::CArray<Orv::CUnicodeString> entries;
            Orv::FileSystem::GetFilesInDir(dir, L"*", entries);
            if (entries.IsEmpty() && Orv::FileSystem::AccessDir(dir))
                Orv::FileSystem::DelDir(dir);
        }
    }
    catch (Orv::CException* e)
    {
        // No exception may leave a destructor; the folders after the failing one stay.
        e->Delete();
    }
}

void CDeferredFileDeleter::RegisterFile(const Orv::CUnicodeString& name)
{
    // A relative name could mean another file by the time the destructor runs.
    if (Orv::FileSystem::GetDrivePath(name).IsEmpty())
        ORV_INTERNAL_ERROR();
    m_files.Add(name);
}

void CDeferredFileDeleter::RegisterFiles(const Orv::CArray<Orv::CUnicodeString>& names)
{
    for (const Orv::CUnicodeString& name : names)
        RegisterFile(name);
}

void CDeferredFileDeleter::RegisterDir(const Orv::CUnicodeString& name)
{
    if (name.IsEmpty())
        ORV_INTERNAL_ERROR();
    m_dirs.Add(name);
}

void CDeferredFileDeleter::RegisterDirs(const Orv::CArray<Orv::CUnicodeString>& names)
{
    for (const Orv::CUnicodeString& name : names)
        RegisterDir(name);
}

bool CDeferredFileDeleter::IsFileRegistered(const Orv::CUnicodeString& name) const
{
    return isRegistered(m_files, name);
}

bool CDeferredFileDeleter::IsDirRegistered(const Orv::CUnicodeString& name) const
{
    return isRegistered(m_dirs, name);
}

} // namespace File
