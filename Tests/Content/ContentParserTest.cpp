#include "ContentDescription.h"
#include "IContent.h"

#include "Orv/Registry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <vector>

using namespace Pagewright;

using ContentTesting::Parsed;
using ContentTesting::Written;

TEST(ContentParser, OperatorsBecomeItemsAndEverythingElseIsKeptAsRead)
{
    const struct
    {
        const char* data;
        const char* written;
    } cases[] = {
        {"1 0 0 1 10 20 cm", "1 0 0 1 10 20 cm "},
        {"0.5 g 1 0 0 RG 0.3 G", "0.5 g 1 0 0 RG 0.3 G "},
        {"1.5 g -1 0 2 rg", "1.5 g -1 0 2 rg "},
        {"0 0 0 1 k 0.1 0.2 0.3 0.4 K", "0 0 0 1 k 0.1 0.2 0.3 0.4 K "},
        {"2.6 Tr 4 Tr 9 Tr", "3 Tr 4 Tr 9 Tr "},
        {"/GS1 gs", "/GS1 gs "},
        {"0.3 g 0 0 m 10 10 l S", "0.3 g 0 0 m 10 10 l S "},
        {"0 0 m 10 10 l 1 0 0 rg S", "0 0 m 10 10 l  1 0 0 rg S "},
        {"q Q", "q Q "},
        {"(x) Tf", "(x) Tf "},
        {"1 2 3 w", "1 2 3 w "},
        {"sc", "sc "},
        {"/P0 scn 0.2 0.4 /P0 scn", " /P0 scn 0.2 0.4  /P0 scn "},
        {"/P <</MCID 3>> BDC EMC", "/P <</MCID 3>> BDC EMC "},
        {"0 0 m 10 10 l", "0 0 m 10 10 l  "},
        {"ET", ""},
        {"0.0625 0 d0 /Tag MP /Tag <</A [1 (x)]>> DP BX 1 2 newop EX",
         "0.0625 0 d0 /Tag MP /Tag <</A [1 (x)]>> DP BX 1 2 newop EX "},
        {"/F#201 12 Tf /Im#281#29 Do", "/F#201 12 Tf/Im#281#29 Do "},
        {"[(a)] TJ (b) Tj 5 5 Td", "[(a)] TJ (b) Tj 5 5 Td "},
        {"/CS0 cs 0.1 0.2 sc /CS1 CS", "/CS0 cs 0.1 0.2 sc/CS1 CS "},
        {"BT /F1 12 Tf 72 712 Td (Hello) Tj ET", "BT/F1 12 Tf 72 712 Td(Hello)Tj ET "},
        {"BT /F1 1 Tf BT (a) Tj ET (b) Tj", "BT/F1 1 Tf 1 0 0 1 0 0 Tm(a)Tj ET (b) Tj "},
        {"BT (a) ' 1 2 (b) \" ET", "BT T*(a)Tj 1 Tw 2 Tc T*(b)Tj ET "},
        {"BT (a) Tj /F1 Tj ET", "BT(a)Tj /F1 Tj ET "},
        {"BT [-100 -50 (a) 20 (b)] TJ [(c) /x] TJ ET", "BT[-150(a)20(b)]TJ [(c) /x] TJ ET "},
        {"BT 1 0 0 1 5 5 Tm T* 3 Ts 2 TL 0 -2 TD q ET", "BT 1 0 0 1 5 5 Tm T* 3 Ts 2 TL 0 -2 TD q ET "},
        {"BI /W 1 /H 1 ID \x01 EI Q", "BI /W 1 /H 1 ID \x01 EI Q "},
        {"BI /W 1 ID abc", "BI /W 1 ID abc "},
        {"BI ID a", "BI ID a "},
        {"1 2", "1 2 "},
        {"% comment\nq", "q "},
        {"BT (a", "BT (a ET "},
        {"q BT ET Q BT [-4190.108] TJ ET", "q Q BT[-4190.108]TJ ET "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.data);
        Orv::CPtr<IContent> content = Parsed(c.data);
        EXPECT_TRUE(content->CheckMatchingEntities());
        EXPECT_EQ(Written(*content), c.written);
    }
}

