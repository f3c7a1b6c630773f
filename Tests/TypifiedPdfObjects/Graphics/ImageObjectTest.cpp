/*
 * Reads and edits an image XObject's dictionary through its typed wrapper and compares the results
 * with what the file text says. The fixture places the dictionary under test in object 1 of an
 * in-memory document, and the tests go through the wrapper's getters and setters, then look at the
 * serialised body or at a single entry. Odd file content is expected to yield -1, null or an
 * undefined mark, or else an invalid-file error, while a bad argument from the caller is expected
 * to raise an internal error.
 */
#include "../Document/DictionariesTesting.h"

#include "ImageObjectImpl.h"
#include "OptionalContentImpl.h"
#include "PdfErrors.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfValueCreator.h"

#include "Orv/Format.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;

namespace
{

// Object 1 is the image under test, with four bytes of data; more objects follow.
struct CImage
{
    // dict holds bare entries without the angle brackets. /Length 4 is appended to match the four
    // bytes of "data", so a test must not bring its own /Length; more takes whole objects,
    // numbered from 2.
    explicit CImage(const std::string& dict, const std::string& more = "", int version = PdfVersion17)
        : f("<<" + dict + " /Length 4>> stream\ndata\nendstream", more, version)
    {
    }
    CImageObjectImpl& Image() { return *f.Object<CImageObjectImpl>(1); }
    std::string Summary() { return Orv::Str(Image().DebugDump()).c_str(); }
    std::string Body(int number = 1) { return f.Body(number); }
    std::string At(const char* key)
    {
        // The entry is described as stored, without following a reference: /OC pointing at object
        // 4 gives "4,0R". An absent key gives an empty string.
        const CPdfValue* value = f.Dict()->GetValue(Orv::CString(key));
        return value != nullptr ? f.image.Describe(value) : "";
    }
    DictionariesTesting::CWrapped<CImageObjectImpl> f;
};

TEST(ImageObject, ColourSpaceFamilies)
{
    struct
    {
        const char* space;
        // Held as int because -1 marks a space for which no family is recognised.
        int family;
    } const cases[] = {
        {"/ColorSpace /DeviceRGB", csDeviceRGB},
        {"/ColorSpace [/ICCBased 2 0 R]", csICCBased},
        {"/ColorSpace [/Indexed /DeviceRGB 1 <000000FFFFFF>]", csIndexed},
        {"/ColorSpace 3 0 R", csCalGray}, // the space by reference
        {"/ColorSpace /CS0", -1},         // a resource name
        {"/ColorSpace []", -1},
        {"/ColorSpace [5 0 R]", -1},
        {"/ColorSpace 7", -1},
        {"", -1},
    };
    for (const auto& c : cases)
    {
        // Object 5 is not defined here, so [5 0 R] stands for an array whose family name cannot be
        // resolved.
        CImage f(c.space, "2 0 obj <</N 3>> endobj\n3 0 obj [/CalGray <<>>] endobj\n");
        EXPECT_EQ(int(f.Image().GetColorSpace()), c.family) << c.space;
    }
}

TEST(ImageObject, SizesAreWholeNumbers)
{
    // 100.0 has no fractional part and counts as 100, whereas 8.5 is refused instead of being
    // rounded.
    CImage f("/Width 100.0 /Height 7 /BitsPerComponent 8.5");
    EXPECT_EQ(f.Image().GetWidth(), 100);
    EXPECT_EQ(f.Image().GetHeight(), 7);
    EXPECT_EQ(f.Image().GetBitsPerComponent(), -1);
    // A string of digits is no number, and 99999999999 does not fit a 32-bit int; both read as -1,
    // like a missing size.
    CImage g("/Width (100) /Height 99999999999");
    EXPECT_EQ(g.Image().GetWidth(), -1);
    EXPECT_EQ(g.Image().GetHeight(), -1);
}

TEST(ImageObject, IndexedSpaces)
{
    // Object 9 is a profile stream with /N 4, so a base on it reads as CMYK. Object 8 is a plain
    // dictionary with /N 2, and a base on it is refused. Object 6 holds the lookup bytes as a
    // stream instead of a hex string.
    const std::string more = "9 0 obj <</N 4 /Length 0>> stream\n\nendstream endobj\n"
                             "8 0 obj <</N 2>> endobj\n"
                             "6 0 obj <</Length 2>> stream\nAB\nendstream endobj\n"
                             "5 0 obj /DeviceGray endobj\n";
    struct
    {
        const char* space;
        bool ok;
        int base, highest;
        const char* lookup;
    } const cases[] = {
        {"[/Indexed [/ICCBased 9 0 R] 15 <4142>]", true, csDeviceCMYK, 15, "AB"},
        {"[/Indexed [/ICCBased 8 0 R] 15 <4142>]", false, 0, 0, ""},
        {"[/Indexed /DeviceGray -1 <4142>]", false, 0, 0, ""},
        {"[/Indexed /DeviceGray 0 <41>]", true, csDeviceGray, 0, "A"},
        {"[/Indexed 5 0 R 1 6 0 R]", true, csDeviceGray, 1, "AB"}, // base and lookup by reference
        {"[/Indexed /DeviceRGB 1]", false, 0, 0, ""},
        {"[/Indexed /DeviceRGB 1 7]", false, 0, 0, ""},
    };
    for (const auto& c : cases)
    {
        // The lookup comes back as it stands: 16 CMYK entries would need 64 bytes, yet the two
        // bytes <4142> are accepted and returned as "AB".
        CImage f(std::string("/ColorSpace ") + c.space, more);
        TColorSpaceType base = static_cast<TColorSpaceType>(-1);
        int highest = -1;
        Orv::CArray<unsigned char> lookup;
        ASSERT_EQ(f.Image().GetColorSpaceAsIndexed(base, highest, lookup), c.ok) << c.space;
        // For a refused space only the result is checked; base, highest and lookup in the table
        // are fillers there.
        if (!c.ok)
            continue;
        EXPECT_EQ(int(base), c.base) << c.space;
        EXPECT_EQ(highest, c.highest) << c.space;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(lookup.GetData()), size_t(lookup.GetSize())),
                  c.lookup);
    }
}

