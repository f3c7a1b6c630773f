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
