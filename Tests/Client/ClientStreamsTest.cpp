// Streams whose keyword line or /Length their writers got wrong (Tests/Data/Reader/make_stream_fixtures.py),
// through the client: each is read with its warning, which names the object and the offset, and every save
// keeps the pages qpdf counts and streams whose data are those qpdf reads from the original, in a file
// that qpdf checks clean.

#include "ClientFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace
{

using namespace ClientTesting;

class ClientStreams : public CClientFixture
{
};

const std::string LineEnd = "the stream keyword is not followed by CR LF or LF";

struct CCase
{
    const char* file;
    std::string warning;
    std::vector<int> objects; // whose stream each warning names, in order
    bool atData;              // the offset named is that of the data, else the byte after the keyword
};

const CCase cases[] = {
    // Blanks, then CR LF, then Flate data: read from after them, the data inflate.
    {"Reader/stream-keyword-blanks.pdf", LineEnd, {4, 6}, false},
    // A carriage return alone ends the keyword's line, as every line of the file.
    {"Reader/stream-keyword-cr.pdf", LineEnd, {1, 2}, false},
    {"Reader/stream-no-length.pdf", "a stream has no /Length", {5}, true},
};

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The place a warning about the stream of the object names.
std::string placeOf(const std::string& bytes, int object, bool atData)
{
    const size_t header = bytes.find(std::to_string(object) + " 0 obj");
    const size_t keyword = bytes.find("stream", header);
    if (header == std::string::npos || keyword == std::string::npos)
        return "(no stream in object " + std::to_string(object) + ")";
    size_t offset = keyword + 6;
    if (atData)
        offset += bytes.compare(offset, 2, "\r\n") == 0 ? 2 : 1;
    return "in object " + std::to_string(object) + " 0 at offset " + std::to_string(offset);
}

// The data of every stream as qpdf decodes them, by object number, less the end of line before endstream
// that qpdf keeps in the data of a stream whose length it recovers.
std::map<int, std::string> streamData(const std::string& path)
{
    int status = -1;
    const nlohmann::json parsed = nlohmann::json::parse(
        SecurityTest::RunTool({"qpdf", "--json=2", "--json-key=qpdf", path}, status), nullptr, false);
    if (parsed.is_discarded() || !parsed.contains("qpdf") || parsed["qpdf"].size() < 2)
        return {{-1, "(qpdf gave no JSON)"}};
    std::map<int, std::string> data;
    for (const auto& [key, object] : parsed["qpdf"][1].items())
        if (object.contains("stream") && key.rfind("obj:", 0) == 0)
        {
            const int number = std::stoi(key.substr(4));
            std::string bytes = SecurityTest::RunTool(
                {"qpdf", "--show-object=" + std::to_string(number), "--filtered-stream-data", path}, status);
            while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
                bytes.pop_back();
            data[number] = status == 0 || status == 3 ? bytes : "(not decoded)";
        }
    return data;
}

} // namespace

TEST_F(ClientStreams, DamagedStreamsAreReadAsQpdfReadsThemWithTheirWarnings)
{
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string input = Data + "/" + c.file;
        const std::string bytes = bytesOf(input);
        const int pages = QpdfPages(input);
        ASSERT_GT(pages, 0);
        const std::map<int, std::string> expected = streamData(input);
        ASSERT_EQ(expected.size(), c.objects.size()); // each of its streams has the damage

        int status = -1;
        const std::string checked = Client({"check", input}).output;
        size_t from = 0;
        for (int object : c.objects)
        {
            const size_t at = checked.find(c.warning, from);
            ASSERT_NE(at, std::string::npos) << checked;
            const size_t end = checked.find('\n', at);
            EXPECT_NE(checked.substr(at, end - at).find(placeOf(bytes, object, c.atData)), std::string::npos)
                << checked;
            from = end;
        }
        EXPECT_NE(checked.find(" 0 with errors, " + std::to_string(c.objects.size()) + " warning"),
                  std::string::npos)
            << checked;

        for (const TArgs& mode : {TArgs{}, TArgs{"--object-streams"}, TArgs{"--linearize"}})
        {
            SCOPED_TRACE(mode.empty() ? "plain" : mode[0]);
            const std::string output = Path("out.pdf");
            TArgs args = {"rewrite", input, output};
            args.insert(args.end(), mode.begin(), mode.end());
            const CRun saved = Client(args);
            EXPECT_EQ(saved.status, 3) << saved.output;
            const std::string qpdfCheck = SecurityTest::RunTool({"qpdf", "--check", output}, status);
            EXPECT_EQ(status, 0) << qpdfCheck;
            EXPECT_EQ(qpdfCheck.find("WARNING"), std::string::npos) << qpdfCheck;
            EXPECT_EQ(QpdfPages(output), pages);
            if (mode.empty())
            {
                // The plain rewrite keeps the object numbers.
                EXPECT_EQ(streamData(output), expected);
            }
        }
    }
}
