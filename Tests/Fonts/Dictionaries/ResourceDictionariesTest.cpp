/*
 * Checks the wrappers for resource dictionaries: fonts, graphics states and colour spaces, and the
 * resources dictionary that hands them out. The tests mix direct values, references, dangling
 * references and malformed entries, because the getters must tell these apart while the creating
 * calls may turn a direct value into an object. At shows which form an entry has: a reference
 * prints with an R, a direct dictionary prints its content.
 */
#include "FontsTesting.h"

#include "IFontsDict.h"
#include "PdfObject.h"
#include "FontsDictImpl.h"
#include "SimpleFontObjectImpl.h"
#include "ColorSpacesDictImpl.h"
#include "ExtGStateImpl.h"
#include "ResourcesDictImpl.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace DictionariesTesting;
using FontsTesting::At;

namespace
{

using CFonts = CWrapped<CFontsDictImpl>;

TEST(FontsDict, FontsByTheirSubtype)
{
    // F1 is a direct font, F2 an indirect one, F3 lacks a subtype and F4 refers to an undefined
    // object.
    CFonts f("<</F1 <</Type /Font /Subtype /Type1 /BaseFont /Helvetica>> /F2 2 0 R /F3 <</Type /Font>> /F4 9 "
             "0 R>>",
             "2 0 obj <</Type /Font /Subtype /Type0>> endobj\n");
    IFontObject* direct = f.Item().GetFont("F1");
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->GetType(), 0);
    // A direct font has a wrapper but no object of its own, so only GetFont finds it.
    EXPECT_EQ(f.Item().GetFontObject("F1"), nullptr);
    IFontObject* composite = f.Item().GetFont("F2");
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(composite->GetType(), 4);
    EXPECT_EQ(f.Item().GetFontObject("F2")->GetRefNumber(), 2);
    EXPECT_EQ(f.Item().GetFont("F3"), nullptr);
    EXPECT_EQ(f.Item().GetFont("F4"), nullptr);
    // GetFont does not recognise F3 as a font, and DeleteFont then leaves the entry in place.
    f.Item().DeleteFont("F3");
    EXPECT_EQ(At(f, "F3"), "<</Type /Font>>");
    int count = 0;
    // The positions run over keys, not usable fonts, so F3 and F4 count although GetFont returns
    // null for them.
    for (int p = f.Item().GetFirstPosition(); p != -1; p = f.Item().GetNextPosition(p))
        ++count;
    EXPECT_EQ(count, f.Item().GetFontsCount());
    EXPECT_EQ(count, 4);

    // F1 is of type 0, so asking for type 2 replaces it with a new indirect font. Asking again
    // finds the type already right and returns the same wrapper.
    IFontObject* replaced = f.Item().GetOrCreateFont("F1", static_cast<TFontObjectType>(2));
    EXPECT_EQ(replaced->GetType(), 2);
    EXPECT_NE(At(f, "F1").find("R"), std::string::npos);
    EXPECT_EQ(f.Item().GetOrCreateFont("F1", static_cast<TFontObjectType>(2)), replaced);
    // A type value that no font class has gives null.
    EXPECT_EQ(f.Item().GetOrCreateFont("F5", static_cast<TFontObjectType>(9)), nullptr);
}

TEST(FontsDict, AddFontRefersToTheFontsOwnObject)
{
    CFonts f("<<>>", "2 0 obj <</Type /Font /Subtype /TrueType /BaseFont /Arial>> endobj\n"
                     "3 0 obj <</Other <</Type /Font /Subtype /Type1 /BaseFont /Direct>>>> endobj\n");
    // The wrapper stands for object 2, so the entry has to become a reference to it and not a
    // copy.
    IFontObject* indirect = f.Object<CTrueTypeFontObjectImpl>(2);
    f.Item().AddFont("F1", indirect);
    EXPECT_EQ(At(f, "F1"), "2,0R");
    // This font lies directly under /Other in object 3 and has no number to refer to. AddFont
    // still has to give F2 an object, and the base font name shows that the content came with it.
    auto& direct =
        f.Item().GetTypifiedDict<CType1FontObjectImpl>(f.Dict(3)->GetValue("Other")->AsDict(), false);
    f.Item().AddFont("F2", &direct);
    ASSERT_NE(f.Item().GetFontObject("F2"), nullptr);
    EXPECT_EQ(f.Item().GetFont("F2")->AsSimpleFontObject()->GetBaseFont(), Orv::CString("Direct"));
    ORV_EXPECT_INTERNAL_ERROR(f.Item().AddFont("F3", nullptr));
}