TEST(ImageObject, MasksAndProfiles)
{
    // This /Mask is a colour-key array, not an image, so GetMask gives null until GetOrCreateMask
    // replaces the array with a reference to a new image object.
    CImage f("/Mask [0 0 255 255] /SMask 3 0 R /ColorSpace /DeviceRGB",
             "3 0 obj <</Type /XObject /Subtype /Image /Width 1 /Height 1>> endobj\n");
    EXPECT_EQ(f.Image().GetMask(), nullptr);
    ASSERT_NE(f.Image().GetSMask(), nullptr);
    EXPECT_EQ(f.Image().GetSMask()->GetWidth(), 1);
    IImageObject* mask = f.Image().GetOrCreateMask();
    EXPECT_NE(f.At("Mask").find("R"), std::string::npos);
    EXPECT_EQ(f.Image().GetMask(), mask);
    EXPECT_EQ(f.Body(mask->GetObjectW()->GetRefNumber()), "<</Type /XObject /Subtype /Image>>");
    // Null is refused as the caller's mistake; it is not a way to remove the entry.
    ORV_EXPECT_INTERNAL_ERROR(f.Image().SetMask(nullptr));

    EXPECT_EQ(f.Image().GetICCProfile(), nullptr);
    // Creating the profile also rewrites /ColorSpace: /DeviceRGB has three components, so the
    // profile gets /N 3 and the family becomes ICCBased.
    IICCProfileObject* profile = f.Image().GetOrCreateICCProfile();
    EXPECT_EQ(profile->GetN(), 3); // the components of the device space it replaces
    EXPECT_EQ(f.Image().GetICCProfile(), profile);
    EXPECT_EQ(f.Image().GetColorSpace(), csICCBased);
    ORV_EXPECT_INTERNAL_ERROR(f.Image().SetICCProfile(nullptr));
}

TEST(ImageObject, BareNamesOnlyForFamiliesWithoutParameters)
{
    CImage f("/ColorSpace /DeviceGray");
    f.Image().SetColorSpace(csDeviceCMYK);
    EXPECT_EQ(f.At("ColorSpace"), "/DeviceCMYK");
    // Each of these families needs an array with parameters, so a bare name would be an invalid
    // colour space. The check after the loop shows that a refused call leaves the earlier value in
    // place.
    for (TColorSpaceType type : {csICCBased, csIndexed, csSeparation, csDeviceN, csCalGray, csCalRGB, csLab})
        ORV_EXPECT_INTERNAL_ERROR(f.Image().SetColorSpace(type));
    EXPECT_EQ(f.At("ColorSpace"), "/DeviceCMYK");
}

