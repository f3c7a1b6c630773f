/*
 * Exercises encoding dictionaries in both directions: reading a base encoding with /Differences
 * into a table of characters indexed by code, and writing such a table or a list of glyph names
 * back as runs. In a table, 0 means that the code has no character. Writing tests start from
 * dictionaries that already hold entries or reuse one object, so they also show that a setter
 * replaces what was there before.
 */
#include "FontsTesting.h"

#include "EncodingDictImpl.h"

#include "Orv/Format.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace DictionariesTesting;
using FontsTesting::At;

namespace
{

using CEncoding = CWrapped<CEncodingDictImpl>;

CEncodingCharacters differences(const char* dict)
{
    CEncoding f(dict);
    CEncodingCharacters characters;
    f.Item().GetDifferences(characters);
    return characters;
}

// Values of the standard's Annex D.
TEST(Encoding, BaseTablesHoldTheStandardsGlyphs)
{
    // A row is encoding type, code and expected character, with 0 for a code the encoding leaves
    // empty, such as 0x7F in type 3. The numbers are cast to TEncodingType, so the rows depend on
    // the order of that enumeration.
    const std::tuple<int, int, unsigned> cases[] = {
        {3, 0x41, 0x41},   {3, 0x27, 0x2019}, {3, 0x60, 0x2018}, {3, 0xA4, 0x2044}, {3, 0xB4, 0x00B7},
        {3, 0xFB, 0x00DF}, {3, 0x7F, 0},      {3, 0xA0, 0},      {0, 0x80, 0x20AC}, {0, 0x27, 0x27},
        {0, 0x81, 0},      {0, 0xA0, 0x20},   {0, 0xAD, 0x2D},   {1, 0xDB, 0x00A4}, {1, 0xAD, 0},
        {1, 0xF0, 0},      {1, 0xCA, 0x20},   {1, 0x80, 0x00C4}, {2, 0x61, 0xF761}, {2, 0x56, 0xFB00},
        {2, 0xFB, 0xF6FC}, {2, 0x41, 0},
    };
    for (const auto& [type, code, character] : cases)
        EXPECT_EQ(unsigned(CEncodingDictImpl::BaseCharacters(static_cast<TEncodingType>(type))[code]),
                  character)
            << type << " " << code;
}

TEST(Encoding, BaseEncodingNames)
{
    // A missing key reads the same as /StandardEncoding, 3, while an unknown name gives -1.
    const std::pair<const char*, int> cases[] = {
        {"<<>>", 3},
        {"<</BaseEncoding /WinAnsiEncoding>>", 0},
        {"<</BaseEncoding /MacExpertEncoding>>", 2},
        {"<</BaseEncoding /StandardEncoding>>", 3},
        {"<</BaseEncoding /Foo>>", -1},
    };
    for (const auto& [dict, type] : cases)
        EXPECT_EQ(CEncoding(dict).Item().GetBaseEncoding(), type) << dict;
    CEncoding f("<<>>");
    // Setting no encoding writes the standard one by name instead of removing the key.
    // EncodingDictionary cannot serve as a base and raises an internal error.
    f.Item().SetBaseEncoding(EncodingNone);
    EXPECT_EQ(At(f, "BaseEncoding"), "/StandardEncoding");
    ORV_EXPECT_INTERNAL_ERROR(f.Item().SetBaseEncoding(EncodingDictionary));
}

TEST(Encoding, DifferencesAreReadWhole)
{
    // A number sets the current code, and a name takes that code and moves on by one: 65 is B, 66
    // is C. The real 3.5 names nothing but still uses up code 97, which keeps the base's a, so the
    // last name lands on 98.
    CEncodingCharacters c = differences("<</Differences [65 /B /C 97 3.5 /c]>>");
    EXPECT_EQ(c[65], L'B');
    EXPECT_EQ(c[66], L'C');
    EXPECT_EQ(c[97], L'a'); // skipped by the real
    EXPECT_EQ(c[98], L'c');
    // Names outside 0 to 255 are dropped without wrapping: /b would fall on 256, and code 0 stays
    // empty. Reading goes on after them, so /e still reaches code 10.
    c = differences("<</Differences [255 /a /b 300 /c -1 /d 10 /e]>>");
    EXPECT_EQ(c[255], L'a');
    EXPECT_EQ(c[10], L'e');
    EXPECT_EQ(c[0], 0);
    // A legal array longer than 256 items: 128 runs of one code each.
    std::string runs = "<</BaseEncoding /WinAnsiEncoding /Differences [";
    // Only even codes are named. Code 254 becomes 0x4E00 + 254, while the odd 255 keeps the base's
    // 0xFF.
    for (int code = 0; code < 256; code += 2)
        runs += std::to_string(code) + " /uni" + Orv::Format("%04X", 0x4E00 + code).c_str() + " ";
    c = differences((runs + "]>>").c_str());
    EXPECT_EQ(unsigned(c[254]), 0x4E00u + 254);
    EXPECT_EQ(unsigned(c[255]), 0xFFu);
    EXPECT_EQ(unsigned(c[0x80]), 0x4E80u);
    c = differences("<</BaseEncoding /MacExpertEncoding /Differences [32 /space]>>");
    EXPECT_EQ(unsigned(c[0x61]), 0xF761u);
}

TEST(Encoding, SetDifferencesWritesRunsAgainstTheBase)
{
    CEncoding f("<</Differences [1 /a]>>");
    CEncodingCharacters table;
    table.SetSize(256);
    // A table equal to the base leaves nothing to write, and the /Differences given at
    // construction must disappear.
    for (int code = 0; code < 256; ++code)
        table[code] = CEncodingDictImpl::BaseCharacters(EncodingWinAnsi)[code];
    f.Item().SetDifferences(EncodingWinAnsi, table);
    EXPECT_EQ(At(f, "BaseEncoding"), "/WinAnsiEncoding");
    EXPECT_EQ(At(f, "Differences"), "");

    for (int code = 0; code < 256; ++code)
        table[code] = 0;
    table[65] = 0x3B1;
    table[66] = 0x3B2;
    table[70] = 0x20AC;
    table[71] = L'G'; // as the base has it
    // Codes holding 0 are not written, even where the base has a character. 65 and 66 form one
    // run, 70 starts another, and 71 is left out because it matches the base; reading back takes
    // it from there.
    f.Item().SetDifferences(EncodingWinAnsi, table);
    EXPECT_EQ(At(f, "Differences"), "[65 /alpha /beta 70 /Euro]");
    CEncodingCharacters back;
    f.Item().GetDifferences(back);
    EXPECT_EQ(back[65], 0x3B1);
    EXPECT_EQ(back[70], 0x20AC);
    EXPECT_EQ(back[71], L'G');

    for (int code = 0; code < 256; ++code)
        table[code] = CEncodingDictImpl::BaseCharacters(EncodingMacRoman)[code];
    f.Item().SetDifferences(EncodingMacRoman, table);
    EXPECT_EQ(At(f, "Differences"), "");
    // The table still holds the MacRoman characters, so measured against another base it does
    // produce differences.
    f.Item().SetDifferences(EncodingMacExpert, table);
    EXPECT_NE(At(f, "Differences"), "");
    EXPECT_EQ(At(f, "BaseEncoding"), "/MacExpertEncoding");
}

// The glyphs of a program known by their names, without a base encoding.
TEST(Encoding, SetGlyphNamesNamesEveryCodeOfAGlyph)
{
    CEncoding f("<</BaseEncoding /WinAnsiEncoding /Differences [1 /a]>>");
    Orv::CArray<Orv::CString> names;
    // The index is the code, and entries left empty are skipped. Codes 65 and 66 therefore share a
    // run, while 32 and 199 stand alone.
    names.SetSize(200);
    names[32] = "space";
    names[65] = "A";
    names[66] = "Aacute";
    names[199] = "g123";
    f.Item().SetGlyphNames(names);
    EXPECT_EQ(At(f, "BaseEncoding"), "");
    EXPECT_EQ(At(f, "Differences"), "[32 /space 65 /A /Aacute 199 /g123]");
    // An empty list removes /Differences instead of writing an empty array.
    f.Item().SetGlyphNames(Orv::CArray<Orv::CString>());
    EXPECT_EQ(At(f, "Differences"), "");
    // The last index would be code 256, beyond a single byte, and the setter raises an internal
    // error.
    names.SetSize(257);
    ORV_EXPECT_INTERNAL_ERROR(f.Item().SetGlyphNames(names));
}

} // namespace