TEST(Resources, SubDictionariesAreHandedOut)
{
    CWrapped<CResourcesDictImpl> f(
        "<</Font 2 0 R /ExtGState <</GS0 <</CA 0.5 /ca 1 /BM /Multiply>> /GS1 <<>> "
        "/GS2 <</BM [/Multiply /Normal] /CA /x>>>>>>",
        "2 0 obj <</F1 <</Subtype /Type1>>>> endobj\n");
    IFontsDict* fonts = f.Item().GetFonts();
    ASSERT_NE(fonts, nullptr);
    EXPECT_NE(fonts->GetFont("F1"), nullptr);
    // The fonts are already in object 2, so the request for an object changes nothing and returns
    // the same wrapper.
    EXPECT_EQ(f.Item().GetOrCreateFonts(true), fonts);
    // The plain getter adds nothing to the dictionary. The creating one puts in an empty direct
    // dictionary.
    EXPECT_EQ(f.Item().GetColorSpaces(), nullptr);
    EXPECT_NE(f.Item().GetOrCreateColorSpaces(), nullptr);
    EXPECT_EQ(At(f, "ColorSpace"), "<<>>");

    IPdfTypifiedDictDict<IExtGState>* states = f.Item().GetExtGState();
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(states->GetKeysCount(), 3);
    IExtGState* gs0 = states->GetValue("GS0");
    EXPECT_FLOAT_EQ(gs0->GetCA(), 0.5f);
    EXPECT_FLOAT_EQ(gs0->Getca(), 1.0f);
    EXPECT_EQ(gs0->GetBM(), 2);
    // Absent and malformed alphas are opaque.
    EXPECT_FLOAT_EQ(states->GetValue("GS1")->GetCA(), 1.0f);
    EXPECT_FLOAT_EQ(states->GetValue("GS2")->GetCA(), 1.0f);
    // An array of blend modes reads as -1 even though its first name alone, as in GS0, would read
    // as 2.
    EXPECT_EQ(states->GetValue("GS2")->GetBM(), -1);
    IExtGState* created = states->GetOrCreateValue("GS3");
    EXPECT_EQ(states->GetValue("GS3"), created);
    EXPECT_EQ(states->GetKeysCount(), 4);
    created->SetAIS(true);
    EXPECT_TRUE(created->GetAIS());

    // Direct fonts move into an object when asked for one.
    CWrapped<CResourcesDictImpl> direct("<</Font <</F1 <</Subtype /Type1>>>>>>");
    IFontsDict* object = direct.Item().GetOrCreateFonts(true);
    EXPECT_NE(At(direct, "Font").find("R"), std::string::npos);
    EXPECT_NE(object->GetFont("F1"), nullptr);
}

TEST(ColorSpaces, FamiliesOfEntries)
{
    CWrapped<CColorSpacesDictImpl> f(
        "<</CS0 [/ICCBased 2 0 R] /CS1 /DeviceRGB /CS2 [/Indexed /DeviceRGB 255 <00>] "
        "/CS3 [] /CS4 [(x)] /CS5 9 0 R /CS6 /Foo /CS7 3 0 R>>",
        "2 0 obj <<>> stream\nx\nendstream endobj\n3 0 obj [/CalRGB <<>>] endobj\n");
    // The family comes from a name or from the first item of an array, also through a reference as
    // in CS7. An empty array, an array that starts with a string, a dangling reference, an unknown
    // name and the missing key CS9 all give -1.
    const std::pair<const char*, int> cases[] = {{"CS0", 6},  {"CS1", 1},  {"CS2", 7},
                                                 {"CS3", -1}, {"CS4", -1}, {"CS5", -1},
                                                 {"CS6", -1}, {"CS7", 4},  {"CS9", -1}};
    for (const auto& [name, type] : cases)
        EXPECT_EQ(f.Item().GetColorSpaceType(name), type) << name;
    // The whole value is replaced under its existing key, so the count below is still 8.
    f.Item().SetColorSpaceType("CS3", csDeviceCMYK);
    EXPECT_EQ(At(f, "CS3"), "/DeviceCMYK");
    EXPECT_EQ(f.Item().GetColorSpacesCount(), 8);
}

} // namespace
