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
