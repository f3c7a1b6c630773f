// The client's command line as qpdf users know it: exit codes, options in any place, --help and --version,
// the order in which passwords are tried, page ranges, outputs that are not regular files, interrupted
// saves and the JSON of info.

#include "ClientFixture.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace ClientTesting;

const std::string EmptyUser = Data + "/Security/r6-empty-user.pdf"; // "" / owner6

class ClientCommandLineTest : public CClientFixture
{
protected:
    static nlohmann::json Json(const TArgs& args)
    {
        int status = -1;
        TArgs command = {PAGEWRIGHT_CLIENT};
        command.insert(command.end(), args.begin(), args.end());
        const std::string out = SecurityTest::RunTool(command, status);
        EXPECT_EQ(status, 0) << out;
        return nlohmann::json::parse(out, nullptr, false);
    }
    // The plain fixture with one edit that keeps every offset.
    std::string Edited(const std::string& name, const std::string& from, const std::string& to) const
    {
        std::string bytes = OrvTesting::ReadFileBytes(Plain);
        const size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        EXPECT_EQ(from.size(), to.size());
        if (at != std::string::npos)
            bytes.replace(at, from.size(), to);
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

} // namespace

TEST_F(ClientCommandLineTest, ExitCodesAreThoseOfQpdf)
{
    // Object 5's row names the place of object 1: read with a warning. A stream naming a filter that does not
    // exist cannot be decoded: an error that check finds.
    const std::string warned = Edited("warned.pdf", "0000000305 00000 n", "0000000009 00000 n");
    const std::string broken =
        Edited("broken.pdf", "<< /Length 54 >>\nstream\nBT /F1 12 Tf 72 720 Td (Hello, encrypted world)",
               "<</Length 44/Filter/Nope>>\nstream\nBT /F1 12 Tf 72 720 Td (Hello, world)");
    const std::string junk = Path("junk.pdf");
    std::ofstream(junk) << "not a PDF file";
    const std::string empty = Path("empty.pdf");
    std::ofstream{empty};
    struct CCase
    {
        TArgs args;
        int status;
        const char* said; // a part of what the client says
    };
    const CCase cases[] = {
        {{"info", Plain}, 0, "Pages:      1"},
        {{"check", Plain}, 0, "0 with errors, 0 warnings"},
        {{"check", warned}, 3, "0 with errors, 1 warning\n"},
        {{"check", broken}, 2, "1 with errors"},
        {{"check", broken}, 2, "error: object 4 0: "},
        {{"rewrite", warned, Path("out.pdf")}, 3, "warned.pdf: warning: "},
        {{"info", Path("missing.pdf")}, 2, "missing.pdf: No such file or directory"},
        {{"info", junk}, 2, "junk.pdf: invalid PDF file: no PDF header was found in the first 14 bytes\n"},
        {{"check", junk}, 2, "junk.pdf: invalid PDF file: no PDF header was found in the first 14 bytes\n"},
        {{"info", empty}, 2, "empty.pdf: invalid PDF file: the file is empty\n"},
        {{"rewrite", empty, Path("e.pdf")}, 2, "empty.pdf: invalid PDF file: the file is empty"},
        {{"info"}, 2, "info takes 1 file"},
        {{"text"}, 2, "text needs OUT, the file to write, and at least one TEXT, the text of a page\n"},
        {{"text", Path("t.pdf"), "--font=x"},
         2,
         "text needs at least one TEXT after OUT: the text of a page\n"},
        {{"info", Plain, "--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"frobnicate", Plain}, 2, "unknown command frobnicate"},
        {{"info", Plain, "--json=yes"}, 2, "option --json takes no value"},
        {{"extract", Plain, Path("x.pdf"), "--pages=2"}, 2, "pages are numbers from 1 to 1"},
        {{"rewrite", Plain, Path("e.pdf"), "--encrypt=aes-256", "--user-password=u"},
         2,
         "--encrypt needs --user-password and --owner-password"},
        {{"rewrite", Plain, Path("e.pdf"), "--user-password=u"}, 2, "need --encrypt"},
        // Each input's hint names the option that opens it.
        {{"underlay", Plain, Path("e.pdf"), "--with=" + Rc4},
         2,
         "r3-rc4-128.pdf: the file is encrypted and needs a password (--with-password=PW)\n"},
        {{"underlay", Rc4, Path("e.pdf"), "--with=" + Plain},
         2,
         "r3-rc4-128.pdf: the file is encrypted and needs a password (--password=PW)\n"},
        {{"--help"}, 0, "Exit status: 0 done, 2 errors (bad usage too), 3 done with warnings."},
        {{"info", Plain, "--help"}, 0, "usage: pagewright info FILE"},
        {{"--version"}, 0, "pagewright 0."},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CRun run = Client(c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        // No identifier or bare number stands in for a text.
        EXPECT_EQ(run.output.find("ERR_"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("MSG_"), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(Path("e.pdf")));
}

// Each message names the thing that is wrong and where: the file once, the reason the system gave, the
// input (not the output) for damage of the input, the object and offset of damaged data.
TEST_F(ClientCommandLineTest, MessagesSayWhatAndWhere)
{
    const std::string folder = Path("folder");
    fs::create_directories(folder);
    const std::string notFont = Path("notes");
    std::ofstream(notFont) << "root:x:0:0:root:/root:/bin/sh\n";
    // The content stream says it is Flate data and is not: decoding fails at the first byte of its data.
    const std::string stream =
        "<< /Length 54 >>\nstream\nBT /F1 12 Tf 72 720 Td (Hello, encrypted world) Tj ET";
    const std::string flate =
        Edited("flate.pdf", stream, "<</Length 36/Filter/FlateDecode>>\nstream\n" + std::string(36, 'x'));
    const std::string dataStart =
        std::to_string(OrvTesting::ReadFileBytes(flate).find("stream\nxxx") + std::string("stream\n").size());
    // Page 3's parent is its own kid.
    const std::string loop = Edited("loop.pdf", "/Kids [3 0 R] /Count 1", "/Kids [2 0 R] /Count 1");
    // The object stream lists one object less than it holds: the last one, the information dictionary,
    // cannot be read, which a linearized save needs.
    const std::string packed = Path("packed.pdf");
    int status = -1;
    SecurityTest::RunTool({"qpdf", "--object-streams=generate", Plain, packed}, status);
    ASSERT_EQ(status, 0);
    std::string bytes = OrvTesting::ReadFileBytes(packed);
    ASSERT_NE(bytes.find("/N 4"), std::string::npos);
    bytes.replace(bytes.find("/N 4"), 4, "/N 3");
    std::ofstream(packed, std::ios::binary) << bytes;
    const std::string out = Path("out.pdf");
    // A font of the letters A, f and i only: at 12 points a page holds 44 lines, and a line 66 A.
    const std::string font = Data + "/Fuzz/Fonts/dejavu-sans-subset.ttf";
    std::string lines;
    for (int i = 0; i < 50; ++i)
        lines += "Aif\n";
    const struct
    {
        TArgs args;
        int status;
        std::string said;
        std::string once; // appears once only
    } cases[] = {
        {{"text", Path("glyphs.pdf"), "--font=" + font, "Aif\nA\u00e9i\u00e9\n\u00e9"},
         3,
         font + ": warning: U+00E9 on page 1, line 2 has no glyph in the font\n",
         "U+00E9"},
        {{"text", Path("lines.pdf"), "--font=" + font, "Aif", lines},
         3,
         "pagewright: warning: page 2, line 45 does not fit on the page (6 of its 51 lines do not)\n",
         "does not fit"},
        {{"text", Path("wide.pdf"), "--font=" + font,
          "Aif\n" + std::string(66, 'A') + "\n" + std::string(67, 'A')},
         3,
         "pagewright: warning: page 1, line 3 does not fit on the page\n",
         "does not fit"},
        {{"info", folder}, 2, folder + ": Is a directory\n", folder},
        {{"info", Plain, "--password-file=" + folder},
         2,
         "cannot read the password file " + folder + ": Is a directory\n",
         folder},
        {{"text", Path("t.pdf"), "--font=" + notFont, "x"}, 2, notFont + ": a damaged font file", notFont},
        {{"text", Path("t.pdf"), "--font=" + Path("bad/missing.ttf"), "x"},
         2,
         Path("bad/missing.ttf") + ": cannot open the font file: No such file or directory\n",
         "missing.ttf"},
        {{"text", Path("t.pdf"), "--font=missing.otf", "x"},
         2,
         "missing.otf: cannot open the font file: No such file or directory\n",
         "missing.otf"},
        {{"check", flate},
         3,
         "flate.pdf: warning: damaged compressed data in object 4 0 at offset " + dataStart + ";",
         "damaged compressed data"},
        {{"check", loop},
         3,
         "loop.pdf: warning: invalid PDF file: loop detected in /Pages structure in object 2 0\n",
         "loop detected"},
        {{"rewrite", packed, out, "--linearize"},
         2,
         "packed.pdf: invalid PDF file: damaged or unreadable data in object 5 0; " + out + " not saved\n",
         out},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CRun run = Client(c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        const size_t first = run.output.find(c.once);
        EXPECT_EQ(run.output.find(c.once, first + 1), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(Path("t.pdf")));
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(ClientCommandLineTest, OptionsMayComeBeforeOrAfterTheFiles)
{
    const nlohmann::json after = Json({"info", Rc4, "--json", "--password=owner3"});
    EXPECT_EQ(Json({"info", "--json", Rc4, "--password", "owner3"}), after);
    EXPECT_EQ(Json({"info", "--password=owner3", "--json", Rc4}), after);
    EXPECT_EQ(after["encryption"]["opened_with"], "owner");
    const std::string out = Path("out.pdf");
    // Linearized, the file holds no object streams, which the client says (exit 3).
    ASSERT_EQ(Client({"rewrite", "--object-streams", Plain, "--linearize", out}).status, 3);
    EXPECT_TRUE(QpdfChecks(out));
    EXPECT_TRUE(Json({"info", out, "--json"})["linearized"].get<bool>());
}

TEST_F(ClientCommandLineTest, AGivenPasswordIsTriedAsOwnerAndUserBeforeTheEmptyOneAndAWrongOneIsRefused)
{
    struct CCase
    {
        std::string file;
        std::string password; // "-" for none
        int status;
        const char* openedWith;
    };
    const CCase cases[] = {
        {Rc4, "owner3", 0, "owner"}, {Rc4, "user3", 0, "user"},         {Rc4, "wrong", 2, nullptr},
        {Rc4, "-", 2, nullptr},      {EmptyUser, "owner6", 0, "owner"}, {EmptyUser, "-", 0, "user"},
        {EmptyUser, "", 0, "user"},  {EmptyUser, "wrong", 2, nullptr},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.file + " " + c.password);
        TArgs args = {"info", c.file, "--json"};
        if (c.password != "-")
            args.push_back("--password=" + c.password);
        const CRun run = Client(args);
        EXPECT_EQ(run.status, c.status) << run.output;
        if (c.openedWith != nullptr)
            EXPECT_EQ(nlohmann::json::parse(run.output, nullptr, false)["encryption"]["opened_with"],
                      c.openedWith);
        else
            EXPECT_NE(run.output.find(c.password == "-" ? "needs a password" : "invalid password"),
                      std::string::npos)
                << run.output;
    }
    // Opened as its owner, the file whose user password is empty may be decrypted.
    const std::string out = Path("decrypted.pdf");
    ASSERT_EQ(Client({"rewrite", EmptyUser, out, "--password=owner6", "--decrypt"}).status, 0);
    EXPECT_FALSE(Json({"info", out, "--json"})["encrypted"].get<bool>());
    // Both passwords given, one of them empty on purpose.
    const std::string encrypted = Path("encrypted.pdf");
    ASSERT_EQ(
        Client({"rewrite", Plain, encrypted, "--encrypt=aes-128", "--user-password=", "--owner-password=o"})
            .status,
        0);
    EXPECT_TRUE(QpdfChecks(encrypted));
    EXPECT_EQ(Json({"info", encrypted, "--json", "--password=o"})["encryption"]["opened_with"], "owner");
}

TEST_F(ClientCommandLineTest, MergeTakesAPasswordPerInputAndTheSaveOptions)
{
    const std::string merged = Path("merged.pdf");
    // Owner passwords: an input opened with its user password alone may not leave its encryption.
    const CRun run =
        Client({"merge", "--xref-stream", merged, Plain, Rc4, "--password=owner3", EmptyUser,
                "--password=owner6", "--encrypt=aes-256", "--user-password=u", "--owner-password=o"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(QpdfPages(merged, "u"), 3);
    EXPECT_TRUE(QpdfChecks(merged, "u"));
    EXPECT_EQ(Json({"info", merged, "--json", "--password=u"})["encryption"]["revision"], 6);
    EXPECT_NE(Client({"merge", merged, Plain, Rc4}).output.find("needs a password"), std::string::npos);
    EXPECT_EQ(Client({"merge", merged, "--password=x", Plain, Rc4}).status, 2);
}

TEST_F(ClientCommandLineTest, PageRangesTakeQpdfsForms)
{
    const std::string four = Path("four.pdf");
    ASSERT_EQ(Client({"merge", four, Plain, Data + "/Combine/alpha.pdf", Plain}).status, 0);
    ASSERT_EQ(QpdfPages(four), 4);
    struct CCase
    {
        const char* ranges;
        int pages;
    };
    const CCase cases[] = {{"z", 1}, {"r1", 1}, {"4-2", 3}, {"r3-z", 3}, {"1,z,r2-r3,2", 5}, {"1-z", 4}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.ranges);
        const std::string out = Path("pages.pdf");
        ASSERT_EQ(Client({"extract", four, out, std::string("--pages=") + c.ranges}).status, 0);
        EXPECT_EQ(QpdfPages(out), c.pages);
    }
    for (const char* wrong : {"0", "5", "r0", "r5", "1-", "x", "", "1,,2"})
        EXPECT_EQ(Client({"extract", four, Path("pages.pdf"), std::string("--pages=") + wrong}).status, 2)
            << wrong;
}

TEST_F(ClientCommandLineTest, OutputsThatAreNotRegularFilesAreWrittenInPlaceAndAReplacedFileKeepsItsMode)
{
    // A FIFO stays one and its reader gets the file.
    const std::string fifo = Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader(
        [&]
        {
            std::ifstream in(fifo, std::ios::binary);
            received.assign(std::istreambuf_iterator<char>(in), {});
        });
    const CRun run = Client({"rewrite", Plain, fifo, "--object-streams"});
    reader.join();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::is_fifo(fifo));
    const std::string copy = Path("from-fifo.pdf");
    std::ofstream(copy, std::ios::binary) << received;
    EXPECT_TRUE(QpdfChecks(copy));

    // Standard output, here a pipe.
    int status = -1;
    const std::string piped =
        SecurityTest::RunTool({PAGEWRIGHT_CLIENT, "rewrite", Plain, "/dev/stdout"}, status);
    EXPECT_EQ(status, 0);
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << piped;
    EXPECT_TRUE(QpdfChecks(copy));

    // A regular file keeps its mode, and a link to it stays a link.
    const std::string kept = Path("kept.pdf");
    std::ofstream(kept) << "old";
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
    const std::string link = Path("link.pdf");
    fs::create_symlink(kept, link);
    ASSERT_EQ(Client({"rewrite", Plain, link}).status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(QpdfChecks(kept));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()),
              4); // fifo, from-fifo, kept, link
}

TEST_F(ClientCommandLineTest, AnInterruptedSaveRemovesItsTemporaryFile)
{
    // The save into a FIFO that nobody reads waits, its temporary file written, until the signal comes.
    const std::string temporaries = Path("tmp");
    fs::create_directories(temporaries);
    for (int signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(signal);
        const std::string fifo = Path("fifo" + std::to_string(signal));
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            setenv("TMPDIR", temporaries.c_str(), 1);
            execl(PAGEWRIGHT_CLIENT, PAGEWRIGHT_CLIENT, "rewrite", Plain.c_str(), fifo.c_str(), nullptr);
            _exit(127);
        }
        // The save's own temporary file; the library's come and go meanwhile.
        bool written = false;
        for (int i = 0; i < 600 && !written; ++i)
        {
            for (const auto& entry : fs::directory_iterator(temporaries))
            {
                std::error_code gone;
                const auto size = fs::file_size(entry.path(), gone);
                written = written || (!gone && size > 0 &&
                                      entry.path().filename().string().rfind(".pagewright-", 0) == 0);
            }
            if (!written)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(written);
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
        EXPECT_TRUE(fs::is_empty(temporaries));
    }
}

TEST_F(ClientCommandLineTest, InfoJsonHasItsFormatVersionShortestNumbersSizeLinearizationAndPermissions)
{
    const std::string file = Edited("box.pdf", "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792]",
                                    "<</Type/Page/Parent 2 0 R/MediaBox [0 0 595.22 842] ");
    const nlohmann::json info = Json({"info", file, "--json"});
    EXPECT_EQ(info["format_version"], 1);
    EXPECT_EQ(info["file_size"], fs::file_size(file));
    EXPECT_FALSE(info["linearized"].get<bool>());
    EXPECT_EQ(info["page_list"][0]["media_box"].dump(), "[0.0,0.0,595.22,842.0]");
    EXPECT_FALSE(info["encryption"].contains("permissions"));
    // r3-rc4-128.pdf has /P -2052: all but high-quality printing (bit 12).
    const nlohmann::json permissions =
        Json({"info", Rc4, "--json", "--password=user3"})["encryption"]["permissions"];
    EXPECT_EQ(permissions, (nlohmann::json{{"print", true},
                                           {"modify", true},
                                           {"extract", true},
                                           {"annotate", true},
                                           {"fill_forms", true},
                                           {"accessibility", true},
                                           {"assemble", true},
                                           {"print_high_quality", false}}));
}

// A page whose content stream cannot be decoded keeps it as it is, with a warning; the other page and
// the form it draws are rewritten through the content writer, numbers as they were read.
TEST_F(ClientCommandLineTest, RewrittenContentKeepsAStreamItCannotDecode)
{
    const std::string in = Data + "/Client/damaged-content.pdf";
    const std::string out = Path("rewritten.pdf");
    const CRun run = Client({"rewrite", in, out, "--rewrite-content"});
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("damaged-content.pdf: warning: page 1: content kept as it is"),
              std::string::npos)
        << run.output;
    const auto show = [](const std::string& file, const char* object, const char* form)
    {
        int status = -1;
        const std::string shown =
            SecurityTest::RunTool({"qpdf", std::string("--show-object=") + object, form, file}, status);
        EXPECT_EQ(status, 0) << file << " " << object;
        return shown;
    };
    EXPECT_EQ(show(out, "4", "--raw-stream-data"), show(in, "4", "--raw-stream-data"));
    EXPECT_EQ(show(out, "6", "--filtered-stream-data"),
              "BT/F1 17.9328 Tf 0.0123456 0 0 0.0123456 0 0 cm 72 720 Td(Page two)Tj ET/Fm1 Do ");
    EXPECT_EQ(show(out, "8", "--filtered-stream-data"), "BT/F1 12 Tf 1 0 0 1 72 600 Tm(In the form)Tj ET ");
    int status = -1;
    EXPECT_EQ(SecurityTest::RunTool({"pdftotext", out, "-"}, status),
              SecurityTest::RunTool({"pdftotext", in, "-"}, status));
}
