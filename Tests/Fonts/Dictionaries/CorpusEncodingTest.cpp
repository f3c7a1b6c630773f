// The encodings of the corpus's simple fonts against their own programs: where /Differences names a glyph
// that the embedded program holds, the code's character is the one the Adobe Glyph List gives that name.
// The file is read by pdfminer, the program and the glyph list by fontTools (program_glyphs.py).

#include "FontsTesting.h"

#include "CorpusTesting.h"
#include "IEncodingDict.h"
#include "IFontDescriptorDict.h"
#include "ReaderTesting.h"

#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <map>

using namespace Pagewright;

namespace
{

// A null descriptor counts as not embedded, so callers can pass the result of GetFontDescriptor
// unchecked. One of the three program entries is enough.
bool embedded(IFontDescriptorDict* descriptor)
{
    return descriptor != nullptr &&
           (descriptor->GetFontFile() != nullptr || descriptor->GetFontFile2() != nullptr ||
            descriptor->GetFontFile3() != nullptr);
}

TEST(CorpusEncoding, DifferencesGiveTheCharactersOfTheProgramsGlyphs)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    int status = -1;
    // One import of both modules fails if either is absent, so a single exit status decides
    // whether the test is skipped.
    SecurityTest::RunTool({"/usr/bin/python3", "-c", "import pdfminer, fontTools"}, status);
    if (status != 0)
        GTEST_SKIP() << "python3-pdfminer and python3-fonttools are not installed";
    const std::string helper =
        std::string(PAGEWRIGHT_TEST_DATA) + "/../Fonts/Dictionaries/program_glyphs.py";
    int fonts = 0, codes = 0;
    ReaderTesting::ForEachCleanDocument(corpus, [&](const OrvTesting::CCorpusEntry& entry,
                                                    const std::string& path, CPdfDocument& document)
    {
        // Keyed by object number and made anew for each document, since object numbers are unique
        // only within one file.
        std::map<int, CEncodingCharacters> ours;
        FontsTesting::ForEachFont(document,
                                  [&](IFontObject& font, IPdfObject& object)
                                  {
                                      ISimpleFontObject* simple =
                                          font.IsSimpleFontObject() ? font.AsSimpleFontObject() : nullptr;
                                      if (simple == nullptr || !embedded(simple->GetFontDescriptor()))
                                          return;
                                      // The entry is created only for a font that has an encoding
                                      // dictionary. A document without such fonts leaves the map
                                      // empty and returns below before the helper is started.
                                      if (IEncodingDict* encoding = simple->GetEncoding())
                                          encoding->GetDifferences(ours[object.GetRefNumber()]);
                                  });
        if (ours.empty())
            return;
        // With exceptions turned off, output that is not JSON becomes a discarded value. The
        // assertion then names the document and returns from this lambda only.
        const nlohmann::json theirs = nlohmann::json::parse(
            SecurityTest::RunTool({"/usr/bin/python3", helper, path}, status), nullptr, false);
        ASSERT_FALSE(theirs.is_discarded()) << entry.name;
        for (const auto& [number, characters] : ours)
        {
            const std::string key = std::to_string(number);
            // Fonts the helper does not report are passed over and not counted.
            if (!theirs.contains(key))
                continue;
            ++fonts;
            for (const auto& [code, text] : theirs[key].items())
            {
                ++codes;
                // The table holds one character per code, so it is compared as a string of length
                // one. JSON keys are text, hence the conversion: "65" selects characters[65].
                const std::wstring expected = ReaderTesting::WideText(text.get<std::string>());
                EXPECT_EQ(std::wstring(1, characters[std::stoi(code)]), expected)
                    << entry.name << " font " << number << " code " << code;
            }
        }
    });
    // The totals are printed, not asserted; they show how much the run really compared.
    std::cout << fonts << " embedded simple fonts with /Differences, " << codes << " codes checked\n";
}

} // namespace
