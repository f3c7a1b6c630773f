// Every ToUnicode CMap of the corpus's fonts: read without an internal error, written back and read again
// to the same table, and compared with what pdfminer reads (the differences are listed, with their
// kinds, not failed on: the readers differ by design where a file maps one code twice).

#include "../TypifiedPdfObjects/Fonts/FontsTesting.h"

#include "CorpusTesting.h"
#include "ICompositeFontObject.h"
#include "IPdfServices.h"
#include "PdfDocument.h"
#include "PdfObject.h"
#include "PdfValues.h"
#include "ReaderTesting.h"
#include "UnicodeCMapObjectImpl.h"

#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "Orv/Messages.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <map>

using namespace Pagewright;

namespace
{

using TTable = std::map<unsigned, std::wstring>;

// Codes of both lengths by their value, as pdfminer keys them.
TTable tableOf(CUnicodeCMapObjectImpl& cmap)
{
    // A code with no mapping gets no entry, so a key missing from the table means unmapped and two
    // tables can be compared with ==.
    TTable table;
    // One-byte codes go in first and the key drops the length. As emplace keeps an entry that is
    // already there, a value such as 0x41 mapped at both lengths keeps the text of its one-byte
    // code.
    for (const bool twoBytes : {false, true})
        for (unsigned code = 0; code <= (twoBytes ? 0xFFFFu : 0xFFu); ++code)
        {
            const Orv::CUnicodeString ligature = cmap.GetLigatureTranslation(code, twoBytes);
            // A zero character counts as no single-character mapping, and only then is the
            // ligature text used.
            if (const wchar_t c = cmap.GetTranslation(code, twoBytes))
                table.emplace(code, std::wstring(1, c));
            else if (!ligature.IsEmpty())
                table.emplace(code, std::wstring(ligature.GetView()));
        }
    return table;
}

// Puts the text into the stream of a new object of the document and returns that object typed as a
// CMap. It is not parsed here: the caller has to run ParseFromFile before asking for its text.
// Each call leaves one more object in the open document.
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
    if (const std::string missing = CorpusTesting::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    // Debian's python3-pdfminer belongs to the system's Python.
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    // Exit status 0 from the import means pdfminer is there. Without it the round trip of every
    // CMap is still tested and only the comparison is left out.
    int status = -1;
    SecurityTest::RunTool({python, "-c", "import pdfminer"}, status);
    const bool withPdfminer = status == 0;
    const std::string helper = std::string(PAGEWRIGHT_TEST_DATA) + "/../CMaps/pdfminer_tounicode.py";
    // Warnings are dropped while the corpus is read. The checks in the loop are EXPECT ones, since
    // an ASSERT would return from the test with this sink still in place.
    const Orv::TWarningSink previous = Orv::SetWarningSink([](Orv::CException*) {});
    int cmaps = 0, equal = 0, differing = 0, theirErrors = 0;
    std::map<std::string, int> kinds;
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
    {
        if (!entry.IsClean())
            continue;
        const std::string path = std::string(corpus) + "/" + entry.name;
        const ReaderTesting::COpenedFile opened(path);
        CPdfDocument* document = opened.Get();
        if (document == nullptr)
            continue;
        // Keyed by the font's object number, the key under which the helper's JSON is searched
        // below.
        std::map<int, TTable> ours;
        FontsTesting::ForEachFont(
            *document,
            [&](IFontObject& font, IPdfObject& object)
            {
                auto* cmap = dynamic_cast<CUnicodeCMapObjectImpl*>(
                    font.IsSimpleFontObject() ? font.AsSimpleFontObject()->GetToUnicode()
                                              : font.AsCompositeFontObject()->GetToUnicode());
                // Fonts without a ToUnicode CMap, or with one that has no stream, are neither
                // counted nor compared.
                if (cmap == nullptr || cmap->GetStream() == nullptr)
                    return;
                ++cmaps;
                cmap->ParseFromFile();
                const std::string text = cmap->Text();
                CUnicodeCMapObjectImpl& again = cmapOver(*document, text);
                again.ParseFromFile();
                // The second writing is held against the first, not against the bytes of the file,
                // which may be laid out in another way.
                EXPECT_EQ(again.Text(), text) << entry.name << " object " << object.GetRefNumber();
                ours[object.GetRefNumber()] = tableOf(*cmap);
            });
        if (!withPdfminer || ours.empty())
            continue;
        // Parsing without exceptions turns bad output into a discarded value, so one file the
        // helper fails on does not end the test; all its tables count as not read.
        const nlohmann::json theirs =
            nlohmann::json::parse(SecurityTest::RunTool({python, helper, path}, status), nullptr, false);
        for (const auto& [number, table] : ours)
        {
            const std::string key = std::to_string(number);
            // The order matters: a const JSON value may be indexed only by a key it holds, so
            // contains has to come before the lookup.
            if (theirs.is_discarded() || !theirs.contains(key) || theirs[key].contains("error"))
            {
                ++theirErrors;
                continue;
            }
            TTable other;
            // The helper gives the codes as decimal strings: "65" becomes key 65.
            for (const auto& [code, text] : theirs[key].items())
                other[unsigned(std::stoul(code))] = ReaderTesting::WideText(text.get<std::string>());
            if (other == table)
            {
                ++equal;
                continue;
            }
            ++differing;
            // Kinds are counted only for tables that differ, so "same" is the number of codes that
            // agree inside those tables; the summary leaves it out.
            for (const auto& [code, text] : table)
            {
                const auto found = other.find(code);
                ++kinds[found == other.end()    ? "a code only we map"
                        : found->second != text ? "a code mapped otherwise"
                                                : "same"];
            }
            for (const auto& [code, text] : other)
                if (table.find(code) == table.end())
                    ++kinds["a code only pdfminer maps"];
            std::cout << "differs from pdfminer: " << entry.name << " object " << number << "\n";
        }
    }
    Orv::SetWarningSink(previous);
    std::cout << cmaps << " ToUnicode CMaps; against pdfminer: " << equal << " equal, " << differing
              << " differ, " << theirErrors << " not read by it\n";
    for (const auto& [kind, count] : kinds)
        if (kind != "same")
            std::cout << "  " << count << " x " << kind << "\n";
}

} // namespace
