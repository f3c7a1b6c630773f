// The listing commands on small files of the shapes that stopped them or made them leave rows out (made
// by Tests/Data/Client/make_listings.py), beside pdffonts, pdfimages -list and qpdf --json.

#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace
{

const std::string Data = PAGEWRIGHT_TEST_DATA "/Client/";

std::string client(std::vector<std::string> args, int& status)
{
    args.insert(args.begin(), PAGEWRIGHT_CLIENT);
    return SecurityTest::RunTool(args, status);
}

nlohmann::json listed(const std::string& command, const std::string& file, int expectedStatus = 0)
{
    int status = -1;
    const std::string out = client({command, Data + file, "--json"}, status);
    EXPECT_EQ(status, expectedStatus) << command << " " << file;
    const nlohmann::json rows = nlohmann::json::parse(out, nullptr, false);
    EXPECT_TRUE(rows.is_array()) << command << " " << file << ": " << out;
    return rows;
}

// The rows of a peer's table after its two heading lines, as words.
std::vector<std::vector<std::string>> table(const std::vector<std::string>& peer)
{
    int status = -1;
    std::istringstream lines(SecurityTest::RunTool(peer, status));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n)
        if (n >= 2)
        {
            std::istringstream in(line);
            rows.emplace_back();
            for (std::string word; in >> word;)
                rows.back().push_back(word);
        }
    return rows;
}

std::string qpdfValue(const std::string& text)
{
    return text.rfind("u:", 0) == 0 ? text.substr(2) : text.rfind('/', 0) == 0 ? text.substr(1) : text;
}

} // namespace

// A name or text string that is not UTF-8 aborted annotations and fields: it is shown with U+FFFD and its
// bytes beside it in hex, in JSON and in text.
TEST(ClientListings, NamesAndStringsThatAreNotUtf8KeepTheirBytesBeside)
{
    const std::string replacement = "\xEF\xBF\xBD";
    const nlohmann::json annotations = listed("annotations", "not-utf8.pdf");
    ASSERT_EQ(annotations.size(), 3u);
    EXPECT_EQ(annotations[0]["subtype"], "Sq" + replacement + "are");
    EXPECT_EQ(annotations[0]["subtype_hex"], "53718a617265");
    // Unpaired surrogates of UTF-16 strings: U+DC00 and U+D834, whose UTF-8 forms are ED B0 80, ED A0 B4.
    EXPECT_EQ(annotations[0]["contents"], "A" + replacement + replacement + replacement);
    EXPECT_EQ(annotations[0]["contents_hex"], "41edb080");
    EXPECT_EQ(annotations[0]["name_hex"], "eda0b4");
    EXPECT_EQ(annotations[1]["appearance_states"], nlohmann::json({"On" + replacement, "Off"}));
    EXPECT_EQ(annotations[1]["appearance_states_hex"], nlohmann::json({"4f6e8a", nullptr}));
    EXPECT_FALSE(annotations[1].contains("subtype_hex"));
    EXPECT_EQ(annotations[2]["target"]["uri"], "http://ex" + replacement + "mple.org/" + replacement);
    EXPECT_EQ(annotations[2]["target"]["uri_hex"], "687474703a2f2f6578e96d706c652e6f72672fff");

    const nlohmann::json fields = listed("fields", "not-utf8.pdf");
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]["name_hex"], "62eda080");
    EXPECT_EQ(fields[0]["value"], "On" + replacement);
    EXPECT_EQ(fields[0]["value_hex"], "4f6e8a");
    EXPECT_EQ(fields[0]["default_hex"], "eda08141");
    EXPECT_EQ(fields[0]["widgets"][0]["state_hex"], "4f6e8a");

    for (const char* command : {"annotations", "fields"})
    {
        int status = -1;
        const std::string text = client({command, Data + "not-utf8.pdf"}, status);
        EXPECT_EQ(status, 0) << command;
        EXPECT_NE(text.find("On" + replacement), std::string::npos) << command << ": " << text;
    }
}

// A form that draws itself, and a chain of ten forms each drawing the next ten times, are read once per
// resource dictionary: the self-drawing form's image is listed once, as pdfimages lists it, with a
// warning; the chain draws no image.
TEST(ClientListings, FormsDrawnManyTimesAreReadOnce)
{
    const nlohmann::json self = listed("images", "self-drawing.pdf", 3);
    ASSERT_EQ(self.size(), 1u);
    EXPECT_EQ(self[0]["object"], nlohmann::json({6, 0}));
    if (SecurityTest::HasTool("pdfimages", "-v"))
    {
        const auto rows = table({"pdfimages", "-list", Data + "self-drawing.pdf"});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][10], "6");
    }
    EXPECT_EQ(listed("images", "form-chain.pdf"), nlohmann::json::array());
}

// A text field a thousand levels below its root is listed with its whole name, as qpdf names it.
TEST(ClientListings, AFieldAThousandLevelsDeepIsListed)
{
    const nlohmann::json rows = listed("fields", "deep-field.pdf");
    ASSERT_EQ(rows.size(), 1u);
    std::string name;
    for (int level = 1; level <= 1000; ++level)
        name += (level > 1 ? ".f" : "f") + std::to_string(level);
    EXPECT_EQ(rows[0]["name"], name);
    EXPECT_EQ(rows[0]["type"], "Tx");
    EXPECT_EQ(rows[0]["value"], "deep");
    EXPECT_EQ(rows[0]["widgets"][0]["page"], 1);
}

