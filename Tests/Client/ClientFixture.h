#pragma once

#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ClientTesting
{

namespace fs = std::filesystem;
using TArgs = std::vector<std::string>;

inline const std::string Data = PAGEWRIGHT_TEST_DATA;
inline const std::string Plain = Data + "/Security/plain.pdf";
inline const std::string Rc4 = Data + "/Security/r3-rc4-128.pdf"; // user3 / owner3

struct CRun
{
    int status = -1;
    std::string output; // standard output and error together
};

// The client through a shell that joins its error output to its output; the arguments pass as they are.
inline CRun Client(const TArgs& args)
{
    TArgs command = {"sh", "-c", "\"$0\" \"$@\" 2>&1", PAGEWRIGHT_CLIENT};
    command.insert(command.end(), args.begin(), args.end());
    CRun run;
    run.output = SecurityTest::RunTool(command, run.status);
    return run;
}

// The page count qpdf finds with the password; -1 when it cannot open the file.
inline int QpdfPages(const std::string& file, const std::string& password = "")
{
    int status = -1;
    const std::string out =
        SecurityTest::RunTool({"qpdf", "--password=" + password, "--show-npages", file}, status);
    return status == 0 ? std::stoi(out) : -1;
}

inline bool QpdfChecks(const std::string& file, const std::string& password = "")
{
    int status = -1;
    SecurityTest::RunTool({"qpdf", "--check", "--password=" + password, file}, status);
    return status == 0;
}

// A scratch folder of the test's own, and qpdf to check what the client writes.
class CClientFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!SecurityTest::HasTool("qpdf"))
            GTEST_SKIP() << "qpdf is not installed";
        m_dir = fs::temp_directory_path() / ("pagewright-client-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

} // namespace ClientTesting
