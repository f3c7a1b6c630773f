// pagewright images beside pdfimages -list over the corpus: every row alike (page, size, colour,
// components, bits, encoding, object), but for the files listed with the cause of their difference.

#include "CorpusTesting.h"

#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct CRow
{
    int page = 0, width = 0, height = 0, components = 0, bpc = 0;
    std::string kind, color, encoding;
    int number = -1, generation = 0; // -1: inline

    std::string Text() const
    {
        std::ostringstream out;
        out << page << ' ' << kind << ' ' << width << 'x' << height << ' ' << color << ' ' << components
            << ' ' << bpc << ' ' << encoding << ' ' << number << ' ' << generation;
        return out.str();
    }
};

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
           ours.encoding == theirs.encoding && sameObject;
}

// The files whose rows differ, and why.
const std::map<std::string, std::string> knownDifferences = {
    {"bigboundingbox.pdf", "the page's /DefaultRGB: poppler shows the image's DeviceRGB as that ICC space"},
    {"issue12007_reduced.pdf", "pdfimages lists nothing of this file"},
    {"issue12213.pdf", "a JPX image: poppler takes the bits per component from the JPX data"},
    {"issue5475.pdf", "a JPX image without /ColorSpace: poppler takes it from the JPX data"},
    {"issue14256.pdf", "inline images giving both spellings of a key: poppler takes the full key, we the "
                       "abbreviation first"},
};

TEST(ClientImages, RowsAsPdfimagesListsThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"pdfimages", "-v"}}); !missing.empty())
        GTEST_SKIP() << missing;
    int same = 0;
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
    {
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
        const std::vector<CRow> poppler = pdfimagesRows(SecurityTest::RunTool(theirs, status));
        std::string difference;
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

} // namespace
