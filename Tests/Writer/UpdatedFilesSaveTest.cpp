// Incremental updates over object streams (Tests/Data/Updates): a page replaced by an update while its
// old version stays in an object stream, in a classic section, a cross-reference stream or a new object
// stream (also one whose header lists it at another index than the entry gives); the old stream freed; a
// page freed for good; and each with a table that must be rebuilt. Every save mode writes the new version,
// and qpdf checks the saved file clean.

#include "PdfSavingParamsImpl.h"
#include "SaveTesting.h"

#include "OrvTesting/ToolRunner.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace Pagewright;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

TEST(UpdatedFilesSave, TheNewestVersionOfAnObjectIsSavedInEveryMode)
{
    if (!HasTool("qpdf") || !HasTool("pdfinfo", "-v"))
        GTEST_SKIP() << "qpdf or poppler-utils are not installed";
    TestFiles::CTemporaryFolder dir{"updates"};
    const struct
    {
        const char* name;
        int pages;
    } cases[] = {
        {"table", 2},
        {"stream", 2},
        {"new-objstm", 2},
        {"freed-objstm", 2},
        {"freed-page", 1},
        {"table-rebuilt", 2},
        {"stream-rebuilt", 2},
        {"new-objstm-rebuilt", 2},
        {"new-objstm-past-end", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string input = std::string(PAGEWRIGHT_TEST_DATA "/Updates/") + c.name + ".pdf";
        for (const SaveTesting::CSaveMode& mode : SaveTesting::ThreeModes)
        {
            SCOPED_TRACE(mode.name);
            const auto params = SaveTesting::ParamsFor(mode);
            const std::string output = dir.Path("output.pdf");
            ASSERT_TRUE(SaveTesting::Rewrite(input, *params, output));
            int status = -1;
            const std::string check = RunTool({"qpdf", "--check", output}, status);
            EXPECT_EQ(status, 0) << check;
            EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
            EXPECT_EQ(RunTool({"qpdf", "--show-npages", output}, status), std::to_string(c.pages) + "\n");
            const std::string info = RunTool({"pdfinfo", "-f", "1", "-l", "2", output}, status);
            EXPECT_NE(info.find("Page    1 rot:   90"), std::string::npos) << info;
            EXPECT_NE(info.find("Page    1 size:  200 x 100 pts"), std::string::npos) << info;
            if (c.pages == 2)
            {
                EXPECT_NE(info.find("Page    2 rot:   0"), std::string::npos) << info;
            }
            if (mode.linearize)
            {
                const std::string lin = RunTool({"qpdf", "--check-linearization", output}, status);
                EXPECT_EQ(status, 0) << lin;
            }
        }
    }
}
