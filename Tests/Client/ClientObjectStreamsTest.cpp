// Object streams whose headers list their objects at other indexes than the cross-reference streams
// give (Tests/Data/Reader/make_objstm_fixtures.py, Tests/Data/Updates/make_fixtures.py): every object is
// read where its stream's header lists it, as qpdf reads it, with a warning; the listings are qpdf's and
// every save keeps every page.

#include "ClientFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace
{

using namespace ClientTesting;

class ClientObjectStreamsTest : public CClientFixture
{
protected:
    static std::string Client(TArgs args, int& status)
    {
        args.insert(args.begin(), PAGEWRIGHT_CLIENT);
        return SecurityTest::RunTool(args, status);
    }
};

struct CCase
{
    const char* file;
    int pages;
    int rotated;      // the rotation of page 1
    int links;        // on page 1
    const char* text; // drawn on page 1, or empty
};

const CCase cases[] = {
    // Object stream 1 lists itself first: every index of the cross-reference stream is one off.
    {"Reader/objstm-self-listed.pdf", 1, 0, 0, "Hello from the page"},
    // An update puts page 1 at index 1 of a new stream of /N 1, which lists it at index 0.
    {"Updates/new-objstm-past-end.pdf", 2, 90, 0, ""},
    // 2,054 objects listed in another order than the indexes: the page is at index 4 by the
    // cross-reference stream, where the header has the first link, and at index 2,052 by the header.
    {"Reader/objstm-reordered.pdf", 1, 0, 1024, "Hello from the page"},
};

// The links of page 1 as the client lists them: their count, and the first and last targets.
void expectLinks(const nlohmann::json& rows, int links)
{
    ASSERT_EQ(rows.size(), size_t(links));
    if (links == 0)
        return;
    EXPECT_EQ(rows[0]["subtype"], "Link");
    EXPECT_EQ(rows[0]["target"], nlohmann::json({{"uri", "https://example.org/0"}}));
    EXPECT_EQ(rows[size_t(links - 1)]["target"],
              nlohmann::json({{"uri", "https://example.org/" + std::to_string(links - 1)}}));
}

} // namespace

TEST_F(ClientObjectStreamsTest, ObjectsAreReadWhereTheirStreamsHeaderListsThem)
{
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string input = Data + "/" + c.file;
        int status = -1;
        EXPECT_EQ(SecurityTest::RunTool({"qpdf", "--show-npages", input}, status),
                  std::to_string(c.pages) + "\n");

        const nlohmann::json info = nlohmann::json::parse(Client({"info", "--json", input}, status));
        EXPECT_EQ(status, 3); // the warning of the disagreement
        EXPECT_EQ(info["pages"], c.pages);
        ASSERT_EQ(info["page_list"].size(), size_t(c.pages));
        EXPECT_EQ(info["page_list"][0]["rotate"], c.rotated);

        const std::string checked = Client({"check", input}, status);
        EXPECT_EQ(status, 3) << checked;
        EXPECT_NE(checked.find(" 0 with errors, 1 warning\n"), std::string::npos) << checked;

        expectLinks(nlohmann::json::parse(Client({"annotations", "--json", input}, status)), c.links);

        for (const TArgs& mode : {TArgs{}, TArgs{"--object-streams"}, TArgs{"--linearize"}})
        {
            SCOPED_TRACE(mode.empty() ? "plain" : mode[0]);
            const std::string output = Path("out.pdf");
            TArgs args = {"rewrite", input, output};
            args.insert(args.end(), mode.begin(), mode.end());
            Client(args, status);
            EXPECT_EQ(status, 3);
            const std::string qpdfCheck = SecurityTest::RunTool({"qpdf", "--check", output}, status);
            EXPECT_EQ(status, 0) << qpdfCheck;
            EXPECT_EQ(qpdfCheck.find("WARNING"), std::string::npos) << qpdfCheck;
            EXPECT_EQ(SecurityTest::RunTool({"qpdf", "--show-npages", output}, status),
                      std::to_string(c.pages) + "\n");
            // The saved file has no disagreement left to warn of.
            const nlohmann::json saved = nlohmann::json::parse(Client({"info", "--json", output}, status));
            EXPECT_EQ(status, 0);
            EXPECT_EQ(saved["page_list"][0]["rotate"], c.rotated);
            expectLinks(nlohmann::json::parse(Client({"annotations", "--json", output}, status)), c.links);
            if (*c.text != '\0')
            {
                EXPECT_NE(SecurityTest::RunTool({"pdftotext", output, "-"}, status).find(c.text),
                          std::string::npos);
            }
        }
    }
}
