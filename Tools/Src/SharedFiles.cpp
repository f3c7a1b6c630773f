#include "SharedFiles.h"

#include "Orv/FileSystem.h"
#include "Orv/IniFile.h"

namespace File
{

namespace
{

Orv::CUnicodeString registeredFolder(const Orv::CUnicodeString& folder)
{
    const Orv::CIniFile settings(
        Orv::FileSystem::Merge(Orv::FileSystem::GetResourcesDir(), L"SharedFiles.ini"));
    return settings.GetString(L"Folders", folder, Orv::CUnicodeString());
}

} // namespace

bool HasSharedFilesFolder(const Orv::CUnicodeString& folder)
{
    return !registeredFolder(folder).IsEmpty();
}

Orv::CUnicodeString GetSharedFilesFolder(const Orv::CUnicodeString& folder)
{
    const Orv::CUnicodeString value = registeredFolder(folder);
    const Orv::CUnicodeString resources = Orv::FileSystem::GetResourcesDir();
    return value.IsEmpty() ? resources : Orv::FileSystem::MergePath(resources, value);
}

} // namespace File
