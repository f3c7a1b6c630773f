// The listing commands on small files of the shapes that stopped them or made them leave rows out (made
// by Tests/Data/Client/make_listings.py), beside pdffonts, pdfimages -list and qpdf --json.

#include "OrvTesting/ToolRunner.h"
#include "PdfFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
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

// The lines of a command's output, and of a peer's.
std::vector<std::string> lines(const std::vector<std::string>& command, int& status)
{
    std::vector<std::string> out;
    std::istringstream in(SecurityTest::RunTool(command, status));
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// A listing read as a reader of a long one reads it, through a pipe into a shell command (which counts
// its lines, or stops it), nothing of it kept; with the listing's peak resident memory (/usr/bin/time's,
// in KB: of the client alone) and what the command printed.
struct CMeasured
{
    long long peakKb = -1;
    std::string read;
};

CMeasured measured(const std::vector<std::string>& args, const std::string& reader)
{
    const std::string peak =
        (std::filesystem::temp_directory_path() / ("pagewright-peak-" + std::to_string(getpid()) + ".txt"))
            .string();
    std::vector<std::string> command = {
        "sh", "-c", "/usr/bin/time -f %M -o \"$0\" \"$@\" 2>/dev/null | " + reader, peak, PAGEWRIGHT_CLIENT};
    command.insert(command.end(), args.begin(), args.end());
    int status = -1;
    CMeasured run;
    run.read = SecurityTest::RunTool(command, status);
    // The last line is the figure; a line before it may say that the listing was stopped.
    std::ifstream in(peak);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            run.peakKb = std::stoll(line);
    std::filesystem::remove(peak);
    return run;
}

// Our rows of images beside pdfimages -list's, line for line: the same bytes, but that pdfimages names a
// soft mask or mask by the object of its image (the columns of the object, 59 to 68).
void expectImageRowsAsPdfimages(const std::vector<std::string>& ours, const std::vector<std::string>& theirs,
                                const std::string& file)
{
    ASSERT_EQ(ours.size(), theirs.size()) << file;
    for (size_t i = 0; i < ours.size(); ++i)
    {
        const bool mask = ours[i].compare(11, 6, "smask ") == 0 || ours[i].compare(11, 5, "mask ") == 0;
        if (mask && ours[i].size() == theirs[i].size() && ours[i].size() > 69)
            EXPECT_EQ(ours[i].substr(0, 59) + ours[i].substr(69),
                      theirs[i].substr(0, 59) + theirs[i].substr(69))
                << file;
        else
            EXPECT_EQ(ours[i], theirs[i]) << file;
    }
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

// What is valid UTF-8 in a name or a string of the rows, and what is not, as a JSON reader takes it: overlong
// forms, surrogates, values past U+10FFFF, five-byte forms, lone continuation bytes and cut sequences are
// not, and each of their bytes shows as U+FFFD with the bytes beside in hex; the shortest forms of each
// length, up to U+10FFFF, are.
TEST(ClientListings, Utf8OfNamesAndStringsAsJsonReadersTakeIt)
{
    const struct
    {
        const char* hex;
        bool valid;
    } cases[] = {{"2f", true},       {"c2af", true},      {"dfbf", true},      {"e0a080", true},
                 {"ed9fbf", true},   {"ee8080", true},    {"efbfbd", true},    {"f0908080", true},
                 {"f48fbfbf", true}, {"c0af", false},     {"c1bf", false},     {"e080af", false},
                 {"e09fbf", false},  {"f08080af", false}, {"f08fbfbf", false}, {"eda080", false},
                 {"edbfbf", false},  {"f4908080", false}, {"f5808080", false}, {"f888808080", false},
                 {"80", false},      {"bf", false},       {"e282", false},     {"f09080", false},
                 {"fe", false},      {"ff", false}};
    // Per case a link whose /URI is "a", the bytes and "z", and an annotation of that /Subtype.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", ""};
    std::string annots;
    for (const auto& c : cases)
    {
        std::string string, name;
        for (size_t i = 0; c.hex[i] != '\0'; i += 2)
        {
            const int byte = std::stoi(std::string(c.hex + i, 2), nullptr, 16);
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            string += octal;
            name += "#" + std::string(c.hex + i, 2);
        }
        objects.push_back("<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /A << /S /URI /URI (a" + string +
                          "z) >> >>");
        objects.push_back("<< /Type /Annot /Subtype /a" + name + "z /Rect [0 0 10 10] >>");
        annots += std::to_string(objects.size() - 1) + " 0 R " + std::to_string(objects.size()) + " 0 R ";
    }
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [" + annots + "] >>";
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("pagewright-utf8-" + std::to_string(getpid()) + ".pdf");
    std::ofstream(file, std::ios::binary) << OrvTesting::ClassicPdf("%PDF-1.7\n", objects, "/Root 1 0 R");
    int status = -1;
    const nlohmann::json rows = nlohmann::json::parse(
        SecurityTest::RunTool({PAGEWRIGHT_CLIENT, "annotations", file.string(), "--json"}, status), nullptr,
        false);
    std::filesystem::remove(file);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(rows.is_array());
    ASSERT_EQ(rows.size(), 2 * std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k)
    {
        const std::string hex = cases[k].hex;
        std::string bytes, replaced = "a";
        for (size_t i = 0; i < hex.size(); i += 2)
        {
            bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
            replaced += "\xEF\xBF\xBD";
        }
        const std::string text = cases[k].valid ? "a" + bytes + "z" : replaced + "z";
        const nlohmann::json target = rows[2 * k].value("target", nlohmann::json::object());
        const nlohmann::json& named = rows[2 * k + 1];
        const nlohmann::json none;
        EXPECT_EQ(target.value("uri", none), text) << hex;
        EXPECT_EQ(named.value("subtype", none), text) << hex;
        const nlohmann::json kept = cases[k].valid ? none : nlohmann::json("61" + hex + "7a");
        EXPECT_EQ(target.value("uri_hex", none), kept) << hex;
        EXPECT_EQ(named.value("subtype_hex", none), kept) << hex;
    }
}

// Rows are printed as they are found: six forms, each drawing the next ten times and the last an image ten
// times, list pdfimages's million rows in text and JSON with no more memory than a listing of one row
// (plus 50 MB); ten such forms, ten thousand million rows, list with flat memory for as long as they are
// read: as much after 2.5 million rows as after 500 000, and no more than 100 MB above one row's.
TEST(ClientListings, ImageRowsArePrintedAsTheyAreFoundInBoundedMemory)
{
    if (!std::filesystem::exists("/usr/bin/time"))
        GTEST_SKIP() << "/usr/bin/time is not installed";
    const std::string fan = Data + "form-fan-6.pdf";
    const long long floorKb = measured({"images", Data + "self-drawing.pdf"}, "wc -l").peakKb;
    ASSERT_GT(floorKb, 0);
    const CMeasured text = measured({"images", fan}, "wc -l");
    EXPECT_EQ(std::stoll(text.read), 2 + 1000000);
    EXPECT_LT(text.peakKb - floorKb, 50 * 1024) << text.peakKb << " KB, one row " << floorKb << " KB";
    const CMeasured json = measured({"images", fan, "--json"}, "sed -n '1p;$p;/^    \"page\": /p' | uniq -c");
    EXPECT_EQ(json.read, "      1 [\n1000000     \"page\": 1,\n      1 ]\n") << json.read.substr(0, 200);
    EXPECT_LT(json.peakKb - floorKb, 50 * 1024) << json.peakKb << " KB, one row " << floorKb << " KB";
    if (SecurityTest::HasTool("pdfimages", "-v"))
    {
        int status = -1;
        EXPECT_EQ(SecurityTest::RunTool({"sh", "-c", "pdfimages -list \"$0\" | wc -l", fan}, status),
                  text.read);
    }
    const CMeasured early = measured({"images", Data + "form-fan-10.pdf"}, "head -n 500000 | wc -l");
    const CMeasured late = measured({"images", Data + "form-fan-10.pdf"}, "head -n 2500000 | wc -l");
    EXPECT_EQ(std::stoll(late.read), 2500000);
    EXPECT_LT(late.peakKb - early.peakKb, 4 * 1024)
        << early.peakKb << " KB after 500 000 rows, " << late.peakKb << " KB after 2 500 000";
    EXPECT_LT(late.peakKb - floorKb, 100 * 1024);
}

// The columns of pdfimages -list, x-ppi, y-ppi, size and ratio too, byte for byte: images drawn under
// cm, form matrices, an annotation's appearance scaled to its rectangle and a soft mask's group, sizes in
// bytes and K, a ratio of one decimal up to 9.9 % and of none above, "-" for an image of no whole byte,
// "inf" for one drawn in no area; JPX images without /ColorSpace with the colours their data gives (one
// gray component where it gives none), 8 bits for every JPX image; forms drawn 100 deep at most; the
// stored sizes of an encrypted file.
TEST(ClientListings, ImageColumnsAsPdfimagesListsThem)
{
    if (!SecurityTest::HasTool("pdfimages", "-v"))
        GTEST_SKIP() << "pdfimages is not installed";
    for (const char* file : {"drawn-images.pdf", "jpx-headers.pdf", "forms-100-deep.pdf", "self-drawing.pdf"})
    {
        int status = -1;
        const std::vector<std::string> ours = lines({PAGEWRIGHT_CLIENT, "images", Data + file}, status);
        EXPECT_TRUE(status == 0 || status == 3) << file;
        expectImageRowsAsPdfimages(ours, lines({"pdfimages", "-list", Data + file}, status), file);
    }
    // Encrypted with AES-256, a stream's stored size is that of its ciphertext (its IV and padding too).
    if (SecurityTest::HasTool("qpdf"))
    {
        const std::string encrypted =
            (std::filesystem::temp_directory_path() / ("pagewright-aes-" + std::to_string(getpid()) + ".pdf"))
                .string();
        int status = -1;
        SecurityTest::RunTool(
            {"qpdf", "--encrypt", "u", "o", "256", "--", Data + "drawn-images.pdf", encrypted}, status);
        ASSERT_EQ(status, 0);
        const std::vector<std::string> ours =
            lines({PAGEWRIGHT_CLIENT, "images", encrypted, "--password=u"}, status);
        expectImageRowsAsPdfimages(ours, lines({"pdfimages", "-list", "-upw", "u", encrypted}, status),
                                   "AES-256");
        std::filesystem::remove(encrypted);
    }
    // The JSON gives the numbers of the columns, null for what has none.
    const nlohmann::json rows = listed("images", "drawn-images.pdf");
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0]["x_ppi"], 7200);
    EXPECT_EQ(rows[0]["ratio"], 10);
    EXPECT_EQ(rows[1]["ratio"], 9.9);
    EXPECT_EQ(rows[2]["size"], 12345);
    EXPECT_EQ(rows[3]["ratio"], nullptr);
    EXPECT_EQ(rows[6]["x_ppi"], 0.72);
    EXPECT_EQ(rows[7]["x_ppi"], nullptr);
    EXPECT_EQ(rows[10]["size"], 0);
    int status = -1;
    const std::string deep = SecurityTest::RunTool(
        {"sh", "-c", "\"$0\" images \"$1\" 2>&1", PAGEWRIGHT_CLIENT, Data + "forms-100-deep.pdf"}, status);
    EXPECT_EQ(status, 3);
    EXPECT_NE(deep.find("forms are drawn more than 100 deep"), std::string::npos) << deep;
}