TEST(ContentParser, ColoursAndTextStringsHoldTheirOperands)
{
    Orv::CPtr<IContent> content = Parsed("0.5 g 1 0 0 RG BT [-100 -50 (a)] TJ ET");
    ASSERT_EQ(content->Count(), 3);
    auto* gray = dynamic_cast<const IColor*>(content->Item(0));
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->GetColor(), 0x808080u);
    EXPECT_FALSE(gray->IsForStroking());
    EXPECT_FALSE(gray->IsRGB());
    auto* red = dynamic_cast<const IColor*>(content->Item(1));
    EXPECT_EQ(red->GetColor(), 0xFFu);
    EXPECT_TRUE(red->IsForStroking() && red->IsRGB());
    auto* text = dynamic_cast<const ITextContent*>(content->Item(2));
    auto* string = dynamic_cast<const ITextContentString*>(text->Item(0));
    EXPECT_EQ(string->GetFirstAdditionalSpace(), -150);
    EXPECT_EQ(string->GetTextContent(), text);
}

TEST(ContentParser, ATextObjectLeftEmptyStaysInTheContentAndWritesNothing)
{
    Orv::CPtr<IContent> content = Parsed("q BT ET Q");
    ASSERT_EQ(content->Count(), 3);
    auto* text = dynamic_cast<const ITextContent*>(content->Item(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Count(), 0);
    EXPECT_EQ(Written(*content), "q Q ");
    EXPECT_EQ(Written(*content, ContentModeLines), "q\nQ\n");
    // Alone it leaves nothing, not a separator that would not parse back to it.
    EXPECT_EQ(Written(*Parsed("BT ET\n")), "");
    EXPECT_EQ(Written(*Parsed("BT ET"), ContentModeLines), "");
}

TEST(ContentParser, WrittenContentParsesToTheSameItems)
{
    const std::string data = "q 0.12345 0 0 0.5 10.25 20 cm /F1 9.5 Tf 0.2 0.3 0.4 rg 1 0 0 1 0 0 cm "
                             "BT 0 Tr 1 0 0 1 5 5 Tm [(A) -33.3 (B)] TJ T* (C) ' ET 0 0 10 10 re W n "
                             "1 2 m 3 4 5 6 7 8 c 1 2 3 4 v 5 6 7 8 y h B* /X0 Do /GS0 gs Q";
    Orv::CPtr<IContent> first = Parsed(data);
    const std::string written = Written(*first);
    Orv::CPtr<IContent> second = Parsed(written);
    EXPECT_EQ(Written(*second), written);
    EXPECT_EQ(ContentTesting::Describe(*second), ContentTesting::Describe(*Parsed(written)));
}

TEST(ContentParser, DeepNestingAndHugeOperandStacksEndWithoutHarm)
{
    const std::string deep(100000, '[');
    EXPECT_EQ(Parsed(deep + " q")->Count(), 1);
    std::string many;
    for (int i = 0; i < 100000; ++i)
        many += "1 ";
    EXPECT_EQ(Parsed(many + "w")->Count(), 1);
}

TEST(ContentParser, NumbersReadAndNotChangedAreWrittenWithTheirDigits)
{
    const struct
    {
        const char* data;
        const char* written;
    } cases[] = {
        {"BT /F1 17.9328 Tf ET", "BT/F1 17.9328 Tf ET "},
        {"0.0123456 0 0 0.0123456 0 0 cm", "0.0123456 0 0 0.0123456 0 0 cm "},
        {"16777217 0 0 1 -16777217 0 cm", "16777217 0 0 1 -16777217 0 cm "},
        {"BT 16777217 0.000001 Td 1.00000001 0 0 1 0 0 Tm 2 0 0 2 0 0 cm ET",
         "BT 16777217 0.000001 Td 1.00000001 0 0 1 0 0 Tm 2 0 0 2 0 0 cm ET "},
        {"0.123456 1.0000001 m 3.14159265 2 l 1 2 3 4 5 6.0000001 c 0.1 0.2 0.3 0.4 v 9 8 7.77777 6 y "
         "0.5 0.25 100.125 50.0625 re S",
         "0.123456 1.0000001 m 3.14159265 2 l 1 2 3 4 5 6.0000001 c 0.1 0.2 0.3 0.4 v 9 8 7.77777 6 y "
         "0.5 0.25 100.125 50.0625 re S "},
        {"0.123456 0.5 0.25 rg 0.9999 G 1.5 g", "0.123456 0.5 0.25 rg 0.9999 G 1.5 g "},
        {"0.1 0.2 0.3 0.45678 k /CS0 cs 0.12345 0.5 sc 0.123456 /P0 scn",
         "0.1 0.2 0.3 0.45678 k/CS0 cs 0.12345 0.5 sc 0.123456  /P0 scn "},
        {"BT 0.015 Tc 0.0255 Tw 101.5 Tz 12.123 TL 0.3333 Ts 0.72345 w ET",
         "BT 0.015 Tc 0.0255 Tw 101.5 Tz 12.123 TL 0.3333 Ts 0.72345 w ET "},
        {"BT [(a) -33.33333 (b) 0.5] TJ [-0.001 (c)] TJ [0.0 (d) 0] TJ ET",
         "BT[(a)-33.33333(b)0.5]TJ[-0.001(c)]TJ(d)Tj ET "},
        {"BT 1.25 2.125 (b) \" ET", "BT 1.25 Tw 2.125 Tc T*(b)Tj ET "},
        {"+5 .5 m -.5 5. l S", "+5 .5 m -.5 5. l S "},
        // Two numbers that add up into one adjustment are the sum, formatted.
        {"BT [(a) 0.11111 0.22222 (b)] TJ ET", "BT[(a)0.3333(b)]TJ ET "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.data);
        Orv::CPtr<IContent> content = Parsed(c.data);
        EXPECT_EQ(Written(*content), c.written);
        EXPECT_EQ(Written(*Parsed(c.written)), c.written);
    }
}

TEST(ContentParser, ChangedItemsGetThePrecisionOfTheirKind)
{
    Orv::CPtr<IContent> content = Parsed(
        "0.0123456 0 0 0.0123456 0 0 cm 0.123456 1.5 m 0.725 w BT /F1 17.9328 Tf [(a) -33.33333 (b)] TJ ET");
    ASSERT_EQ(content->Count(), 4);
    dynamic_cast<IConcatenateMatrixes*>(content->Item(0))
        ->SetAdditionalMatrix({0.0123456f, 0, 0, 0.0123456f, 0, 0});
    auto* path = dynamic_cast<IPathConstruction*>(content->Item(1));
    dynamic_cast<IPathCurrentPoint*>(path->Item(0))->SetCurrentPoint(0.123456f, 1.5f);
    auto* text = dynamic_cast<ITextContent*>(content->Item(3));
    dynamic_cast<IFont*>(text->Item(0))->SetSize(17.9328f);
    dynamic_cast<ITextContentString*>(text->Item(1))->SetPartAdditionalSpace(0, -33.33333f);
    // The line width is left as read; the others are values the library gives.
    EXPECT_EQ(Written(*content),
              "0.01235 0 0 0.01235 0 0 cm 0.12346 1.5000 m  0.725 w BT/F1 17.93 Tf[(a)-33.333(b)]TJ ET ");
}

namespace
{

// The first item of a stream, or the item at index inside its first text or path object.
template <class I>
I* itemOf(IContent& content, int index = -1)
{
    IContentItem* item = content.Item(0);
    if (index < 0)
        return dynamic_cast<I*>(item);
    if (auto* text = dynamic_cast<ITextContent*>(item))
        return dynamic_cast<I*>(text->Item(index));
    return dynamic_cast<I*>(dynamic_cast<IPathConstruction*>(item)->Item(index));
}

// A number written with a leading zero, as only a stream gives it.
bool hasLeadingZero(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i)
    {
        const bool starts =
            i == 0 || !(std::isdigit(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '.');
        if (starts && text[i] == '0' && std::isdigit(static_cast<unsigned char>(text[i + 1])))
            return true;
    }
    return false;
}

} // namespace

// Every setter of an item that keeps its numbers as read forgets them, even when it sets the values read:
// the item is then written as the library formats its kind. The numbers are read with digits the writer
// never gives (leading zeros), so a setter that kept them shows.
TEST(ContentParser, EverySetterForgetsTheNumbersAsRead)
{
    using TSetter = void (*)(IContent&);
    const struct
    {
        const char* data;
        TSetter set;
        const char* written;
    } cases[] = {
        {"03.25 w", [](IContent& c) { itemOf<ILineWidth>(c)->SetLineWidth(3.25f); }, "3.250 w "},
        {"01 0 0 01 0 0 cm",
         [](IContent& c) {
             itemOf<IConcatenateMatrixes>(c)->SetAdditionalMatrix({1, 0, 0, 1, 0, 0});
         },
         "1 0 0 1 0 0 cm "},
        {"BT 01 0 0 01 0 0 Tm ET",
         [](IContent& c) {
             itemOf<ISetTextMatrix>(c, 0)->SetTransformationMatrix({1, 0, 0, 1, 0, 0});
         },
         "BT 1 0 0 1 0 0 Tm ET "},
        {"BT 03.25 04.75 Td ET",
         [](IContent& c) { itemOf<IChangeTextMatrix>(c, 0)->SetTransformDirection(3.25f, 4.75f); },
         "BT 3.2500 4.7500 Td ET "},
        {"BT 03.25 04.75 TD ET",
         [](IContent& c) { itemOf<IChangeTextMatrix>(c, 0)->SetTransformDirection(3.25f, 4.75f); },
         "BT 3.2500 4.7500 TD ET "},
        {"BT /F1 09.5 Tf ET", [](IContent& c) { itemOf<IFont>(c, 0)->SetSize(9.5f); }, "BT/F1 9.500 Tf ET "},
        {"01 0 0 rg", [](IContent& c) { itemOf<IColor>(c)->SetColor(0x0000FF); }, "1 0 0 rg "},
        {"01 0 0 rg", [](IContent& c) { itemOf<IColor>(c)->SetComponents(1, 0, 0); }, "1 0 0 rg "},
        {"01 0 0 RG", [](IContent& c) { itemOf<IColor>(c)->SetIsRGB(true); }, "1 0 0 RG "},
        {"00.5 g", [](IContent& c) { itemOf<IColor>(c)->SetIsRGB(false); }, "0.5000 g "},
        {"01 0 0 0 k", [](IContent& c) { itemOf<ICmykColor>(c)->SetColor(1, 0, 0, 0); }, "1 0 0 0 k "},
        {"01 0 0 0 K", [](IContent& c) { itemOf<ICmykColor>(c)->SetColor(0x00FFFFFFu); }, "0 0 0 0 K "},
        {"03.25 04.75 m S",
         [](IContent& c) { itemOf<IPathCurrentPoint>(c, 0)->SetCurrentPoint(3.25f, 4.75f); },
         "3.2500 4.7500 m S "},
        {"0 0 m 03.25 04.75 l S",
         [](IContent& c) { itemOf<IPathLineTo>(c, 1)->SetFinishPoint(3.25f, 4.75f); },
         "0 0 m 3.2500 4.7500 l S "},
        {"01 02 03 04 re S", [](IContent& c) { itemOf<IRectanglePath>(c, 0)->SetRect(1, 2, 3, 4); },
         "1 2 3 4 re S "},
        {"0 0 m 01 02 03 04 05 06 c S",
         [](IContent& c) {
             itemOf<IPathCubicBezierC>(c, 1)->SetPoint1({1, 2});
         },
         "0 0 m 1 2 3 4 5 6 c S "},
        {"0 0 m 01 02 03 04 05 06 c S",
         [](IContent& c) {
             itemOf<IPathCubicBezierC>(c, 1)->SetPoint2({3, 4});
         },
         "0 0 m 1 2 3 4 5 6 c S "},
        {"0 0 m 01 02 03 04 05 06 c S",
         [](IContent& c) {
             itemOf<IPathCubicBezierC>(c, 1)->SetPoint3({5, 6});
         },
         "0 0 m 1 2 3 4 5 6 c S "},
        {"0 0 m 01 02 03 04 v S",
         [](IContent& c) {
             itemOf<IPathCubicBezierV>(c, 1)->SetPoint2({1, 2});
         },
         "0 0 m 1 2 3 4 v S "},
        {"0 0 m 01 02 03 04 v S",
         [](IContent& c) {
             itemOf<IPathCubicBezierV>(c, 1)->SetPoint3({3, 4});
         },
         "0 0 m 1 2 3 4 v S "},
        {"0 0 m 01 02 03 04 y S",
         [](IContent& c) {
             itemOf<IPathCubicBezierY>(c, 1)->SetPoint1({1, 2});
         },
         "0 0 m 1 2 3 4 y S "},
        {"0 0 m 01 02 03 04 y S",
         [](IContent& c) {
             itemOf<IPathCubicBezierY>(c, 1)->SetPoint3({3, 4});
         },
         "0 0 m 1 2 3 4 y S "},
        {"BT [02 (a) 03 (b)] TJ ET",
         [](IContent& c) { itemOf<ITextContentString>(c, 0)->SetFirstAdditionalSpace(2); },
         "BT[2(a)3(b)]TJ ET "},
        {"BT [02 (a) 03 (b)] TJ ET",
         [](IContent& c) { itemOf<ITextContentString>(c, 0)->SetPartAdditionalSpace(0, 3); },
         "BT[2(a)3(b)]TJ ET "},
        {"BT [02 (a) 03 (b)] TJ ET",
         [](IContent& c) { itemOf<ITextContentString>(c, 0)->AddAdditionalSpace(0); }, "BT[2(a)3(b)]TJ ET "},
        {"BT [02 (a) 03 (b)] TJ ET",
         [](IContent& c)
         { itemOf<ITextContentString>(c, 0)->AddStringPart(Orv::CArray<unsigned char>(), false); },
         "BT[2(a)3(b)]TJ ET "},
        {"BT [02 (a) 03 (b)] TJ ET",
         [](IContent& c)
         {
             Orv::CArray<unsigned char> a;
             a.Add('a');
             itemOf<ITextContentString>(c, 0)->ReplaceStringPart(0, a, 3);
         },
         "BT[2(a)3(b)]TJ ET "},
        {"BT [02 (a) 03 (b)] TJ ET",
         [](IContent& c)
         {
             Orv::CArray<unsigned char> x;
             x.Add('x');
             itemOf<ITextContentString>(c, 0)->InsertStringPart(1, x, 0, true);
         },
         "BT[2(a)3(x)0(b)]TJ ET "},
        {"BT [02 (a) 03 (b)] TJ ET",
         [](IContent& c) { itemOf<ITextContentString>(c, 0)->DeleteStringPart(1); }, "BT[2(a)3]TJ ET "},
        {"BT [02 (a) 03 (b)] TJ ET",
         [](IContent& c)
         {
             auto* string = itemOf<ITextContentString>(c, 0);
             string->MoveStringPart(0, string);
         },
         "BT[2(b)0(a)3]TJ ET "},
        {"BT [02 (a) 03 (b)] TJ ET",
         [](IContent& c)
         {
             auto* string = itemOf<ITextContentString>(c, 0);
             string->MoveRight(string, 5);
         },
         "BT[2(a)3(b)]TJ ET "},
        {"BT [02 (a) 03 (b)] TJ ET", [](IContent& c) { itemOf<ITextContentString>(c, 0)->Empty(); },
         "BT ET "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.data);
        Orv::CPtr<IContent> content = Parsed(c.data);
        EXPECT_TRUE(hasLeadingZero(Written(*content))) << "read and not changed, the digits stay";
        c.set(*content);
        EXPECT_EQ(Written(*content), c.written);
    }
}

// Edge cases of the operand stack and the text-object parser where keeping every byte overrides what
// the typed pops would do: a failed or surplus operand is not dropped, an operator kept as read is one
// undefined item of its operands and operator, and a path or text object cut off by the end stays.
// (Over a bare supplier, without the bytes, the two text-form items stand instead: see
// ContentStreamParser.OverABareSupplierOperatorsKeptAsTextAreTheirTextForms.)
TEST(ContentParser, EdgeCasesWhereNothingIsDropped)
{
    const struct
    {
        const char* data;
        std::vector<int> kinds; // of the page-level items
        const char* written;
    } cases[] = {
        // The pops' own results where nothing is lost.
        {"1 0 0 1 10 20 cm", {ctConcatenateMatrixes}, "1 0 0 1 10 20 cm "},
        {"2.6 Tr 4 Tr", {ctRenderMode, ctRenderMode}, "3 Tr 4 Tr "},
        {"/P0 scn 0.2 0.4 /P0 scn", {ctColorSCN, ctColorSCN}, " /P0 scn 0.2 0.4  /P0 scn "},
        {"ET", {}, ""},
        // A render mode outside 0 to 7 would count as 0: it is kept as read.
        {"9 Tr -1 Tr", {ctUndefined, ctUndefined}, "9 Tr -1 Tr "},
        // Surplus operands would be discarded: the operator is kept as read.
        {"1 2 3 w", {ctUndefined}, "1 2 3 w "},
        // A failing pop would leave an empty operand item and the operator: one item as read.
        {"sc", {ctUndefined}, "sc "},
        {"(x) Tf", {ctUndefined}, "(x) Tf "},
        {"/GS1 gs", {ctUndefined}, "/GS1 gs "},
        {"/P <</MCID 3>> BDC", {ctUndefined}, "/P <</MCID 3>> BDC "},
        // A path that no painting operator ends would be released: it stays, unpainted.
        {"0 0 m 10 10 l", {ctPathConstruction}, "0 0 m 10 10 l  "},
        // Inside a text object: q and a TJ holding a name are kept as read there, and a BT only starts the
        // matrices again instead of ending the text object; the stream's end closes it.
        {"BT q [(c) /x] TJ BT (a) Tj ET", {ctTextContent}, "BT q [(c) /x] TJ 1 0 0 1 0 0 Tm(a)Tj ET "},
        {"BT (a", {ctTextContent}, "BT (a ET "},
        // Operands before an ET stay in the text object; stray closers are words of their own.
        {"BT 1 ET", {ctTextContent}, "BT 1 ET "},
        {"q ) > Q", {ctPushGraphicsState, ctUndefined, ctUndefined, ctPopGraphicsState}, "q ) > Q "},
        // An inline image broken off by an operator out of order is kept as read, up to that operator or
        // up to the BI that starts the next image.
        {"BI /W 1 q ID x EI", {ctUndefined, ctUndefined, ctUndefined}, "BI /W 1 q ID x EI "},
        {"BI /W 1 BI /W 2 /H 1 /CS /G /BPC 8 ID ab EI",
         {ctUndefined, ctInlineImage},
         "BI /W 1 BI /W 2 /H 1 /CS /G /BPC 8 ID ab EI "},
        // Samples too many to count: the data end where EI stands.
        {"BI /W 2147483647 /H 2147483647 /BPC 32 /CS /CMYK ID x EI",
         {ctInlineImage},
         "BI /W 2147483647 /H 2147483647 /BPC 32 /CS /CMYK ID x EI "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.data);
        Orv::CPtr<IContent> content = Parsed(c.data);
        std::vector<int> kinds;
        for (int i = 0; i < content->Count(); ++i)
            kinds.push_back(content->Item(i)->GetContentItemType());
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(Written(*content), c.written);
    }
}

// What each operator makes inside the text object: a move without and with the leading, the double
// quote as spacings, a next line and a string, TJ over an empty array and with an adjustment, cm, w and a
// colour as items of the text object, q kept as text there, and a stream that ends inside the object.
TEST(TextContentParser, OperatorsMakeTheirItemsInsideTheTextObject)
{
    const struct
    {
        const char* data;
        const char* items;
    } cases[] = {
        {"BT /F1 12 Tf 100 700 Td (a) Tj ET",
         "text10(F1 12) p0 t0\n  text15(100 700 0) t0\n  text13(0 <a> 0) t0\n"},
        {"BT 0 -14 TD ET", "text15(0 -14 1) t0\n"},
        {"BT 2 1 (a) \" ET", "text7(2) p0 t0\n  text6(1) p0 t0\n  text16() t0\n  text13(0 <a> 0) t0\n"},
        {"BT [] TJ ET", "text13(0) t0\n"},
        {"BT [(a) -250 (b)] TJ ET", "text13(0 <a> -250 <b> 0) t0\n"},
        {"BT 1 0 0 1 5 5 cm 2 w 0.5 g ET",
         "text22(1 0 0 1 5 5) p0 t0\n  text20(2) p0 t0\n  text2(8421504 00 0.5 0.5 0.5) p0 t0\n"},
        {"BT q ET", "text-1({q}) p0 t0\n"},
        {"BT (a) Tj", "text13(0 <a> 0) t0\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(ContentTesting::Describe(*Parsed(c.data)), std::string("page19(\n  ") + c.items + ") p0\n");
    }
}
