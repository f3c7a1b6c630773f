// pagewright images beside pdfimages -list over the corpus: every row alike (page, size, colour,
// components, bits, encoding, object, x-ppi, y-ppi, stored size and ratio) in JSON, and the text rows
// pdfimages's byte for byte but for the object of a mask, but for the files listed with the cause of their
// difference.

#include "CorpusTesting.h"

#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int Shards = 8;

// A row; the last four columns as pdfimages prints them (ours from the JSON's numbers: size in bytes, the
// others as printed, "null" where there is none).
struct CRow
{
    int page = 0, width = 0, height = 0, components = 0, bpc = 0;
    std::string kind, color, encoding;
    int number = -1, generation = 0; // -1: inline
    std::string xPpi, yPpi, size, ratio;

    std::string Text() const
    {
        std::ostringstream out;
        out << page << ' ' << kind << ' ' << width << 'x' << height << ' ' << color << ' ' << components
            << ' ' << bpc << ' ' << encoding << ' ' << number << ' ' << generation << ' ' << xPpi << ' '
            << yPpi << ' ' << size << ' ' << ratio;
        return out.str();
    }
};

// A ppi or ratio of pdfimages (inf, nan and "-" have no number in JSON) is the number of our JSON.
bool sameNumber(const std::string& ours, const std::string& theirs)
{
    const std::string plain = theirs.back() == '%' ? theirs.substr(0, theirs.size() - 1) : theirs;
    const double value = std::strtod(plain.c_str(), nullptr);
    if (plain == "-" || !std::isfinite(value))
        return ours == "null";
    return ours != "null" && std::strtod(ours.c_str(), nullptr) == value;
}

// pdfimages's size (1234B, 12.3K, 1.23M) covers our count of bytes: it is that count, or that count in K, M
// or G of 1024 to the digits it shows.
bool sameSize(const std::string& bytes, const std::string& theirs)
{
    const long long count = std::atoll(bytes.c_str());
    const char unit = theirs.back();
    const std::string digits = theirs.substr(0, theirs.size() - 1);
    if (unit == 'B')
        return std::to_string(count) == digits;
    const double scale = unit == 'K' ? 1024.0 : unit == 'M' ? 1048576.0 : 1073741824.0;
    const size_t point = digits.find('.');
    const double step = point == std::string::npos ? 1 : std::pow(10.0, -double(digits.size() - point - 1));
    return std::fabs(count / scale - std::strtod(digits.c_str(), nullptr)) <= step / 2 + 1e-9;
}

std::vector<CRow> pdfimagesRows(const std::string& text)
{
    std::vector<CRow> rows;
    std::istringstream lines(text);
    std::string line;
    for (int skip = 0; skip < 2 && std::getline(lines, line); ++skip)
    {
    }
    while (std::getline(lines, line))
    {
        std::istringstream in(line);
        CRow row;
        std::string num, interp, object;
        in >> row.page >> num >> row.kind >> row.width >> row.height >> row.color >> row.components >>
            row.bpc >> row.encoding >> interp >> object;
        if (object != "[inline]")
        {
            row.number = std::atoi(object.c_str());
            in >> row.generation;
        }
        in >> row.xPpi >> row.yPpi >> row.size >> row.ratio;
        rows.push_back(row);
    }
    return rows;
}

std::vector<CRow> ourRows(const std::string& text)
{
    std::vector<CRow> rows;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_array())
        return rows;
    for (const nlohmann::json& item : json)
    {
        CRow row;
        row.page = item["page"];
        row.kind = item["kind"];
        row.width = item["width"];
        row.height = item["height"];
        row.color = item["color_space"];
        row.components = item["components"];
        row.bpc = item["bpc"];
        row.encoding = item["filter"];
        if (!item["object"].is_null())
        {
            row.number = item["object"][0];
            row.generation = item["object"][1];
        }
        row.xPpi = item["x_ppi"].dump();
        row.yPpi = item["y_ppi"].dump();
        row.size = item["size"].dump();
        row.ratio = item["ratio"].dump();
        rows.push_back(row);
    }
    return rows;
}

// pdfimages names a soft mask or mask by the object of the image it belongs to.
bool alike(const CRow& ours, const CRow& theirs, const CRow* image)
{
    const bool mask = ours.kind == "smask" || ours.kind == "mask";
    const bool sameObject = (ours.number == theirs.number && ours.generation == theirs.generation) ||
                            (mask && image != nullptr && image->number == theirs.number);
    return ours.page == theirs.page && ours.width == theirs.width && ours.height == theirs.height &&
           ours.color == theirs.color && ours.components == theirs.components && ours.bpc == theirs.bpc &&
           ours.encoding == theirs.encoding && sameObject && sameNumber(ours.xPpi, theirs.xPpi) &&
           sameNumber(ours.yPpi, theirs.yPpi) && sameSize(ours.size, theirs.size) &&
           sameNumber(ours.ratio, theirs.ratio);
}

