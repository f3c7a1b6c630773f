/*
 * Builds small font dictionaries from PDF source text, calls the accessors of a wrapped composite
 * or CID font, and compares either the returned values or the text the dictionary then holds. The
 * tests construct their own wrapped objects, so nothing passes from one test to another. Within a
 * test the order of calls matters, since later checks see what earlier setters wrote. Width arrays
 * are compared through one flat text form, so a mismatch shows the whole array at once.
 */
#include "FontsTesting.h"

#include "CompositeFontObjectImpl.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace DictionariesTesting;
using FontsTesting::At;

namespace
{

using CType0 = CWrapped<CCompositeFontObjectImpl>;
using CCIDFont = CWrapped<CDescendantType2FontObjectImpl>;

// Writes an entry as first-last:width,vx,vy followed by a space, so a range 1 to 5 of width 700
// gives "1-5:700,0,0 ". Expected strings must keep that trailing space; an empty array gives an
// empty string.
std::string metrics(const Orv::CArray<CCIDFontsGlyphMetrics>& widths)
{
    std::string text;
    for (const CCIDFontsGlyphMetrics& m : widths)
        text += std::to_string(m.first) + "-" + std::to_string(m.last) + ":" + std::to_string(m.width) + "," +
                std::to_string(m.vx) + "," + std::to_string(m.vy) + " ";
    return text;
}

TEST(CompositeFont, EncodingNames)
{
    // A reference to a stream and a missing key both read as -1, the answer when there is no
    // encoding name. Names are case sensitive: the endings -V and -v give 9 and 10.
    const std::pair<const char*, int> cases[] = {
        {"<</Encoding /Identity-H>>", 0},
        {"<</Encoding /UniKS-UCS2-V>>", 9},
        {"<</Encoding /UniKS-UCS2-v>>", 10},
        {"<</Encoding 2 0 R>>", -1},
        {"<<>>", -1},
    };
    for (const auto& [dict, type] : cases)
    {
        CType0 f(dict, "2 0 obj <<>> stream\nx\nendstream endobj\n");
        EXPECT_EQ(f.Item().GetEncodingType(), type) << dict;
    }
    CType0 f("<</Encoding 2 0 R>>", "2 0 obj <<>> stream\nx\nendstream endobj\n");
    // With a stream as encoding the name is empty, while both object getters return something.
    EXPECT_EQ(f.Item().GetEncodingName(), Orv::CString());
    EXPECT_NE(f.Item().GetEncoding(), nullptr);
    EXPECT_NE(f.Item().GetEncodingAsCMapObject(), nullptr);
}

TEST(CompositeFont, DescendantsAndBaseFont)
{
    CType0 f("<</Encoding /Identity-V /DescendantFonts [2 0 R]>>",
             "2 0 obj <</Type /Font /Subtype /CIDFontType0 /BaseFont /KozMin>> endobj\n");
    ASSERT_NE(f.Item().GetDescendantFonts(), nullptr);
    EXPECT_EQ(f.Item().GetDescendantFonts()->GetType(), CIDFontType0);
    // For a CIDFontType0 descendant the name is joined to the encoding by a hyphen, KozMin and
    // Identity-V here. For the CIDFontType2 descendant further down, the descendant's name is used
    // alone.
    f.Item().CalculateBaseFont();
    EXPECT_EQ(At(f, "BaseFont"), "/KozMin-Identity-V");
    // Blanks are dropped here as in simple fonts.
    f.Item().SetBaseFont("MS Mincho");
    EXPECT_EQ(At(f, "BaseFont"), "/MSMincho");

    // Asking for the other type replaces the CIDFontType0 descendant; the plain getter returns the
    // new object from here on.
    IDescendantFontObject* trueType = f.Item().GetOrCreateDescendantFonts(CIDFontType2);
    ASSERT_NE(trueType, nullptr);
    EXPECT_EQ(trueType->GetType(), CIDFontType2);
    EXPECT_EQ(f.Item().GetDescendantFonts(), trueType);
    IFontDescriptorDict* descriptor = trueType->GetOrCreateFontDescriptor(true);
    EXPECT_EQ(trueType->GetFontDescriptor(), descriptor);
    EXPECT_EQ(static_cast<const IDescendantFontObject*>(trueType)->GetFontDescriptor(), descriptor);
    trueType->SetBaseFont("Arial");
    f.Item().CalculateBaseFont();
    EXPECT_EQ(At(f, "BaseFont"), "/Arial");
    // A type outside the enumeration yields null. The order of these last two checks matters: the
    // calculation that succeeded just above raises an internal error after this call.
    EXPECT_EQ(f.Item().GetOrCreateDescendantFonts(static_cast<TCompositeFontType>(5)), nullptr);
    ORV_EXPECT_INTERNAL_ERROR(f.Item().CalculateBaseFont());
}

// Damaged descendants are absent values.
TEST(CompositeFont, DamagedDescendantsAreAbsent)
{
    // In order: no /Subtype, a reference to an object the source does not define, a reference to a
    // string, an empty array, a /Subtype that is a number, and no key.
    const char* cases[] = {
        "<</DescendantFonts [<</Type /Font /BaseFont /A>>]>>",
        "<</DescendantFonts [9 0 R]>>",
        "<</DescendantFonts [2 0 R]>>",
        "<</DescendantFonts []>>",
        "<</DescendantFonts [<</Subtype 5>>]>>",
        "<<>>",
    };
    for (const char* dict : cases)
    {
        CType0 f(dict, "2 0 obj (text) endobj\n");
        EXPECT_EQ(f.Item().GetDescendantFonts(), nullptr) << dict;
    }
    // A dictionary referenced directly, without the array around it, is accepted as the
    // descendant.
    CType0 direct("<</DescendantFonts 2 0 R>>", "2 0 obj <</Subtype /CIDFontType2>> endobj\n");
    ASSERT_NE(direct.Item().GetDescendantFonts(), nullptr);
    EXPECT_EQ(direct.Item().GetDescendantFonts()->GetType(), CIDFontType2);
}

TEST(CompositeFont, WidthsRead)
{
    // The flag is the getter's return value and the string is what it left in the array. A failed
    // read keeps the entries completed before the break: [1 [500] 7] returns false yet leaves code
    // 1. Widths are rounded, 500.5 to 501, and the vertical width changes sign, -1000 to 1000.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"<</W []>>", true, ""},
        {"<</W [5]>>", false, ""},
        {"<</W [1 2]>>", false, ""},
        {"<</W [1 [500] 7]>>", false, "1-1:500,0,0 "},
        {"<</W [10 [300 400 500.5]]>>", true, "10-10:300,0,0 11-11:400,0,0 12-12:501,0,0 "},
        {"<</W [1 5 700 8 [1]]>>", true, "1-5:700,0,0 8-8:1,0,0 "},
        {"<</W2 [10 [-1000 500 880 -900 450 800]]>>", true, "10-10:1000,500,880 11-11:900,450,800 "},
        {"<</W2 [1 5 -1000 500]>>", false, ""},
    };
    for (const auto& [dict, ok, entries] : cases)
    {
        CCIDFont f(dict);
        Orv::CArray<CCIDFontsGlyphMetrics> widths;
        // The key in the source text picks the getter, so a /W row must not contain the text W2.
        const bool vertical = std::string(dict).find("W2") != std::string::npos;
        EXPECT_EQ(vertical ? f.Item().GetVertWidths(widths) : f.Item().GetWidths(widths), ok) << dict;
        EXPECT_EQ(metrics(widths), entries) << dict;
    }
}

