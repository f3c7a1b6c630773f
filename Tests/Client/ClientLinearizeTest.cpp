// Linearized saves through the client: hint tables that agree with what qpdf computes of the file, and
// what such a save says of the object streams it does not write.

#include "ClientFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace ClientTesting;

namespace
{

class ClientLinearize : public CClientFixture
{
protected:
    // qpdf's check of the linearization; empty when it finds nothing wrong.
    static std::string LinearizationFaults(const std::string& path)
    {
        int status = -1;
        const std::string check = SecurityTest::RunTool({"qpdf", "--check-linearization", path}, status);
        return status == 0 && check.find("no linearization errors") != std::string::npos ? "" : check;
    }
};

} // namespace

// An outline shown as the file opens, held by the catalog itself with direct items, one of which gives
// its page as a copy of the page's dictionary: that copy is another page to the hint tables, and what it
// names belongs neither to the outline nor to the first page.
TEST_F(ClientLinearize, DirectOutlinesThatGiveAPageDirectlyCountAsQpdfCounts)
{
    const std::string input = Data + "/Client/direct-outlines.pdf";
    const std::string output = Path("linearized.pdf");
    const CRun run = Client({"rewrite", input, output, "--linearize"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(LinearizationFaults(output), "");
    EXPECT_TRUE(QpdfChecks(output));
    EXPECT_EQ(QpdfPages(output), 2);
}

// A linearized file holds no object streams: asked for them, the save says so (exit 3) and writes the
// objects unpacked; asked for one of the two only, it says nothing.
TEST_F(ClientLinearize, ObjectStreamsAskedOfALinearizedSaveAreSaidToBeLeftOut)
{
    const std::string warning = "warning: a linearized file holds no object streams";
    const struct
    {
        TArgs options;
        int status;
        bool linearized;
        bool packed;
    } cases[] = {
        {{"--linearize"}, 0, true, false},
        {{"--linearize", "--object-streams"}, 3, true, false},
        {{"--object-streams"}, 0, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.options));
        const std::string output = Path("saved.pdf");
        TArgs args = {"rewrite", Plain, output};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CRun run = Client(args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_EQ(run.output.find(warning) != std::string::npos, c.status == 3) << run.output;
        EXPECT_TRUE(QpdfChecks(output));
        EXPECT_EQ(LinearizationFaults(output).empty(), c.linearized);
        int status = -1;
        const std::string xref = SecurityTest::RunTool({"qpdf", "--show-xref", output}, status);
        EXPECT_EQ(xref.find(": compressed") != std::string::npos, c.packed) << xref;
    }
}
