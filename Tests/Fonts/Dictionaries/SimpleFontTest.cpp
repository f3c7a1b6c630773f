/*
 * Checks simple font wrappers by editing small font dictionaries and comparing the keys that
 * result. Many of the checks concern keys that must agree: /BaseFont with the descriptor's
 * /FontName, and /FirstChar and /LastChar with the length of /Widths. Others cover how encodings,
 * ToUnicode streams and Type 3 matrices are read when they are absent, of the wrong kind or
 * malformed. Misuse by the calling code is expected to raise an internal error, while bad input in
 * the PDF gives a default.
 */
#include "FontsTesting.h"

#include "IEncodingDict.h"
#include "FontsDictImpl.h"
#include "SimpleFontObjectImpl.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Pagewright;
using namespace DictionariesTesting;
using FontsTesting::At;

namespace
{

using CType1 = CWrapped<CType1FontObjectImpl>;

// The font made by the fonts dictionary as a new object of a kind.
TEST(SimpleFont, NewFontsHoldTypeAndSubtypeOnly)
{
    CWrapped<CFontsDictImpl> f("<<>>");
    IFontObject* font = f.Item().GetOrCreateFont("F1", static_cast<TFontObjectType>(2));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetType(), 2);
    auto* wrapper = dynamic_cast<CTrueTypeFontObjectImpl*>(font);
    ASSERT_NE(wrapper, nullptr);
    // The size rules out any further key, which the two lookups below could not show.
    EXPECT_EQ(wrapper->Dict()->GetSize(), 2);
    EXPECT_EQ(At(f, wrapper->Dict(), "Type"), "/Font");
    EXPECT_EQ(At(f, wrapper->Dict(), "Subtype"), "/TrueType");
    EXPECT_TRUE(font->IsSimpleFontObject());
    // The conversion does not return null for the wrong kind, so callers have to ask
    // IsSimpleFontObject first.
    ORV_EXPECT_INTERNAL_ERROR(font->AsCompositeFontObject());
}

TEST(SimpleFont, BaseFontAndDescriptorsStayInStep)
{
    CType1 f("<</Type /Font /Subtype /Type1 /BaseFont /Helvetica>>");
    // The new descriptor takes its name from /BaseFont and is made as an object, since true is
    // passed.
    IFontDescriptorDict* descriptor = f.Item().GetOrCreateFontDescriptor(true);
    EXPECT_EQ(descriptor->GetFontName(), Orv::CString("Helvetica"));
    EXPECT_NE(At(f, "FontDescriptor").find("R"), std::string::npos);
    // Spaces are taken out of the name, and the same result is written to the font and to its
    // descriptor.
    f.Item().SetBaseFont("Times New Roman");
    EXPECT_EQ(At(f, "BaseFont"), "/TimesNewRoman");
    EXPECT_EQ(descriptor->GetFontName(), Orv::CString("TimesNewRoman"));

    // A direct descriptor moves into an object and keeps its name.
    CType1 direct("<</BaseFont /A /FontDescriptor <</Type /FontDescriptor /FontName /Keep>>>>");
    IFontDescriptorDict* moved = direct.Item().GetOrCreateFontDescriptor(true);
    EXPECT_EQ(moved->GetFontName(), Orv::CString("Keep"));
    // Having an object shows that the descriptor was moved. Asking with false afterwards does not
    // move it back but returns the same wrapper.
    EXPECT_NE(dynamic_cast<CFontDescriptorDictImpl*>(moved)->Object(), nullptr);
    EXPECT_EQ(direct.Item().GetOrCreateFontDescriptor(false), moved);
}