TEST(ImageObject, DecodeItemsMustBeNumbers)
{
    // A null item reads as 0 and keeps its place, so the items after it do not shift; a name in
    // the array fails the whole read.
    CImage f("/Decode [1 0 null 0.5]");
    Orv::CArray<float> decode;
    f.Image().GetDecode(decode);
    ASSERT_EQ(decode.GetSize(), 4);
    EXPECT_EQ(decode[0], 1.0f);
    EXPECT_EQ(decode[2], 0.0f);
    EXPECT_EQ(decode[3], 0.5f);
    CImage g("/Decode [1 /Zero]");
    ORV_EXPECT_CHECK(g.Image().GetDecode(decode), ERR_PAGEWRIGHT_INVALID_FILE);
}

TEST(ImageObject, Summaries)
{
    // The summary is positional and an absent entry still leaves its semicolon: /Mask is the
    // seventh field, /SMask the eleventh, /OC the fourteenth. A colour-key /Mask shows as true
    // too, an unknown filter or space as "undefined", and /Alternates 5 leaves its field empty
    // because it is no array.
    struct
    {
        const char* dict;
        const char* summary;
    } const cases[] = {
        {"/Filter /FlateDecode /ColorSpace /DeviceRGB /BitsPerComponent 8 /Intent /Perceptual /SMask 3 0 R",
         "normal; Fl;DeviceRGB;8;Perceptual;;;;;;true;;;;;;;"},
        {"/ColorSpace [/Indexed /DeviceRGB 255 <000000>] /BitsPerComponent 8 /Mask [0 0 255 255]",
         "normal;;Indexed+DeviceRGB;8;;;true;;;;;;;;;;;"},
        {"/Type /XObject /Subtype /Image", "normal;;undefined;;;;;;;;;;;;;;;"},
        {"/Filter [/A85 /Foo /DCT] /ColorSpace /CS0 /Decode [1 0] /Interpolate true /Alternates 5 /OC 4 0 R",
         "normal; A85 undefined DCTDecode;undefined;;;;;[ 1 0];true;;;;;true;;;;"},
    };
    for (const auto& c : cases)
    {
        CImage f(c.dict, "3 0 obj <<>> endobj\n4 0 obj <<>> endobj\n");
        EXPECT_EQ(f.Summary(), c.summary) << c.dict;
    }
}

TEST(ImageObject, ResetAndFill)
{
    CImage f("/Type /XObject /Subtype /Image /Width 5 /Filter /FlateDecode");
    // Reset drops even /Length from the dictionary, but the object must stay a stream.
    f.Image().Reset();
    EXPECT_EQ(f.Body(), "<</Type /XObject /Subtype /Image>>");
    EXPECT_NE(f.Image().GetStream(), nullptr);

    TypedTesting::CDocumentImage image("2 0 obj 5 endobj\n");
    DictionariesTesting::CProbe probe(image.Cache());
    // Object 2 starts as the number 5, so asking for an image there has to replace the body with a
    // fresh image dictionary.
    CImageObjectImpl& made = probe.GetOrCreateTypifiedObject<CImageObjectImpl>(image.Object(2));
    EXPECT_EQ(image.Body(2), "<</Type /XObject /Subtype /Image>>");
    EXPECT_EQ(made.GetType(), 0);
}

TEST(ImageObject, ChecksNameTheObject)
{
    CImage f("/Type /XObject /Subtype /Form /Width 1 /Height 1");
    EXPECT_EQ(f.f.Reports(f.Image()), "0,3,Object: 1 0 obj");
    // In a 1.3 file both entries are too new, /SMask being from PDF 1.4 and /OC from 1.5, and each
    // gets its own report with the key and the object.
    CImage g("/Type /XObject /Subtype /Image /Width 1 /Height 1 /SMask 3 0 R /OC 3 0 R",
             "3 0 obj <<>> endobj\n", PdfVersion13);
    EXPECT_EQ(g.f.Reports(g.Image()), "1,1,SMask in Object: 1 0 obj; 1,1,OC in Object: 1 0 obj");
}

TEST(ImageObject, OptionalContentGroups)
{
    CImage f("/OC 3 0 R", "3 0 obj <</Type /OCG /Name (Layer)>> endobj\n4 0 obj <</Type /OCG>> endobj\n");
    IOptionalContentGroup* group = f.Image().GetOC();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(std::string(Orv::Str(group->GetName()).c_str()), "Layer");
    // Object 4 is wrapped as a group first, so that SetOC has an object of its own to refer to.
    IOptionalContentGroup* other = f.f.Object<COptionalContentGroupImpl>(4);
    f.Image().SetOC(other);
    EXPECT_EQ(f.At("OC"), "4,0R");
    ORV_EXPECT_INTERNAL_ERROR(f.Image().SetOC(nullptr));
}

} // namespace
