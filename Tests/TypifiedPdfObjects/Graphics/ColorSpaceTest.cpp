/*
 * Reads colour spaces, ICC profiles and soft masks from dictionaries given as PDF text and checks
 * the answers of their typed views. A colour space is requested by its resource name, the family
 * name found there decides the kind of view, and the tests cast it to the interface of that family
 * to read its parameters. Views of base and alternate spaces are then reached through the first
 * view. Damaged input shows up as a null view, a default value or an output left as it was.
 */
#include "../Document/DictionariesTesting.h"

#include "ColorSpaceImpl.h"
#include "ColorSpacesDictImpl.h"
#include "ExtGStateImpl.h"
#include "GroupXObjectImpl.h"
#include "IXObjectObject.h"
#include "PdfObject.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Pagewright;
using DictionariesTesting::CWrapped;

namespace
{

// Shared targets for the references in the tests below. Numbers 12 and 14 are absent, so
// references to them lead nowhere.
const char* const objects = "5 0 obj <</WhitePoint [0.9505 1 1.089] /Gamma 2>> endobj\n"
                            "6 0 obj [/DeviceRGB] endobj\n"
                            "7 0 obj <</N 3 /Length 0>> stream\n\nendstream endobj\n"
                            "8 0 obj <</Length 3>> stream\nABC\nendstream endobj\n"
                            "9 0 obj <</FunctionType 2 /Domain [0 1] /N 1>> endobj\n";

using CSpaces = CWrapped<CColorSpacesDictImpl>;

// Device families may be given as a bare name, while a family with parameters needs an array whose
// parameters have the right type. [/CalRGB <<>>] is accepted with an empty dictionary, but
// [/CalGray /x] is refused because a name is no dictionary.
TEST(ColorSpaces, FamilyTable)
{
    struct
    {
        const char* value;
        int family; // of the view; -1 for none
    } const cases[] = {
        {"/DeviceRGB", csDeviceRGB},
        {"[/DeviceRGB]", csDeviceRGB},
        {"6 0 R", csDeviceRGB}, // by reference
        {"[/Pattern /DeviceRGB]", csPattern},
        {"[/CalGray 5 0 R]", csCalGray}, // parameters by reference
        {"[/CalRGB <<>>]", csCalRGB},
        {"[/Lab <</WhitePoint [1 1 1]>>]", csLab},
        {"[/ICCBased 7 0 R]", csICCBased},
        {"[/Indexed /DeviceRGB 0 <000000>]", csIndexed},
        {"[/Separation /Spot /DeviceCMYK 9 0 R]", csSeparation},
        {"[/DeviceN [/C /M] /DeviceCMYK 9 0 R <<>>]", csDeviceN},
        {"/Foo", -1},
        {"[]", -1},
        {"[5 /DeviceRGB]", -1},
        {"/CalGray", -1},      // a family that needs parameters, given bare
        {"[/ICCBased 5]", -1}, // malformed parameters answer nothing
        {"[/CalGray /x]", -1},
        {"[/Indexed /DeviceRGB 1]", -1},
        {"[/Separation 5 /DeviceCMYK 9 0 R]", -1},
        {"12 0 R", -1}, // leads nowhere
    };
    for (const auto& c : cases)
    {
        // Each value is pasted in as the CS entry, so names, arrays and references all take the
        // same lookup.
        CSpaces f(std::string("<</CS ") + c.value + ">>", objects);
        Orv::CPtr<IColorSpace> view = f.Item().GetColorSpace("CS");
        EXPECT_EQ(view == nullptr ? -1 : int(view->GetColorSpaceType()), c.family) << c.value;
    }
}

// Converts to a standard vector, which can be compared with a braced list in one check.
std::vector<float> numbers(const Orv::CArray<float>& a)
{
    return std::vector<float>(a.begin(), a.end());
}

// Missing or malformed parameters fall back to defaults, except the white point: it has none, so
// its getter returns false.
TEST(ColorSpaces, CalibratedDefaults)
{
    CSpaces f(
        "<</G [/CalGray 5 0 R] /R [/CalRGB <</BlackPoint 5 0 R>>] /L [/Lab <</Range [0 1 2] /BlackPoint [1 "
        "2]>>] /L2 [/Lab <</Range [-1.5 2 -3 4.4]>>]>>",
        objects);
    auto gray = Orv::DynamicPtrCast<ICalGrayColorSpace>(f.Item().GetColorSpace("G"));
    ASSERT_NE(gray, nullptr);
    Orv::CArray<float> a;
    EXPECT_TRUE(gray->GetWhitePoint(a));
    EXPECT_EQ(numbers(a), (std::vector<float>{0.9505f, 1, 1.089f}));
    EXPECT_EQ(gray->GetGamma(), 2.0f);
    // The array still holds the three white point numbers here. Getting exactly three zeros shows
    // that the getter replaces the content and does not append to it.
    gray->GetBlackPoint(a);
    EXPECT_EQ(numbers(a), (std::vector<float>{0, 0, 0}));

    auto rgb = Orv::DynamicPtrCast<ICalRgbColorSpace>(f.Item().GetColorSpace("R"));
    ASSERT_NE(rgb, nullptr);
    a.RemoveAll();
    // A marker value: a failed GetWhitePoint must leave the array as it was, so {7} is expected
    // afterwards.
    a.Add(7);
    EXPECT_FALSE(rgb->GetWhitePoint(a));
    EXPECT_EQ(numbers(a), (std::vector<float>{7}));
    rgb->GetGamma(a);
    EXPECT_EQ(numbers(a), (std::vector<float>{1, 1, 1}));
    rgb->GetMatrix(a);
    EXPECT_EQ(numbers(a), (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1}));

