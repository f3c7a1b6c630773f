#include "Orv/IniFile.h"

#include "Orv/CodePage.h"
#include "Orv/FileSystem.h"
#include "Orv/Module.h"

#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <mutex>
#include <string>

namespace Orv
{

namespace
{

std::mutex resourcesLock;

CUnicodeString& resourcesDir()
{
    static auto* folder = new CUnicodeString;
    return *folder;
}

} // namespace

CIniFile::CIniFile(const CUnicodeString& path) : m_path(path)
{
}

CUnicodeString CIniFile::GetString(const CUnicodeString& section, const CUnicodeString& key,
                                   const CUnicodeString& defaultValue) const
{
    const CString native = UnicodeToMultiByte(FileSystem::NormalizePath(m_path), 65001);
    std::ifstream in(native.c_str(), std::ios::binary);
    if (!in)
        return defaultValue;
    bool inSection = false;
    bool first = true;
    for (std::string bytes; std::getline(in, bytes);)
    {
        if (first && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            bytes.erase(0, 3);
        first = false;
        CUnicodeString line =
            MultiByteToUnicode(CString(bytes.data(), static_cast<int>(bytes.size())), 65001);
        line.Trim();
        if (line.IsEmpty() || line[0] == L';')
            continue;
        if (line[0] == L'[')
        {
            const int end = line.Find(L']');
            CUnicodeString name = line.Mid(1, end < 0 ? line.GetLength() - 1 : end - 1);
            name.Trim();
            inSection = name.CompareNoCase(section) == 0;
            continue;
        }
        const int equals = line.Find(L'=');
        if (!inSection || equals < 0)
            continue;
        CUnicodeString name = line.Left(equals);
        name.Trim();
        if (name.CompareNoCase(key) != 0)
            continue;
        CUnicodeString value = line.Mid(equals + 1);
        value.Trim();
        return value;
    }
    return defaultValue;
}

CUnicodeString FileSystem::GetResourcesDir()
{
    {
        std::lock_guard<std::mutex> lock(resourcesLock);
        if (!resourcesDir().IsEmpty())
            return resourcesDir();
    }
    if (const char* folder = std::getenv("ORV_RESOURCES_DIR"); folder != nullptr && *folder != 0)
        return MultiByteToUnicode(CString(folder), 65001);
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&FileSystem::GetResourcesDir), &info) == 0 ||
        info.dli_fname == nullptr)
        return L"Resources";
    CUnicodeString path = MultiByteToUnicode(CString(info.dli_fname), 65001);
    const int slash = path.ReverseFind(L'/');
    return Merge(slash >= 0 ? path.Left(slash) : CUnicodeString(L"."), L"Resources");
}

void FileSystem::SetResourcesDir(const CUnicodeString& folder)
{
    std::lock_guard<std::mutex> lock(resourcesLock);
    resourcesDir() = folder;
}

} // namespace Orv