// Our text rows are pdfimages's, byte for byte, but for the object a mask's row names (its columns 59 to 68:
// pdfimages names the image's). Where pdfimages cannot open the file and prints nothing, our listing has no
// rows either. The first difference, or nothing.
std::string textDifference(const std::string& ours, const std::string& theirs)
{
    if (theirs.empty())
        return std::count(ours.begin(), ours.end(), '\n') <= 2 ? ""
                                                               : "rows where pdfimages cannot open the file";
    std::istringstream a(ours), b(theirs);
    std::string x, y;
    for (int n = 0; std::getline(a, x); ++n)
    {
        if (!std::getline(b, y))
            return "line " + std::to_string(n) + " only ours: " + x;
        const bool mask = x.compare(11, 6, "smask ") == 0 || x.compare(11, 5, "mask ") == 0;
        if (x != y && !(mask && x.size() == y.size() && x.size() > 69 &&
                        x.substr(0, 59) + x.substr(69) == y.substr(0, 59) + y.substr(69)))
            return "line " + std::to_string(n) + ": " + x + ", pdfimages " + y;
    }
    return std::getline(b, y) ? "a line only pdfimages lists: " + y : "";
}

// The files whose rows differ, and why.
const std::map<std::string, std::string> knownDifferences = {
    {"bigboundingbox.pdf", "the page's /DefaultRGB: poppler shows the image's DeviceRGB as that ICC space"},
    {"issue12007_reduced.pdf", "pdfimages lists nothing of this file"},
    {"issue14256.pdf", "inline images giving both spellings of a key: poppler takes the full key, we the "
                       "abbreviation first"},
    {"issue17147.pdf", "a damaged file: poppler, rebuilding the cross-reference table, takes an image stream "
                       "up to its endstream (727 bytes with the end of line), we by its /Length (725)"},
};

class ClientImages : public ::testing::TestWithParam<int>
{
};

TEST_P(ClientImages, RowsAsPdfimagesListsThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"pdfimages", "-v"}}); !missing.empty())
        GTEST_SKIP() << missing;
    int same = 0;
    const std::vector<OrvTesting::CCorpusEntry> entries = OrvTesting::ReadCorpusManifest(corpus);
    for (size_t e = static_cast<size_t>(GetParam()); e < entries.size(); e += Shards)
    {
        const OrvTesting::CCorpusEntry& entry = entries[e];
        const std::string path = std::string(corpus) + "/" + entry.name;
        std::vector<std::string> ours = {PAGEWRIGHT_CLIENT, "images", path, "--json"};
        std::vector<std::string> theirs = {"pdfimages", "-list"};
        if (!entry.password.empty())
        {
            ours.push_back("--password=" + entry.password);
            theirs.insert(theirs.end(), {"-upw", entry.password});
        }
        theirs.push_back(path);
        int status = 0;
        const std::vector<CRow> mine = ourRows(SecurityTest::RunTool(ours, status));
        const std::string listing = SecurityTest::RunTool(theirs, status);
        const std::vector<CRow> poppler = pdfimagesRows(listing);
        ours.erase(ours.begin() + 3); // --json
        std::string difference = textDifference(SecurityTest::RunTool(ours, status), listing);
        if (mine.size() != poppler.size())
            difference = std::to_string(mine.size()) + " rows, pdfimages " + std::to_string(poppler.size());
        const CRow* image = nullptr;
        for (size_t i = 0; difference.empty() && i < mine.size(); ++i)
        {
            if (mine[i].kind != "smask" && mine[i].kind != "mask")
                image = &mine[i];
            if (!alike(mine[i], poppler[i], image))
                difference =
                    "row " + std::to_string(i) + ": " + mine[i].Text() + ", pdfimages " + poppler[i].Text();
        }
        const auto known = knownDifferences.find(entry.name);
        if (difference.empty())
        {
            ++same;
            EXPECT_TRUE(known == knownDifferences.end())
                << entry.name << " is listed as different but is alike";
        }
        else if (known == knownDifferences.end())
            ADD_FAILURE() << entry.name << ": " << difference;
        else
            std::cout << entry.name << ": " << difference << " (" << known->second << ")\n";
    }
    std::cout << same << " files alike\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, ClientImages, ::testing::Range(0, Shards));

} // namespace
