// The client's saving commands, each output checked by qpdf: every mode of rewrite, merge and extract,
// the encryption asked for, the file mode a new file gets, and failures that leave no output behind.

#include "ClientFixture.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"
#include "PdfFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

using namespace ClientTesting;

class ClientTest : public CClientFixture
{
protected:
    static int Client(TArgs args)
    {
        int status = -1;
        ClientOutput(std::move(args), status);
        return status;
    }
    static std::string ClientOutput(TArgs args, int& status)
    {
        args.insert(args.begin(), PAGEWRIGHT_CLIENT);
        return SecurityTest::RunTool(args, status);
    }
    static std::string Qpdf(TArgs args, int& status)
    {
        args.insert(args.begin(), "qpdf");
        return SecurityTest::RunTool(args, status);
    }
    // Files in the folder besides the ones named: a failed save leaves none.
    std::vector<std::string> Others(const std::vector<std::string>& kept) const
    {
        std::vector<std::string> others;
        for (const auto& entry : fs::directory_iterator(m_dir))
            if (std::find(kept.begin(), kept.end(), entry.path().filename().string()) == kept.end())
                others.push_back(entry.path().filename().string());
        return others;
    }
};

} // namespace

TEST_F(ClientTest, RewriteModesGiveCleanFilesWithTheEncryptionAskedFor)
{
    struct CCase
    {
        const char* name;
        std::string input;
        TArgs options;
        std::string password;   // for qpdf
        const char* encryption; // a line qpdf --show-encryption prints
    };
    const CCase cases[] = {
        {"plain", Plain, {}, "", "File is not encrypted"},
        {"xref-stream", Plain, {"--xref-stream"}, "", "File is not encrypted"},
        {"object-streams", Plain, {"--object-streams"}, "", "File is not encrypted"},
        {"linearized", Plain, {"--linearize"}, "", "File is not encrypted"},
        {"aes-256",
         Plain,
         {"--encrypt", "aes-256", "--user-password", "u", "--owner-password", "o"},
         "u",
         "R = 6"},
        {"rc4-40",
         Plain,
         {"--encrypt", "rc4-40", "--user-password", "u", "--owner-password", "o"},
         "o",
         "R = 2"},
        {"kept", Rc4, {"--password=user3"}, "user3", "R = 3"},
        {"decrypted", Rc4, {"--password=owner3", "--decrypt", "--linearize"}, "", "File is not encrypted"},
    };
    const mode_t mask = umask(0);
    umask(mask);
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string out = Path(std::string(c.name) + ".pdf");
        TArgs args = {"rewrite", c.input, out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(Client(args), 0);
        const std::string password = "--password=" + c.password;
        int status = -1;
        Qpdf({"--check", password, out}, status);
        EXPECT_EQ(status, 0);
        EXPECT_NE(Qpdf({"--show-encryption", password, out}, status).find(c.encryption), std::string::npos);
        if (std::string(c.name) == "linearized" || std::string(c.name) == "decrypted")
        {
            Qpdf({"--check-linearization", out}, status);
            EXPECT_EQ(status, 0);
        }
        struct stat info
        {
        };
        ASSERT_EQ(stat(out.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    }
}

TEST_F(ClientTest, FailedSavesLeaveNoOutputAndARewriteOntoItsInputWorks)
{
    // The user password alone cannot remove the encryption; an input that is no PDF file cannot be read.
    const std::string out = Path("out.pdf");
    EXPECT_NE(Client({"rewrite", Rc4, out, "--password=user3", "--decrypt"}), 0);
    const std::string junk = Path("junk.pdf");
    std::ofstream(junk) << "not a PDF file";
    EXPECT_NE(Client({"rewrite", junk, out}), 0);
    EXPECT_EQ(Others({"junk.pdf"}), std::vector<std::string>{});

    const std::string copy = Path("copy.pdf");
    fs::copy_file(Plain, copy);
    ASSERT_EQ(Client({"rewrite", copy, copy, "--object-streams"}), 0);
    int status = -1;
    Qpdf({"--check", copy}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Others({"junk.pdf", "copy.pdf"}), std::vector<std::string>{});
}

TEST_F(ClientTest, MergeAndExtractGiveThePagesAskedFor)
{
    const std::string merged = Path("merged.pdf");
    ASSERT_EQ(Client({"merge", merged, Plain, Data + "/Combine/alpha.pdf", Plain}), 0);
    int status = -1;
    EXPECT_EQ(Qpdf({"--show-npages", merged}, status), "4\n");
    Qpdf({"--check", merged}, status);
    EXPECT_EQ(status, 0);
    const std::string extracted = Path("extracted.pdf");
    ASSERT_EQ(Client({"extract", merged, extracted, "--pages", "4,2-3,2"}), 0);
    EXPECT_EQ(Qpdf({"--show-npages", extracted}, status), "4\n");
    Qpdf({"--check", extracted}, status);
    EXPECT_EQ(status, 0);
}

// Damage of the page tree that reading works around is a warning of check: a node among its own kids,
// a kid that leads nowhere, a catalog without a tree, a tree that leads to none of the file's pages.
TEST_F(ClientTest, CheckWarnsOfDamagedPageTrees)
{
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>";
    const struct
    {
        const char* name;
        std::vector<std::string> objects;
    } cases[] = {
        {"a node among its own kids",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 2 >>", page}},
        {"a kid that leads nowhere",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 9 0 R] /Count 2 >>", page}},
        {"no page tree", {"<< /Type /Catalog >>"}},
        {"a tree without pages beside a page",
         {"<< /Type /Catalog /Pages 4 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page,
          "<< /Type /Pages /Kids [] /Count 0 >>"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string damaged = Path("tree.pdf");
        std::ofstream(damaged, std::ios::binary)
            << OrvTesting::ClassicPdf("%PDF-1.4\n", c.objects, "/Root 1 0 R");
        int status = -1;
        const std::string out = ClientOutput({"check", damaged}, status);
        EXPECT_EQ(status, 3) << out;
        EXPECT_NE(out.find(", 1 warning\n"), std::string::npos) << out;
    }
}

// A warning the library reports while objects load counts among the check's warnings, and makes its exit
// status 3.
TEST_F(ClientTest, CheckCountsTheWarningsOfObjectsLoadedOnFirstAccess)
{
    std::string bytes = OrvTesting::ReadFileBytes(Plain);
    const size_t entry = bytes.find("0000000305 00000 n");
    ASSERT_NE(entry, std::string::npos);
    bytes.replace(entry, 10, "0000000009"); // object 5's entry names the place of object 1
    const std::string damaged = Path("damaged.pdf");
    std::ofstream(damaged, std::ios::binary) << bytes;
    int status = -1;
    EXPECT_NE(ClientOutput({"check", damaged}, status).find(": 5 objects read, 0 with errors, 1 warning\n"),
              std::string::npos);
    EXPECT_EQ(status, 3);
    EXPECT_NE(ClientOutput({"check", Plain}, status).find(", 0 warnings"), std::string::npos);
}
