#include "ContentDescription.h"
#include "IContent.h"

#include "Orv/Registry.h"

#include <gtest/gtest.h>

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
        {"0.5 g 1 0 0 RG 0.3 G", "0.5000 g 1 0 0 RG 0.3000 G "},
        {"1.5 g -1 0 2 rg", "1 g 0 0 1 rg "},
        {"0 0 0 1 k 0.1 0.2 0.3 0.4 K", "0 0 0 1 k 0.1000 0.2000 0.3000 0.4000 K "},
        {"2.6 Tr 4 Tr 9 Tr", "3 Tr 4 Tr 9 Tr "},
        {"/GS1 gs", "/GS1 gs "},
        {"0.3 g 0 0 m 10 10 l S", "0.3000 g 0 0 m 10 10 l S "},
        {"0 0 m 10 10 l 1 0 0 rg S", "0 0 m 10 10 l  1 0 0 rg S "},
        {"q Q", "q Q "},
        {"(x) Tf", "(x) Tf "},
        {"1 2 3 w", "1 2 3 w "},
        {"sc", "sc "},
        {"/P0 scn 0.2 0.4 /P0 scn", " /P0 scn 0.2000 0.4000  /P0 scn "},
        {"/P <</MCID 3>> BDC EMC", "/P <</MCID 3>> BDC EMC "},
        {"0 0 m 10 10 l", "0 0 m 10 10 l  "},
        {"ET", ""},
        {"0.0625 0 d0 /Tag MP /Tag <</A [1 (x)]>> DP BX 1 2 newop EX",
         "0.0625 0 d0 /Tag MP /Tag <</A [1 (x)]>> DP BX 1 2 newop EX "},
        {"/F#201 12 Tf /Im#281#29 Do", "/F#201 12 Tf/Im#281#29 Do "},
        {"[(a)] TJ (b) Tj 5 5 Td", "[(a)] TJ (b) Tj 5 5 Td "},
        {"/CS0 cs 0.1 0.2 sc /CS1 CS", "/CS0 cs 0.1000 0.2000 sc/CS1 CS "},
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
