/*
 * Tests single content items outside a content: the kinds and defaults they report, their
 * attribute words, colour conversion, scaling and the parts of a text string. Some items are made
 * through the class registry by name and others are constructed directly, so both ways of getting
 * an item are covered. The table of expected kinds is matched to the registered class names by
 * position, and the defaults are compared through the text describer.
 */
#include "ContentItems.h"
#include "ContentDescription.h"
#include "IContent.h"
#include "TextContentString.h"

#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;

namespace
{

// The tests dereference the result at once, so the name must belong to a registered class that
// implements I.
template <class I>
Orv::CPtr<I> create(const wchar_t* name)
{
    return Orv::DynamicPtrCast<I>(Orv::DoCreateObject(name));
}

// One row holds what a class reports at the page, text and path levels. In the table -1 is a kind
// that a class really returns, while -2 stands for a failed cast, so the two must not be mixed up.
struct CKinds
{
    int page, text, path;
};

// The kinds every registered class reports, in registration order; -2 for a level it lacks.
constexpr CKinds RegisteredKinds[] = {
    {1, 22, -2},  {2, -2, -2},  {3, -2, -2},  {-2, 16, -2}, {18, 19, -2}, {0, 0, -2},   {20, -2, -2},
    {21, -2, -2}, {-2, 13, -2}, {-2, 14, -2}, {-2, 15, -2}, {4, 1, -2},   {5, 2, -2},   {8, 5, -2},
    {6, 3, -2},   {7, 4, -2},   {9, 6, -2},   {10, 7, -2},  {11, 8, -2},  {12, 9, -2},  {13, 10, -2},
    {14, 11, -2}, {15, 12, -2}, {16, 17, -2}, {17, 18, -2}, {23, 20, -2}, {24, 21, -2}, {-2, -2, 1},
    {-2, -2, 2},  {-2, -2, 3},  {-2, -2, 4},  {-2, -2, 5},  {-2, -2, 0},  {-2, -2, 6},  {-2, -2, 7},
    {-2, -2, 8},  {-1, -1, -2}, {19, -2, -2}, {22, -2, -2},
};

} // namespace

TEST(ContentItems, EveryRegisteredClassReportsItsKindsAndStartsWithZeroWords)
{
    // This has to stop the test on failure, because the loop indexes the table up to
    // ContentClassCount. A newly registered class needs a row at the same position as its name.
    ASSERT_EQ(ContentClassCount, int(std::size(RegisteredKinds)));
    for (int i = 0; i < ContentClassCount; ++i)
    {
        SCOPED_TRACE(testing::Message() << i);
        Orv::CPtr<Orv::IObject> object = Orv::DoCreateObject(ContentClassNames[i]);
        ASSERT_NE(object, nullptr);
        auto* page = dynamic_cast<IContentItem*>(object.Get());
        auto* text = dynamic_cast<ITextContentItem*>(object.Get());
        auto* path = dynamic_cast<IPathConstructionItem*>(object.Get());
        EXPECT_EQ(page != nullptr ? int(page->GetContentItemType()) : -2, RegisteredKinds[i].page);
        EXPECT_EQ(text != nullptr ? int(text->GetTextContentItemType()) : -2, RegisteredKinds[i].text);
        EXPECT_EQ(path != nullptr ? int(path->GetPathConstructionType()) : -2, RegisteredKinds[i].path);
        // Each view is cast separately because each has its own attribute word. A static_cast of a
        // null pointer stays null, so levels the class lacks pass the check below.
        for (IBinaryAttributes* view :
             {static_cast<IBinaryAttributes*>(page), static_cast<IBinaryAttributes*>(text),
              static_cast<IBinaryAttributes*>(path)})
            EXPECT_TRUE(view == nullptr || view->GetAllAttributes() == 0u);
    }
    // An interface that other items share can exist without being a class that can be made by
    // name.
    EXPECT_FALSE(Orv::IsRegisteredClassName(L"Pagewright.IColorSpaceCommand"));
}