// A /Parent chain that loops (a, b, c, b, ...) ends the full name where it closes, with a warning.
TEST(ClientListings, AParentCycleEndsTheFullNameWhereItCloses)
{
    const nlohmann::json rows = listed("fields", "parent-cycle.pdf", 3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["name"], "c.b.a");
    EXPECT_EQ(rows[0]["value"], "x");
}

// Widgets that /Fields does not reach, or that a /Fields which is no array cannot, a widget on two pages,
// a signature field whose widget has no /FT and a signed field: every widget qpdf lists, with its page,
// full name, type and value.
TEST(ClientListings, FieldsAsQpdfListsThemBesideTheTree)
{
    if (!SecurityTest::HasTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    for (const char* file : {"beside-tree.pdf", "fields-not-array.pdf"})
    {
        const nlohmann::json rows = listed("fields", file, 3);
        int status = -1;
        const nlohmann::json shown = nlohmann::json::parse(
            SecurityTest::RunTool({"qpdf", "--json", "--json-key=acroform", Data + file}, status));
        size_t widgets = 0;
        for (const nlohmann::json& row : rows)
            widgets += row["widgets"].size();
        const nlohmann::json& fields = shown["acroform"]["fields"];
        EXPECT_EQ(widgets, fields.size()) << file;
        for (const nlohmann::json& entry : fields)
        {
            const std::string object = entry["annotation"]["object"];
            const nlohmann::json* found = nullptr;
            for (const nlohmann::json& row : rows)
                for (const nlohmann::json& widget : row["widgets"])
                    if (widget["page"] == entry["pageposfrom1"] &&
                        std::to_string(widget["object"][0].get<int>()) + " 0 R" == object)
                        found = &row;
            ASSERT_NE(found, nullptr)
                << file << ": widget " << object << " on page " << entry["pageposfrom1"];
            const nlohmann::json& row = *found;
            EXPECT_EQ(row["name"], entry["fullname"]) << object;
            EXPECT_EQ("/" + row["type"].get<std::string>(), entry["fieldtype"]) << object;
            const nlohmann::json& value = entry["value"];
            if (row["value"].is_object())
                EXPECT_EQ(std::to_string(row["value"]["signature"][0].get<int>()) + " 0 R", value) << object;
            else if (value.is_string())
                EXPECT_EQ(row["value"], qpdfValue(value)) << object;
            else
                EXPECT_EQ(row["value"], nullptr) << object;
        }
    }
}

// The fonts and images of the appearances that annotations show, as pdffonts and pdfimages -list find
// them: not those of a state not shown, nor the images of a hidden annotation.
TEST(ClientListings, FontsAndImagesOfAnnotationAppearances)
{
    if (!SecurityTest::HasTool("pdffonts", "-v") || !SecurityTest::HasTool("pdfimages", "-v"))
        GTEST_SKIP() << "poppler's tools are not installed";
    const std::string file = Data + "appearances.pdf";
    const nlohmann::json fonts = listed("fonts", "appearances.pdf");
    const auto theirFonts = table({"pdffonts", file});
    ASSERT_EQ(fonts.size(), theirFonts.size());
    for (size_t i = 0; i < fonts.size(); ++i)
    {
        const std::vector<std::string>& row = theirFonts[i];
        EXPECT_EQ(fonts[i]["name"], row[0]);
        EXPECT_EQ(fonts[i]["encoding"], row[row.size() - 6]) << row[0];
        EXPECT_EQ(std::to_string(fonts[i]["object"][0].get<int>()), row[row.size() - 2]);
    }
    const nlohmann::json images = listed("images", "appearances.pdf");
    const auto theirImages = table({"pdfimages", "-list", file});
    ASSERT_EQ(images.size(), theirImages.size());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(std::to_string(images[0]["object"][0].get<int>()), theirImages[0][10]);
}

// Fonts of a tiling pattern's resources are rows, as pdffonts lists them; pdfimages does not draw a tiling
// pattern's cell, so the pattern's image is no row of images, there as here.
TEST(ClientListings, FontsAndImagesOfTilingPatterns)
{
    if (!SecurityTest::HasTool("pdffonts", "-v") || !SecurityTest::HasTool("pdfimages", "-v"))
        GTEST_SKIP() << "poppler's tools are not installed";
    const std::string file = Data + "patterns.pdf";
    const nlohmann::json fonts = listed("fonts", "patterns.pdf");
    const auto theirFonts = table({"pdffonts", file});
    ASSERT_EQ(fonts.size(), 2u);
    ASSERT_EQ(fonts.size(), theirFonts.size());
    for (size_t i = 0; i < fonts.size(); ++i)
    {
        const std::vector<std::string>& row = theirFonts[i];
        EXPECT_EQ(fonts[i]["name"], row[0]);
        EXPECT_EQ(fonts[i]["encoding"], row[row.size() - 6]) << row[0];
        EXPECT_EQ(std::to_string(fonts[i]["object"][0].get<int>()), row[row.size() - 2]);
    }
    EXPECT_EQ(listed("images", "patterns.pdf").size(), table({"pdfimages", "-list", file}).size());
}
