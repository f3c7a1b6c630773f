// Every ToUnicode CMap of the corpus's fonts: read without an internal error, written back and read again
// to the same table, and read as pdfminer reads it but for the differences listed below, each with the
// reason we hold ours.

#include "../Dictionaries/FontsTesting.h"

#include "CorpusTesting.h"
#include "ICompositeFontObject.h"
#include "PdfDocument.h"
#include "PdfObject.h"
#include "PdfValues.h"
#include "ReaderTesting.h"
#include "UnicodeCMapObjectImpl.h"

#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>

using namespace Pagewright;

namespace
{

using TTable = std::map<unsigned, std::wstring>;

// Codes of both lengths by their value, as pdfminer keys them.
TTable tableOf(CUnicodeCMapObjectImpl& cmap)
{
    // Keyed by value alone, so <41> and <0041> share the key 0x41. One-byte codes go in first and
    // emplace keeps an existing entry, so the one-byte mapping stays when both lengths map the
    // same value.
    TTable table;
    for (const bool twoBytes : {false, true})
        for (unsigned code = 0; code <= (twoBytes ? 0xFFFFu : 0xFFu); ++code)
        {
            // A single character takes precedence over a ligature of the same code. A code with
            // neither gets no entry, which the comparison below sees as null.
            const Orv::CUnicodeString ligature = cmap.GetLigatureTranslation(code, twoBytes);
            if (const wchar_t c = cmap.GetTranslation(code, twoBytes))
                table.emplace(code, std::wstring(1, c));
            else if (!ligature.IsEmpty())
                table.emplace(code, std::wstring(ligature.GetView()));
        }
    return table;
}

// Where pdfminer reads a code otherwise than we do, and why we hold ours: the kind of each difference, by
// what the two readers give for the code (null for nothing).
struct CKnownDifference
{
    const char* reason;
    bool (*applies)(unsigned code, const std::wstring* ours, const std::wstring* theirs);
};
// Tried in order, the first that applies gives the reason. Each one requires that we have no text
// for the code, so two differing non-null texts are never explained and fail the test.
const CKnownDifference KnownDifferences[] = {
    {"a code mapped to U+0000 has no text for us, a NUL for pdfminer",
     [](unsigned, const std::wstring* ours, const std::wstring* theirs)
     { return ours == nullptr && theirs != nullptr && *theirs == std::wstring(1, L'\0'); }},
    {"a destination of lone surrogates has no text for us, an empty one for pdfminer",
     [](unsigned, const std::wstring* ours, const std::wstring* theirs)
     { return ours == nullptr && theirs != nullptr && theirs->empty(); }},
    {"codes of three or four bytes (a UTF-8 CMap): we hold codes of one and two bytes",
     [](unsigned code, const std::wstring* ours, const std::wstring*)
     { return ours == nullptr && code > 0xFFFF; }},
};
// Fonts whose ToUnicode is a CMap of codes to CIDs (begincidrange, begincidchar), which holds no text:
// pdfminer takes each CID's code bytes for its text, we read nothing from it.
const std::set<std::pair<std::string, int>> CidCMaps = {{"issue5801.pdf", 7}, {"issue9915_reduced.pdf", 7}};

// One difference for the failure message, in hexadecimal: code 0x41 with "ff" on our side and
// nothing on theirs gives "41: 0066 0066 / -". An empty text shows as nothing at all, which keeps
// it apart from the "-" of a missing one.
std::string shown(unsigned code, const std::wstring* ours, const std::wstring* theirs)
{
    auto units = [](const std::wstring* text)
    {
        if (text == nullptr)
            return std::string("-");
        std::string result;
        for (const wchar_t c : *text)
        {
            // Room for the separating space, the eight digits a 32-bit value can take and the
            // final NUL.
            char unit[12];
            std::snprintf(unit, sizeof unit, "%s%04X", result.empty() ? "" : " ", unsigned(c));
            result += unit;
        }
        return result;
    };
    char head[16];
    std::snprintf(head, sizeof head, "%X: ", code);
    return head + units(ours) + " / " + units(theirs);
}

// Puts the text into the stream of a new object of the same document and returns that object as a
// CMap, not yet parsed: the caller calls ParseFromFile.
CUnicodeCMapObjectImpl& cmapOver(CPdfDocument& document, const std::string& text)
{
    CPdfObject& object = *dynamic_cast<CPdfObject*>(document.AddObject());
    object.CreateStream()->Write(reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    DictionariesTesting::CProbe probe(document.GetTypifiedContainer());
    return *probe.GetTypifiedObject<CUnicodeCMapObjectImpl>(&object);
}

TEST(CorpusToUnicode, EveryCMapReadsWritesAndReadsBack)
{
    const std::string corpus = CorpusTesting::Folder();
    // A non-empty answer is the reason the corpus cannot be used, and becomes the skip message.
    if (const std::string missing = CorpusTesting::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    // Debian's python3-pdfminer belongs to the system's Python.
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    // Starts as a failure, so only a successful import turns the comparison on. Without pdfminer
    // the reading and writing back are still tested.
    int status = -1;
    SecurityTest::RunTool({python, "-c", "import pdfminer"}, status);
    const bool withPdfminer = status == 0;
    const std::string helper = std::string(PAGEWRIGHT_TEST_DATA) + "/../Fonts/CMaps/pdfminer_tounicode.py";
    // Each table compared with pdfminer ends in exactly one of equal, differing and theirErrors;
    // cmaps also counts those read when pdfminer is absent.
    int cmaps = 0, equal = 0, differing = 0, theirErrors = 0;
    std::map<std::string, int> explained; // codes, or fonts for CMaps of CIDs, by reason
    ReaderTesting::ForEachCleanDocument(corpus, [&](const OrvTesting::CCorpusEntry& entry,
                                                    const std::string& path, CPdfDocument& document)
    {
        // By object number, the key under which the helper's JSON is looked up below.
        std::map<int, TTable> ours;
        FontsTesting::ForEachFont(
            document,
            [&](IFontObject& font, IPdfObject& object)
            {
                // The cast gives null both for a font without a ToUnicode and for one of another
                // class; either is passed over, as is a CMap without a stream.
                auto* cmap = dynamic_cast<CUnicodeCMapObjectImpl*>(
                    font.IsSimpleFontObject() ? font.AsSimpleFontObject()->GetToUnicode()
                                              : font.AsCompositeFontObject()->GetToUnicode());
                if (cmap == nullptr || cmap->GetStream() == nullptr)
                    return;
                ++cmaps;
                cmap->ParseFromFile();
                const std::string text = cmap->Text();
                CUnicodeCMapObjectImpl& again = cmapOver(document, text);
                again.ParseFromFile();
                // The texts are compared, not the tables: a mapping lost or changed in the second
                // reading would show in what is written from it.
                EXPECT_EQ(again.Text(), text) << entry.name << " object " << object.GetRefNumber();
                ours[object.GetRefNumber()] = tableOf(*cmap);
            });
        if (!withPdfminer || ours.empty())
            return;
        // The helper runs once for a whole document. With exceptions turned off, output that is no
        // JSON gives a discarded value, and each table of the document then counts as not read by
        // pdfminer instead of ending the test.
        const nlohmann::json theirs =
            nlohmann::json::parse(SecurityTest::RunTool({python, helper, path}, status), nullptr, false);
        for (const auto& [number, table] : ours)
        {
            const std::string key = std::to_string(number);
            // The order matters: operator[] on a constant JSON object needs a key that exists, so
            // contains comes before it.
            if (theirs.is_discarded() || !theirs.contains(key) || theirs[key].contains("error"))
            {
                ++theirErrors;
                continue;
            }
            TTable other;
            for (const auto& [code, text] : theirs[key].items())
                other[unsigned(std::stoul(code))] = ReaderTesting::WideText(text.get<std::string>());
            if (other == table)
            {
                ++equal;
                continue;
            }
            ++differing;
            // Counted once for the font, without a look at its codes. The entry is found by file
            // name and object number together, so it stops matching if either changes.
            if (CidCMaps.count({entry.name, number}) != 0)
            {
                ++explained["a CMap of CIDs"];
                continue;
            }
            std::set<unsigned> codes;
            // The union of both sides, so that a code only one reader maps is compared too. The
            // cast gives both pointers one type, which the braced list needs.
            for (const TTable* side : {&table, static_cast<const TTable*>(&other)})
                for (const auto& [code, text] : *side)
                    codes.insert(code);
            std::string unexplained;
            // Counts every unexplained code, while only the first four are described: with six of
            // them the message shows the four lowest, as the set is in ascending order, and the
            // count is 6.
            int count = 0;
            for (const unsigned code : codes)
            {
                const auto a = table.find(code);
                const auto b = other.find(code);
                const std::wstring* ours = a != table.end() ? &a->second : nullptr;
                const std::wstring* their = b != other.end() ? &b->second : nullptr;
                // At least one side is non-null here, as each code came from one of the two
                // tables.
                if (ours != nullptr && their != nullptr && *ours == *their)
                    continue;
                const CKnownDifference* known = nullptr;
                for (const CKnownDifference& difference : KnownDifferences)
                    if (known == nullptr && difference.applies(code, ours, their))
                        known = &difference;
                if (known != nullptr)
                    ++explained[known->reason];
                else if (count++ < 4)
                    unexplained += shown(code, ours, their) + "; ";
            }
            EXPECT_EQ(count, 0) << entry.name << " object " << number
                                << " differs from pdfminer (ours / theirs) at " << unexplained;
        }
    });
    // Explained differences and tables pdfminer could not read do not fail the test, so this
    // summary is where a change in their number shows.
    std::cout << cmaps << " ToUnicode CMaps; against pdfminer: " << equal << " equal, " << differing
              << " differ, " << theirErrors << " not read by it\n";
    for (const auto& [reason, count] : explained)
        std::cout << "  " << count << " x " << reason << "\n";
}

} // namespace