    // The Range has three numbers where four are needed and the BlackPoint two where three are
    // needed. Each is discarded as a whole, with no mixing of given and default numbers.
    auto lab = Orv::DynamicPtrCast<ILabColorSpace>(f.Item().GetColorSpace("L"));
    Orv::CArray<int> range;
    lab->GetRange(range);
    EXPECT_EQ(std::vector<int>(range.begin(), range.end()), (std::vector<int>{-100, 100, -100, 100}));
    lab->GetBlackPoint(a);
    EXPECT_EQ(numbers(a), (std::vector<float>{0, 0, 0}));
    // Fractions become integers: -1.5 reads as -2, so the value is not cut toward zero, and 4.4
    // reads as 4.
    Orv::DynamicPtrCast<ILabColorSpace>(f.Item().GetColorSpace("L2"))->GetRange(range);
    EXPECT_EQ(std::vector<int>(range.begin(), range.end()), (std::vector<int>{-2, 2, -3, 4}));
}

TEST(ColorSpaces, IndexedAndColorants)
{
    CSpaces f(
        "<</I [/Indexed 6 0 R 2 8 0 R] /J [/Indexed /DeviceGray 1 (AB)] /S [/Separation /Spot "
        "[/ICCBased 7 0 R] 9 0 R] /N [/DeviceN /Black /DeviceGray <</FunctionType 4>>] /X [/Indexed 14 0 R 1 "
        "(A)]>>",
        objects);
    auto indexed = Orv::DynamicPtrCast<IIndexedColorSpace>(f.Item().GetColorSpace("I"));
    ASSERT_NE(indexed, nullptr);
    IColorSpace* base = indexed->GetBase();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetColorSpaceType(), csDeviceRGB);
    // The view keeps its base, so asking again gives the same pointer.
    EXPECT_EQ(indexed->GetBase(), base);
    EXPECT_EQ(indexed->GetHival(), 2);
    Orv::CArray<unsigned char> lookup;
    // The table is returned as stored. Hival 2 over three components would call for 3 * 3 = 9
    // bytes, yet the 3 bytes of object 8 are handed over with true.
    EXPECT_TRUE(indexed->GetLookup(lookup)); // a stream
    EXPECT_EQ(lookup.GetSize(), 3);
    // A base that leads nowhere does not prevent the view itself; only GetBase answers null.
    EXPECT_EQ(Orv::DynamicPtrCast<IIndexedColorSpace>(f.Item().GetColorSpace("X"))->GetBase(), nullptr);

    auto separation = Orv::DynamicPtrCast<ISeparationColorSpace>(f.Item().GetColorSpace("S"));
    ASSERT_NE(separation, nullptr);
    EXPECT_EQ(std::string(separation->GetName().c_str()), "Spot");
    ASSERT_NE(separation->GetAlternateSpace(), nullptr);
    EXPECT_EQ(separation->GetAlternateSpace()->GetColorSpaceType(), csICCBased);
    EXPECT_EQ(separation->GetTintTransformType(), 2);
    ASSERT_NE(separation->GetTintTransform(), nullptr);
    EXPECT_EQ(separation->GetTintTransform()->GetRefNumber(), 9);

    // A single bare name is accepted in place of the array of names. The function is written in
    // place, so its type 4 can be read but there is no object to return, unlike 9 0 R above.
    auto deviceN = Orv::DynamicPtrCast<IDeviceNColorSpace>(f.Item().GetColorSpace("N"));
    ASSERT_NE(deviceN, nullptr);
    Orv::CArray<Orv::CString> names;
    deviceN->GetNames(names);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(std::string(names[0].c_str()), "Black");
    EXPECT_EQ(deviceN->GetTintTransformType(), 4);
    EXPECT_EQ(deviceN->GetTintTransform(), nullptr);
}

