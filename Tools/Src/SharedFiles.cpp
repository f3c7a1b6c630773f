/*
 * Looks up folder names in the settings file of the resources directory and joins what it finds to
 * that directory. The settings object is built anew for each query, so nothing is cached here. The
 * two GetSharedFilesFolder forms differ only when no folder is found.
 */
#include "SharedFiles.h"

#include "Orv/FileSystem.h"
#include "Orv/IniFile.h"

namespace
{

Orv::CUnicodeString registeredFolder(const Orv::CUnicodeString& folder,
                                     const Orv::CUnicodeString& defaultValue)
{
    const Orv::CIniFile settings(
        Orv::FileSystem::Merge(Orv::FileSystem::GetResourcesDir(), L"SharedFiles.ini"));
    return settings.GetString(L"Folders", folder, defaultValue);
}

Orv::CUnicodeString inResources(const Orv::CUnicodeString& value)
{
    return Orv::FileSystem::MergePath(Orv::FileSystem::GetResourcesDir(), value);
}

} // namespace

namespace File
{

bool HasSharedFilesFolder(const Orv::CUnicodeString& folder)
{
    // With an empty default, an entry without a value counts as not registered.
    return !registeredFolder(folder, {}).IsEmpty();
}

Orv::CUnicodeString GetSharedFilesFolder(const Orv::CUnicodeString& folder)
{
    const Orv::CUnicodeString value = registeredFolder(folder, {});
    return value.IsEmpty() ? Orv::FileSystem::GetResourcesDir() : inResources(value);
}

} // namespace File

Orv::CUnicodeString GetSharedFilesFolder(const Orv::CUnicodeString& name,
                                         const Orv::CUnicodeString& defaultValue)
{
    const Orv::CUnicodeString value = registeredFolder(name, defaultValue);
    // An empty value is returned unjoined, so the caller can tell it from the resources directory
    // itself.
    return value.IsEmpty() ? value : inResources(value);
}

bool HasSharedFilesFolder(const Orv::CUnicodeString& name)
{
    return File::HasSharedFilesFolder(name);
}