TEST(ContentItems, DefaultsOfItemsMadeByName)
{
    const struct
    {
        const wchar_t* name;
        const char* described;
    } cases[] = {
        {L"Pagewright.IConcatenateMatrixes", "page1(1 0 0 1 0 0) p0 t0\n"},
        {L"Pagewright.IHorzScaling", "page11(100) p0 t0\n"},
        {L"Pagewright.IColor", "page5(0 00 0 0 0) p0 t0\n"},
        {L"Pagewright.IColorSpace", "page4( 0) p0 t0\n"},
        {L"Pagewright.IOpenMarkedArtefact", "page17(0 0) p0 t0\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContentTesting::DescribePageItem(*create<IContentItem>(c.name)), c.described);
    // The matrix starts with values that differ from the expected ones, so the comparison fails if
    // the getter leaves any of them unwritten.
    CTransformationMatrix m{2, 2, 2, 2, 2, 2};
    create<ISetTextMatrix>(L"Pagewright.ISetTextMatrix")->GetTransformationMatrix(m);
    EXPECT_EQ(m, CTransformationMatrix{});
}

TEST(ContentItems, AttributeWordsChangeUnderTheirMaskAndEachViewHasItsOwn)
{
    CCharSpacing tc(1);
    IContentItem& page = tc;
    ITextContentItem& text = tc;
    // The first argument names the bits to clear and the second the bits to set afterwards.
    // Clearing all and setting 0x9 gives 1001 in binary; clearing bit 0 leaves 1000, and adding
    // 0x6 gives 1110, which is 0xE.
    page.ChangeAttributes(~0u, 0x9);
    page.ChangeAttributes(0x1, 0x6);
    EXPECT_EQ(page.GetAllAttributes(), 0xEu);
    page.ChangeAttributes(0, 0x10);
    EXPECT_EQ(page.GetAllAttributes(), 0x1Eu);
    // Setting a bit through the text view must leave the page word at 0x1E.
    text.ChangeAttributes(0, 0x1);
    EXPECT_EQ(page.GetAllAttributes(), 0x1Eu);
    EXPECT_EQ(text.GetAllAttributes(), 0x1u);

    CDrawExternalObject draw("Im1");
    draw.MarkAsDeleted(true);
    EXPECT_TRUE(draw.IsMarkAsDeleted());
    // The deleted mark lives in the lowest bit of the same word. With 0x4 added the word is 0x5,
    // and taking the mark off must leave 0x4.
    EXPECT_EQ(draw.GetAllAttributes() % 2, 1u);
    draw.ChangeAttributes(0, 0x4);
    draw.MarkAsDeleted(false);
    EXPECT_EQ(draw.GetAllAttributes(), 0x4u);
}

TEST(ContentItems, CmykFromAColourValueIncludingBlack)
{
    // Red is the low byte, so 0x0000FF needs full magenta and yellow. Grey goes wholly into black:
    // 0x80 is 128, and 1 - 128/255 is about 0.498. Pure black is listed because a formula that
    // divides by 1 - k would divide by zero there.
    const struct
    {
        unsigned color;
        float c, m, y, k;
    } cases[] = {
        {0x0000FF, 0, 1, 1, 0},
        {0xFFFFFF, 0, 0, 0, 0},
        {0x808080, 0, 0, 0, 1 - 128 / 255.0f},
        {0x000000, 0, 0, 0, 1},
    };
    for (const auto& c : cases)
    {
        CCmykColor cmyk;
        cmyk.SetColor(c.color);
        EXPECT_FLOAT_EQ(cmyk.GetCyan(), c.c);
        EXPECT_FLOAT_EQ(cmyk.GetMagneta(), c.m);
        EXPECT_FLOAT_EQ(cmyk.GetYellow(), c.y);
        EXPECT_FLOAT_EQ(cmyk.GetBlack(), c.k);
    }
}

TEST(ContentItems, ColourKeepsItsComponentsClampedAndTheirNearestByteValue)
{
    CColor color;
    // Components are limited to 0..1 but otherwise kept as given, so red stays 0.3 and does not
    // become 77/255. The packed value rounds to nearest: 0.3 * 255 is 76.5, which gives 77.
    color.SetComponents(0.3f, 1.5f, -2);
    float r, g, b;
    color.GetComponents(r, g, b);
    EXPECT_FLOAT_EQ(r, 0.3f);
    EXPECT_EQ(g, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(color.GetColor(), 77u | 255u << 8);
    color.SetComponents(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(color.GetColor(), 0x808080u);
    // The top byte is kept in the packed value although the components come from the lower three.
    color.SetColor(0xFF000080u);
    EXPECT_EQ(color.GetColor(), 0xFF000080u);
    color.GetComponents(r, g, b);
    EXPECT_FLOAT_EQ(r, 128 / 255.0f);
}

TEST(ContentItems, ScalesOfTenThousandAndMoreAreKept)
{
    for (float scale : {9999.5f, -9999.5f, 10000.0f, -10000.0f, 1e6f})
        EXPECT_EQ(CHorzScaling(scale).GetScale(), scale);
}

TEST(ContentItems, StringPartsCollectUntilAnAdjustmentAndAdjustmentsAddUp)
{
    CTextContentString s;
    const Orv::CArray<unsigned char> a = ContentTesting::Bytes("ab"), c = ContentTesting::Bytes("c");
    // With no part yet, adjustments add up in the leading space: -100 and -50 make -150.
    s.AddAdditionalSpace(-100);
    s.AddAdditionalSpace(-50);
    EXPECT_EQ(s.GetFirstAdditionalSpace(), -150);
    // Nothing separates these two pieces, so they merge into one part, "abc". The adjustments
    // after it sum to -300, and that makes the next piece start a new part.
    s.AddStringPart(a, false);
    s.AddStringPart(c, false);
    EXPECT_EQ(s.GetPartsCount(), 1);
    s.AddAdditionalSpace(-250);
    s.AddAdditionalSpace(-50);
    EXPECT_EQ(s.GetPartAditionalSpace(0), -300);
    s.AddStringPart(c, false);
    EXPECT_EQ(s.GetPartsCount(), 2);
    // An index equal to the count is allowed. The last part, "c", has no adjustment after it yet,
    // so "ab" joins it as "cab" and the count stays at 2.
    s.InsertStringPart(2, a, 7, false);
    ASSERT_EQ(s.GetPartsCount(), 2);
    Orv::CArray<unsigned char> bytes;
    s.GetPartText(1, bytes);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "cab");
    EXPECT_EQ(s.GetPartAditionalSpace(1), 7);

    // The adjustment of 7 makes this a third part. Moving from index 1 then leaves one part here
    // and hands two to the other string, so index 1 is out of range afterwards.
    s.AddStringPart(c, true);
    CTextContentString other;
    s.MoveRight(&other, 1);
    EXPECT_EQ(s.GetPartsCount(), 1);
    EXPECT_EQ(other.GetPartsCount(), 2);
    ORV_EXPECT_INTERNAL_ERROR(s.GetPartText(1, bytes));
    ORV_EXPECT_INTERNAL_ERROR(s.InsertStringPart(3, a, 0, false));
}