TEST(SimpleFont, SetFontDescriptorChangesOnlyTheNewDescriptor)
{
    // The font starts with descriptor 2 and is switched to descriptor 4. The name goes from the
    // new descriptor to the font, so /BaseFont becomes /New. Descriptor 2 must keep /Old, because
    // other fonts may still refer to it.
    CType1 f("<</BaseFont /Old /FontDescriptor 2 0 R>>",
             "2 0 obj <</Type /FontDescriptor /FontName /Old>> endobj\n"
             "3 0 obj <</Type /FontDescriptor /FontName (x)>> endobj\n"
             "4 0 obj <</Type /FontDescriptor /FontName /New>> endobj\n");
    auto* shared = f.Object<CFontDescriptorDictImpl>(2);
    auto* fresh = f.Object<CFontDescriptorDictImpl>(4);
    EXPECT_EQ(f.Item().SetFontDescriptor(fresh), fresh);
    EXPECT_EQ(At(f, "FontDescriptor"), "4,0R");
    EXPECT_EQ(At(f, "BaseFont"), "/New");
    EXPECT_EQ(shared->GetFontName(), Orv::CString("Old"));
    // A direct descriptor cannot be referred to; a foreign one is our fault.
    CType1 other("<</FontDescriptor <</FontName /D>>>>");
    IFontDescriptorDict* directOne = other.Item().GetFontDescriptor();
    EXPECT_EQ(f.Item().SetFontDescriptor(directOne), nullptr);
    EXPECT_EQ(At(f, "FontDescriptor"), "4,0R");
    // Null is not a way to remove the descriptor: it raises an error, whereas the direct
    // descriptor above was turned down with a null result.
    ORV_EXPECT_INTERNAL_ERROR(f.Item().SetFontDescriptor(nullptr));
}

// One edit of a font's widths: the starting dictionary, the change, and the expected text of the
// three keys, where "" means that the key is gone.
struct CWidthsCase
{
    const char* dict;
    std::function<void(ISimpleFontObject&)> edit;
    const char* first;
    const char* last;
    const char* widths;
};

TEST(SimpleFont, WidthsKeepAValidRange)
{
    // The range follows the array: LastChar is FirstChar plus the number of widths minus 1, so 32
    // with three widths ends at 34. Removing item 0 raises FirstChar to 33, and removing the final
    // item lowers LastChar. The last case begins with LastChar 40 over three widths; after the
    // removal the end is worked out anew as 32 + 2 - 1 = 33, not as 40 - 1.
    const CWidthsCase cases[] = {
        {"<<>>",
         [](ISimpleFontObject& f)
         {
             f.SetFirstChar(32);
             f.AddWidthsItem(1);
             f.AddWidthsItem(2);
             f.AddWidthsItem(3);
         },
         "32", "34", "[1 2 3]"},
        {"<</FirstChar 32 /LastChar 34 /Widths [1 2 3]>>",
         [](ISimpleFontObject& f) { f.RemoveWidthsItem(0); }, "33", "34", "[2 3]"},
        // The last width goes with the range.
        {"<</FirstChar 0 /LastChar 0 /Widths [500]>>", [](ISimpleFontObject& f) { f.RemoveWidthsItem(0); },
         "", "", ""},
        {"<</FirstChar 32 /LastChar 34 /Widths [1 2 3]>>",
         [](ISimpleFontObject& f) { f.RemoveAllWidthsItems(); }, "", "", ""},
        {"<</FirstChar 254 /LastChar 254 /Widths [1]>>", [](ISimpleFontObject& f) { f.AddWidthsItem(2); },
         "254", "255", "[1 2]"},
        {"<</FirstChar 32 /LastChar 40 /Widths [1 2 3]>>",
         [](ISimpleFontObject& f) { f.RemoveWidthsItem(2); }, "32", "33", "[1 2]"},
    };
    for (const CWidthsCase& c : cases)
    {
        CType1 f(c.dict);
        c.edit(f.Item());
        EXPECT_EQ(At(f, "FirstChar"), c.first) << c.dict;
        EXPECT_EQ(At(f, "LastChar"), c.last) << c.dict;
        EXPECT_EQ(At(f, "Widths"), c.widths) << c.dict;
    }
    // Character codes end at 255, so this range cannot grow, while the one at 254 above still
    // could by one. The failed call must leave the array as it was.
    CType1 full("<</FirstChar 255 /LastChar 255 /Widths [1]>>");
    ORV_EXPECT_INTERNAL_ERROR(full.Item().AddWidthsItem(2));
    EXPECT_EQ(At(full, "Widths"), "[1]");
}

TEST(SimpleFont, WidthItemsRound)
{
    CType1 f("<</Widths [250 333.5 -0.5 /x]>>");
    // Halves round away from zero: 333.5 gives 334 and -0.5 gives -1. A name in the array, index 4
    // past its end and a negative index all give 0.
    const int expected[] = {250, 334, -1, 0, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.Item().GetWidthsItem(i), expected[i]) << i;
    EXPECT_EQ(f.Item().GetWidthsItem(-1), 0);
}

