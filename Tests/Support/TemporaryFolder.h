#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

namespace TestFiles
{

// A folder of the test's own below the temporary folder (pw-NAME-PROCESS), made at once and removed with
// all it holds when it goes, also when an assertion ends the test early.
class CTemporaryFolder
{
public:
    explicit CTemporaryFolder(const std::string& name)
        : m_folder(std::filesystem::temp_directory_path() / ("pw-" + name + "-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    ~CTemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    CTemporaryFolder(const CTemporaryFolder&) = delete;
    CTemporaryFolder& operator=(const CTemporaryFolder&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }
    // The path of a file in the folder.
    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

private:
    std::filesystem::path m_folder;
};

} // namespace TestFiles
