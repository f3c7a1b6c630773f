#pragma once

#include <filesystem>

namespace OrvTesting
{

// The folders the library reads predefined CMaps from and caches them in, of a test's own: ROOT/resources
// (its Resource/CMap holding a link to every CMap file of poppler-data, when installed) as the resources
// folder and ROOT/appdata as the application-data folder. The destructor sets both back and removes ROOT.
class CCMapFolders
{
public:
    static inline const std::filesystem::path PopplerCMaps = "/usr/share/poppler/cMap";

    explicit CCMapFolders(std::filesystem::path root);
    ~CCMapFolders();
    CCMapFolders(const CCMapFolders&) = delete;
    CCMapFolders& operator=(const CCMapFolders&) = delete;

    const std::filesystem::path Root;
    const std::filesystem::path CMaps; // ROOT/resources/Resource/CMap
};

} // namespace OrvTesting