TEST(SimpleFont, EncodingTypes)
{
    // An encoding dictionary gives -1, as it is not one of the named encodings. A missing or
    // dangling entry gives 3, the same as /StandardEncoding.
    const std::pair<const char*, int> cases[] = {
        {"<</Encoding /WinAnsiEncoding>>", 0},
        {"<</Encoding /MacExpertEncoding>>", 2},
        {"<</Encoding /StandardEncoding>>", 3},
        {"<</Encoding 2 0 R>>", -1},
        {"<<>>", 3},
        {"<</Encoding 9 0 R>>", 3},
    };
    for (const auto& [dict, type] : cases)
    {
        CType1 f(dict, "2 0 obj <</Differences [65 /B]>> endobj\n");
        EXPECT_EQ(f.Item().GetEncodingType(), type) << dict;
    }
    CType1 f("<</Encoding /WinAnsiEncoding>>");
    // The name is replaced by a new dictionary that holds only its type; WinAnsiEncoding is not
    // carried over into it.
    IEncodingDict* encoding = f.Item().GetOrCreateEncoding();
    EXPECT_EQ(f.Item().GetEncoding(), encoding);
    EXPECT_EQ(At(f, "Encoding"), "<</Type /Encoding>>");
    // Setting a named type works the other way and replaces the whole dictionary with a name.
    f.Item().SetEncodingType(EncodingMacRoman);
    EXPECT_EQ(At(f, "Encoding"), "/MacRomanEncoding");
}

TEST(SimpleFont, OtherTypeAndToUnicode)
{
    CType1 f("<</Subtype /Type1 /ToUnicode 2 0 R>>", "2 0 obj <<>> stream\nx\nendstream endobj\n");
    // Only the /Subtype key changes. The wrapper was made as a Type 1 font and goes on reporting
    // type 0.
    f.Item().SetOtherType(static_cast<TFontObjectType>(2));
    EXPECT_EQ(At(f, "Subtype"), "/TrueType");
    EXPECT_EQ(f.Item().GetType(), 0);
    // With this value the subtype written before stays in place.
    f.Item().SetOtherType(static_cast<TFontObjectType>(7));
    EXPECT_EQ(At(f, "Subtype"), "/TrueType");
    EXPECT_NE(f.Item().GetToUnicode(), nullptr);
    EXPECT_EQ(f.Item().GetOrCreateToUnicode(), f.Item().GetToUnicode());
    // A name is not a stream, so it reads as no ToUnicode map at all.
    CType1 none("<</ToUnicode /Identity>>");
    EXPECT_EQ(none.Item().GetToUnicode(), nullptr);
}

TEST(SimpleFont, Type3MatrixAndKeys)
{
    // The last column is the number of items left in the output array. Five numbers are turned
    // down before anything is added, but a bad third item is only noticed after two have been
    // stored. The result, not the array, tells whether the matrix is usable.
    const std::tuple<const char*, bool, int> cases[] = {{"[0.001 0 0 0.001 0 0]", true, 6},
                                                        {"[0.001 0 0 0.001 0]", false, 0},
                                                        {"[0.001 0 /x 0.001 0 0]", false, 2}};
    for (const auto& [matrix, ok, count] : cases)
    {
        CWrapped<CType3FontObjectImpl> f(std::string("<</FontMatrix ") + matrix + ">>");
        Orv::CArray<float> numbers;
        EXPECT_EQ(f.Item().GetFontMatrix(numbers), ok) << matrix;
        EXPECT_EQ(numbers.GetSize(), count) << matrix;
    }
    // Every key of a valid Type 3 font is known.
    CWrapped<CType3FontObjectImpl> f(
        "<</Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] "
        "/CharProcs <<>> /Encoding <<>> /FirstChar 0 /LastChar 0 /Widths [1] "
        "/Resources <<>>>>");
    EXPECT_EQ(f.Reports(f.Item()), "");
    Orv::CArray<float> nonEmpty;
    nonEmpty.Add(1);
    // The array must come in empty; one that already holds an item is an error of the caller.
    ORV_EXPECT_INTERNAL_ERROR(f.Item().GetFontMatrix(nonEmpty));
}

} // namespace
