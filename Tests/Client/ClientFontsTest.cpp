// pagewright fonts against poppler's pdffonts over the corpus files qpdf reads: every font we list is one
// pdffonts lists, with the same name, kind, embedding, subset and ToUnicode flags, and where every column
// agrees our text row is pdffonts's, byte for byte. What pdffonts lists and we do not, encodings and
// ToUnicode flags it reads otherwise, and the files whose kinds differ (with their causes) are listed, not
// failed on.

#include "CorpusTesting.h"

#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int Shards = 8;

// The fonts whose kind pdffonts gives otherwise, and why.
const std::map<std::string, std::string> knownKinds = {
    {"issue11740_reduced.pdf",
     "a Type 1 program in a CIDFontType0's /FontFile: pdffonts lists it as a simple "
     "Type 1 font"},
};

struct CRow
{
    std::string name, type, encoding;
    bool embedded = false, subset = false, unicode = false;
    std::string object; // "12 0", or "[none]" for a direct font
};

const char* const Kinds[] = {
    "CID Type 0C (OT)", "CID TrueType (OT)", "CID Type 0C", "CID Type 0", "CID TrueType", "Type 1C (OT)",
    "TrueType (OT)",    "Type 1C",           "Type 1",      "Type 3",     "TrueType",     "unknown"};

// As our JSON gives a name: bytes that are not UTF-8 become U+FFFD.
std::string asJsonGivesIt(const std::string& bytes)
{
    return nlohmann::json::parse(
        nlohmann::json(bytes).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool yes(const std::string& flag)
{
    return flag == "yes";
}

// A row of pdffonts, read from its end: the object (two numbers or [none]), three flags and the encoding
// are single words; the kind is one of pdffonts' names, and the name, which may hold blanks, comes first.
std::optional<CRow> pdffontsRow(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    CRow row;
    if (!words.empty() && words.back() == "[none]")
    {
        row.object = "[none]";
        words.pop_back();
    }
    else if (words.size() >= 2)
    {
        row.object = words[words.size() - 2] + " " + words.back();
        words.resize(words.size() - 2);
    }
    if (words.size() < 5)
        return std::nullopt;
    row.unicode = yes(words[words.size() - 1]);
    row.subset = yes(words[words.size() - 2]);
    row.embedded = yes(words[words.size() - 3]);
    row.encoding = words[words.size() - 4];
    words.resize(words.size() - 4);
    std::string rest;
    for (const std::string& word : words)
        rest += (rest.empty() ? "" : " ") + word;
    for (const char* kind : Kinds)
    {
        const std::string suffix = std::string(" ") + kind;
        if (rest.size() > suffix.size() &&
            rest.compare(rest.size() - suffix.size(), suffix.size(), suffix) == 0)
        {
            row.type = kind;
            row.name = asJsonGivesIt(rest.substr(0, rest.size() - suffix.size()));
            return row;
        }
    }
    return std::nullopt;
}

class ClientFonts : public ::testing::TestWithParam<int>
{
};

TEST_P(ClientFonts, EveryFontListedIsOnePdffontsListsWithItsFlags)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"pdffonts", "-v"}}); !missing.empty())
        GTEST_SKIP() << missing;
    const std::vector<OrvTesting::CCorpusEntry> entries = OrvTesting::ReadCorpusManifest(corpus);
    std::map<std::string, int> causes;
    int files = 0, identical = 0;
    for (size_t i = static_cast<size_t>(GetParam()); i < entries.size(); i += Shards)
    {
        const OrvTesting::CCorpusEntry& entry = entries[i];
        if (entry.pages < 0)
            continue; // files qpdf does not read either
        const std::string path = std::string(corpus) + "/" + entry.name;
        int status = -1;
        std::vector<std::string> poppler = {"pdffonts"};
        std::vector<std::string> ours = {PAGEWRIGHT_CLIENT, "fonts", path, "--json"};
        if (!entry.password.empty())
        {
            poppler.insert(poppler.end(), {"-upw", entry.password});
            ours.push_back("--password=" + entry.password);
        }
        poppler.push_back(path);
        const std::string listing = SecurityTest::RunTool(poppler, status);
        if (status != 0)
            continue;
        std::vector<CRow> theirs;
        std::vector<std::string> theirLines;
        std::istringstream lines(listing);
        std::string line;
        for (int n = 0; std::getline(lines, line); ++n)
            if (n >= 2 && !line.empty())
            {
                std::optional<CRow> row = pdffontsRow(line);
                ASSERT_TRUE(row) << entry.name << ": pdffonts row not understood: " << line;
                theirs.push_back(*row);
                theirLines.push_back(line);
            }
        const nlohmann::json listed =
            nlohmann::json::parse(SecurityTest::RunTool(ours, status), nullptr, false);
        ASSERT_TRUE((status == 0 || status == 3) && listed.is_array())
            << entry.name << ": pagewright fonts failed where pdffonts reads the file (exit " << status
            << ")";
        ours.erase(ours.begin() + 3); // --json
        std::vector<std::string> ourLines;
        std::istringstream text(SecurityTest::RunTool(ours, status));
        for (int n = 0; std::getline(text, line); ++n)
            if (n >= 2)
                ourLines.push_back(line);
        ASSERT_EQ(ourLines.size(), listed.size()) << entry.name << ": text and JSON list other rows";
        ++files;
        std::vector<bool> matched(theirs.size(), false);
        bool same = listed.size() == theirs.size();
        for (size_t index = 0; index < listed.size(); ++index)
        {
            const nlohmann::json& font = listed[index];
            CRow row{font["name"],
                     font["type"],
                     font["encoding"],
                     font["embedded"],
                     font["subset"],
                     font["unicode"],
                     font["object"].is_null() ? "[none]"
                                              : std::to_string(font["object"][0].get<int>()) + " " +
                                                    std::to_string(font["object"][1].get<int>())};
            size_t k = 0;
            while (k < theirs.size() && (matched[k] || theirs[k].object != row.object ||
                                         (row.object == "[none]" && theirs[k].name != row.name)))
                ++k;
            if (k == theirs.size())
            {
                ADD_FAILURE() << entry.name << ": " << row.name << " (" << row.object
                              << ") is not a font pdffonts lists";
                same = false;
                continue;
            }
            matched[k] = true;
            const CRow& other = theirs[k];
            bool columns = true;
            EXPECT_EQ(row.name, other.name) << entry.name << " " << row.object;
            EXPECT_EQ(row.embedded, other.embedded) << entry.name << " " << row.object;
            EXPECT_EQ(row.subset, other.subset) << entry.name << " " << row.object;
            if (row.unicode != other.unicode)
            {
                // pdffonts answers "no" for a direct font dictionary whatever its /ToUnicode.
                EXPECT_EQ(row.object, "[none]") << entry.name << ": ToUnicode flag of " << row.name;
                ++causes["ToUnicode of a direct font, which pdffonts does not look for"];
                same = columns = false;
            }
            if (row.encoding != other.encoding)
            {
                std::cout << entry.name << " " << row.object << ": encoding " << row.encoding << ", pdffonts "
                          << other.encoding << "\n";
                ++causes["encoding " + row.encoding + " where pdffonts says " + other.encoding];
                same = columns = false;
            }
            if (row.type != other.type)
            {
                const auto known = knownKinds.find(entry.name);
                if (known == knownKinds.end())
                    ADD_FAILURE() << entry.name << " " << row.object << ": we say " << row.type
                                  << ", pdffonts " << other.type;
                else
                    std::cout << entry.name << " " << row.object << ": we say " << row.type << ", pdffonts "
                              << other.type << " (" << known->second << ")\n";
                ++causes["a kind pdffonts takes otherwise"];
                same = columns = false;
            }
            if (columns && row.name == other.name && row.embedded == other.embedded &&
                row.subset == other.subset)
            {
                EXPECT_EQ(ourLines[index], theirLines[k]) << entry.name << ": the text row of " << row.object;
            }
        }
        for (size_t k = 0; k < theirs.size(); ++k)
            if (!matched[k])
            {
                // poppler draws a FreeText without appearance itself, in a font it makes up.
                EXPECT_EQ(theirs[k].object, "[none]")
                    << entry.name << ": only pdffonts lists " << theirs[k].name << " " << theirs[k].object;
                ++causes["a font pdffonts makes for an annotation it draws itself, in no object of the file"];
                same = false;
            }
        identical += same ? 1 : 0;
    }
    std::cout << files << " files, " << identical << " with the same rows\n";
    for (const auto& [cause, count] : causes)
        std::cout << "  " << count << " x " << cause << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, ClientFonts, ::testing::Range(0, Shards));