TEST(CompositeFont, WidthsWrittenInRuns)
{
    const auto entries = [](std::initializer_list<CCIDFontsGlyphMetrics> list)
    {
        Orv::CArray<CCIDFontsGlyphMetrics> array;
        for (const CCIDFontsGlyphMetrics& m : list)
            array.Add(m);
        return array;
    };
    CCIDFont f("<<>>");
    // Neighbouring single codes share one list: 1 and 2 become 1 [500 600]. Code 5 opens a new
    // list because 3 and 4 are missing, and the range 10 to 20 is written as first, last, width.
    f.Item().SetWidths(entries({{1, 1, 500}, {2, 2, 600}, {5, 5, 700}, {10, 20, 1000}}));
    EXPECT_EQ(At(f, "W"), "[1 [500 600] 5 [700] 10 20 1000]");
    f.Item().SetWidths(entries({{5, 5, 250}, {3, 3, 250}, {4, 4, 250}})); // sorted first
    // Equal widths of single codes stay a list and are not folded into a range.
    EXPECT_EQ(At(f, "W"), "[3 [250 250 250]]");
    f.Item().SetWidths(entries({}));
    EXPECT_EQ(At(f, "W"), "[]");
    // Code 3 lies in both entries, and such an overlap is an internal error.
    ORV_EXPECT_INTERNAL_ERROR(f.Item().SetWidths(entries({{3, 3, 1}, {3, 4, 1}})));
    f.Item().SetVertWidths(entries({{10, 10, 1000, 500, 880}, {11, 11, 900, 450, 800}}));
    Orv::CArray<CCIDFontsGlyphMetrics> back;
    // Reading changes the sign of the stored width, so getting 1000 back shows that writing
    // changes it too.
    EXPECT_TRUE(f.Item().GetVertWidths(back));
    EXPECT_EQ(metrics(back), "10-10:1000,500,880 11-11:900,450,800 ");
}

TEST(CompositeFont, DefaultsAndMaps)
{
    int vy = 0, w = 0;
    // The real 500.0 in /DW is not taken, and 1000 comes back as the width. In /DW2 reals are
    // accepted: 880.5 reads as 880, and -1000 changes sign.
    CCIDFont f("<</DW2 [880.5 -1000] /DW 500.0>>");
    f.Item().GetDefaultVertWidth(vy, w);
    EXPECT_EQ(vy, 880);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(f.Item().GetDefaultWidth(), 1000);
    f.Item().SetDefaultVertWidth(900, 1100);
    f.Item().GetDefaultVertWidth(vy, w);
    EXPECT_EQ(vy, 900);
    EXPECT_EQ(w, 1100);
    EXPECT_NE(f.Item().GetOrCreateCIDToGIDMap(), nullptr);
    f.Item().MakeCIDToGIDMapIdentity();
    // An identity map leaves no map object to return, even though one was created just before.
    EXPECT_EQ(f.Item().GetCIDToGIDMap(), nullptr);
    ICIDSystemInfoDict* info = f.Item().GetOrCreateCIDSystemInfo();
    // A newly created dictionary has no /Supplement, which reads as -1.
    EXPECT_EQ(info->GetSupplement(), -1);
    info->SetRegistry("Adobe");
    info->SetOrdering("Japan1");
    info->SetSupplement(4);
    EXPECT_EQ(f.Item().GetCIDSystemInfo()->GetOrdering(), Orv::CString("Japan1"));
    // Comparing lengths holds whatever order the keys are written in.
    EXPECT_EQ(At(f, "CIDSystemInfo").size(),
              std::string("<</Registry (Adobe) /Ordering (Japan1) /Supplement 4>>").size());
}

} // namespace