// A chain of 20 000 forms, each the only resource of the one before it, and a font and an image at its end:
// the listings walk it without running out of stack, the fonts as pdffonts lists them, the images down to
// 100 forms deep.
TEST(ClientListings, AChainOfTwentyThousandFormsIsListed)
{
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject "
        "<< /N 7 0 R >> >> /Contents 4 0 R >>",
        "<< /Length 5 >>\nstream\n/N Do\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
        "/BitsPerComponent 8 /Length 1 >>\nstream\n\x01\nendstream"};
    const int forms = 20000;
    for (int k = 0; k < forms; ++k)
        objects.push_back(
            k + 1 < forms
                ? "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /XObject << /N " +
                      std::to_string(8 + k) + " 0 R >> >> /Length 5 >>\nstream\n/N Do\nendstream"
                : "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /Font << /F 5 0 R >> "
                  "/XObject << /I 6 0 R >> >> /Length 26 >>\nstream\nBT /F 1 Tf (a) Tj ET /I Do\nendstream");
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("pagewright-chain-" + std::to_string(getpid()) + ".pdf");
    std::ofstream(file, std::ios::binary) << OrvTesting::ClassicPdf("%PDF-1.7\n", objects, "/Root 1 0 R");
    int status = -1;
    const std::vector<std::string> fonts = lines({PAGEWRIGHT_CLIENT, "fonts", file.string()}, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(fonts[2].substr(0, 10), "Helvetica ");
    if (SecurityTest::HasTool("pdffonts", "-v"))
    {
        EXPECT_EQ(fonts, lines({"pdffonts", file.string()}, status));
    }
    EXPECT_EQ(lines({PAGEWRIGHT_CLIENT, "images", file.string()}, status).size(), 2u);
    EXPECT_EQ(status, 3);
    std::filesystem::remove(file);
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
