/*
 * Gives one test its own folder tree and points the library's folder settings at it for the
 * object's lifetime. The settings are set through static calls, so two of these objects alive at
 * once would overwrite each other's.
 */
#include "CMapFolders.h"

#include "Orv/FileSystem.h"
#include "Orv/IniFile.h"
#include "OrvTesting/OrvTesting.h"

namespace OrvTesting
{

namespace fs = std::filesystem;

CCMapFolders::CCMapFolders(fs::path root)
    : Root(std::move(root)), CMaps(Root / "resources" / "Resource" / "CMap")
{
    // Links left from an earlier run would make create_symlink throw. Root is deleted with its
    // contents, so it must be a folder nothing else uses.
    fs::remove_all(Root);
    fs::create_directories(CMaps);
    fs::create_directories(Root / "appdata");
    if (fs::exists(PopplerCMaps))
        for (const auto& collection : fs::directory_iterator(PopplerCMaps))
            if (collection.is_directory())
                for (const auto& file : fs::directory_iterator(collection))
                    fs::create_symlink(file.path(), CMaps / file.path().filename());
    Orv::FileSystem::SetResourcesDir(FromUtf8((Root / "resources").string()));
    Orv::FileSystem::SetApplicationDataPath(FromUtf8((Root / "appdata").string()));
}

CCMapFolders::~CCMapFolders()
{
    Orv::FileSystem::SetResourcesDir(Orv::CUnicodeString());
    Orv::FileSystem::SetApplicationDataPath(Orv::CUnicodeString());
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(Root, ignored);
}

} // namespace OrvTesting
