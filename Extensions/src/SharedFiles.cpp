#include "SharedFiles.h"

#include "Orv/FileSystem.h"
#include "Orv/IniFile.h"

namespace
{

Orv::CUnicodeString settingOf(const Orv::CUnicodeString& name, const Orv::CUnicodeString& defaultValue)
{
    const Orv::CIniFile settings(
        Orv::FileSystem::Merge(Orv::FileSystem::GetResourcesDir(), L"SharedFiles.ini"));
    return settings.GetString(L"Folders", name, defaultValue);
}

} // namespace

Orv::CUnicodeString GetSharedFilesFolder(const Orv::CUnicodeString& name,
                                         const Orv::CUnicodeString& defaultValue)
{
    const Orv::CUnicodeString value = settingOf(name, defaultValue);
    return value.IsEmpty() ? value : Orv::FileSystem::MergePath(Orv::FileSystem::GetResourcesDir(), value);
}

bool HasSharedFilesFolder(const Orv::CUnicodeString& name)
{
    return !settingOf(name, {}).IsEmpty();
}