TEST(ColorSpaces, SpacesNamingThemselvesEnd)
{
    CSpaces f("<</I 3 0 R>>", "3 0 obj [/Indexed 3 0 R 1 (AB)] endobj\n");
    auto indexed = Orv::DynamicPtrCast<IIndexedColorSpace>(f.Item().GetColorSpace("I"));
    ASSERT_NE(indexed, nullptr);
    // Object 3 is its own base, so following GetBase could go on for ever. The cap of 100 stops
    // the loop in that case, and the check after it then fails.
    int depth = 0;
    for (IColorSpace* space = indexed.Get(); space != nullptr && depth < 100; ++depth)
    {
        auto* next = dynamic_cast<IIndexedColorSpace*>(space);
        space = next != nullptr ? next->GetBase() : nullptr;
    }
    EXPECT_LT(depth, 100);
}

TEST(ColorSpaces, ProfilesByName)
{
    CSpaces f("<</CS0 [/ICCBased 7 0 R] /CS1 /DeviceRGB>>", objects);
    IICCProfileObject* profile = f.Item().GetICCProfile("CS0");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetN(), 3);
    EXPECT_EQ(f.Item().GetICCProfile("CS1"), nullptr);
    // CS2 is absent, so the call makes an ICCBased space under that name, with 4 components for
    // CMYK. Later lookups by name find the same profile wrapper.
    IICCProfileObject* made = f.Item().GetOrCreateICCProfile("CS2", ICCColoursCMYK);
    EXPECT_EQ(made->GetN(), 4);
    EXPECT_EQ(f.Item().GetColorSpaceType("CS2"), csICCBased);
    EXPECT_EQ(f.Item().GetICCProfile("CS2"), made);
}

TEST(SoftMask, ReadsItsGroup)
{
    CWrapped<CExtGState> f("<</SMask <</S /Luminosity /G 3 0 R /BC [0] /TR /Identity>>>>",
                           "3 0 obj <</Type /XObject /Subtype /Form /Group <</S /Transparency>> /Length 0>> "
                           "stream\n\nendstream endobj\n");
    ISoftMask* mask = f.Item().GetSMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(int(mask->GetS()), 1);
    ASSERT_NE(mask->GetG(), nullptr);
    EXPECT_EQ(mask->GetG()->GetType(), 0);
    // G is one reference seen in two ways: GetGForm gives the form, object 3, and GetG the group
    // dictionary inside that form. Both routes must end at the same group wrapper.
    ASSERT_NE(mask->GetGForm(), nullptr);
    EXPECT_EQ(mask->GetGForm()->GetGroup(), mask->GetG());
    EXPECT_EQ(f.Reports(*mask), "");
    EXPECT_EQ(mask->GetMinVersion(), 0);
    mask->RemoveBC();
    EXPECT_EQ(f.image.Describe(f.Dict()->GetValue(Orv::CString("SMask"))),
              "<</S /Luminosity /G 3,0R /TR /Identity>>");

    // /None is a name and not a dictionary, so there is no mask to wrap.
    CWrapped<CExtGState> g("<</SMask /None>>");
    EXPECT_EQ(g.Item().GetSMask(), nullptr);
    // An unknown subtype reads as -1 while the mask itself still exists. Its G is an empty direct
    // dictionary, which gives neither a form nor a group.
    CWrapped<CExtGState> h("<</SMask <</S /Other /G <<>>>>>>");
    EXPECT_EQ(int(h.Item().GetSMask()->GetS()), -1);
    EXPECT_EQ(h.Item().GetSMask()->GetG(), nullptr);
    EXPECT_EQ(h.Item().GetSMask()->GetGForm(), nullptr);
}

} // namespace