// Programs of OpenType (CFF outlines) and TrueType fonts under dictionaries of every kind are typed by
// their bytes, as pdffonts types them ("Type 1C (OT)", "CID Type 0C (OT)", "TrueType", "CID TrueType"),
// with the encoding of that kind; a direct font dictionary's row ends in " [none]": pdffonts's rows, byte
// for byte.
TEST(ClientFontsText, ProgramsTypedByTheirBytesAndDirectFontsAsPdffontsListsThem)
{
    if (!SecurityTest::HasTool("pdffonts", "-v"))
        GTEST_SKIP() << "pdffonts is not installed";
    const std::string file = PAGEWRIGHT_TEST_DATA "/Client/opentype-fonts.pdf";
    int status = -1;
    const std::string ours = SecurityTest::RunTool({PAGEWRIGHT_CLIENT, "fonts", file}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ours, SecurityTest::RunTool({"pdffonts", file}, status));
    EXPECT_NE(ours.find("Type 1C (OT)"), std::string::npos);
    EXPECT_NE(ours.find("CID Type 0C (OT)"), std::string::npos);
    EXPECT_NE(ours.find("no  [none]\n"), std::string::npos);
}

// The names of a font are bytes of the file: JSON output stays valid for a name that is not UTF-8.
TEST(ClientFontsJson, ANameThatIsNotUtf8IsReplacedNotAFailure)
{
    int status = -1;
    const std::string out = SecurityTest::RunTool(
        {PAGEWRIGHT_CLIENT, "fonts", PAGEWRIGHT_TEST_DATA "/Client/font-name-not-utf8.pdf", "--json"},
        status);
    EXPECT_EQ(status, 0);
    const nlohmann::json listed = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(listed.is_array() && listed.size() == 1) << out;
    EXPECT_EQ(listed[0]["name"], "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(listed[0]["object"], nlohmann::json({4, 0}));
}

} // namespace
