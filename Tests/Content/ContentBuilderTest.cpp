/*
 * Drives the content builder and compares the operators its content is written with. The Require
 * calls state what the next output needs; a flush or a placed glyph turns the differences from the
 * current state into operators, and each glyph moves the text position on by its advance. Expected
 * strings therefore depend on what earlier calls left behind, and separate cases start with a
 * fresh content and builder.
 */
#include "ContentDescription.h"
#include "IContent.h"
#include "PdfErrors.h"

#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using ContentTesting::Bytes;
using ContentTesting::Floats;

namespace
{

struct CBuilt
{
    Orv::CPtr<IContent> content = Orv::DynamicPtrCast<IContent>(Orv::DoCreateObject(ContentClassName));
    Orv::CPtr<IContentBuilder> builder =
        Orv::DynamicPtrCast<IContentBuilder>(Orv::DoCreateObject(ContentBuilderClassName));
    CBuilt() { builder->SetContent(content); }

    std::string Written() const { return ContentTesting::Written(*content); }
    CTransformationMatrix TextMatrix() const
    {
        CTransformationMatrix m;
        builder->GetTextMatrix(m);
        return m;
    }
};

} // namespace

// The scaling starts at 100: 101 differs by 1 and is dropped, while 101.5 is written.
TEST(ContentBuilder, OnlyChangesBeyondTheirToleranceAreWritten)
{
    const struct
    {
        const char* what;
        std::function<void(IContentBuilder&)> require;
        const char* written;
    } cases[] = {
        {"nothing", [](IContentBuilder&) {}, ""},
        {"Tc within", [](IContentBuilder& b) { b.RequireCharSpacing(0.0005f); }, ""},
        {"Tc beyond", [](IContentBuilder& b) { b.RequireCharSpacing(0.002f); }, "0.00200 Tc "},
        {"Tz within", [](IContentBuilder& b) { b.RequireScaling(101); }, ""},
        {"Tz beyond", [](IContentBuilder& b) { b.RequireScaling(101.5f); }, "101.5 Tz "},
        {"dash halves",
         [](IContentBuilder& b)
         {
             b.RequireLineDashPattern(Floats({1, 1}), 0);
             // Without this flush the second pattern would replace the first before it was
             // written, and the halves would not be compared with [1 1].
             b.FlushChanges();
             b.RequireLineDashPattern(Floats({0.5f, 0.5f}), 0);
         },
         "[1 1]0 d [0.5000 0.5000]0 d "},
        {"translation",
         [](IContentBuilder& b) {
             b.ModifyFullMatrix({1, 0, 0, 1, 10, 20});
         },
         "1 0 0 1 10 20 cm "},
        {"order",
         [](IContentBuilder& b)
         {
             // The output has an order of its own: the matrix, required last, comes out first.
             // Colour 0xFF has red in its lowest byte, hence 1 0 0 rg.
             b.RequireFont("F1", 12, false);
             b.RequireColor(0xFF, false, false);
             b.RequireColorSpace("DeviceRGB", true);
             b.RequireLineWidth(2);
             b.RequireRise(1);
             b.RequireRenderMode(TextRenderStroke);
             b.RequireFullMatrix({2, 0, 0, 2, 0, 0});
         },
         "2 0 0 2 0 0 cm/DeviceRGB CS 1 0 0 rg 2 w/F1 12 Tf 1 Tr 1 Ts "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBuilt built;
        c.require(*built.builder);
        built.builder->FlushChanges();
        built.builder->FlushChanges();
        EXPECT_EQ(built.Written(), c.written);
    }
}

TEST(ContentBuilder, TheRgbFlagAloneIsAChangeAndStateComesBackWithQ)
{
    CBuilt built;
    // Black is the initial colour already, so the RGB flag is what differs and causes the
    // operator.
    built.builder->RequireColor(0, false, true);
    built.builder->FlushChanges();
    EXPECT_EQ(built.Written(), "0 0 0 rg ");

    CBuilt saved;
    const int id = saved.builder->PushGraphicState();
    saved.builder->RequireColor(0xFF, true, true);
    saved.builder->PopGraphicState(id);
    saved.builder->FlushChanges();
    EXPECT_EQ(saved.Written(), "q Q ");
    EXPECT_EQ(saved.builder->GetContentState().strokeColor, 0u);
    ORV_EXPECT_INTERNAL_ERROR(saved.builder->PopGraphicState(id));
    ORV_EXPECT_CHECK(saved.builder->RequireFont("F1", 0, false), ERR_PAGEWRIGHT_BAD_STREAM);
}

TEST(ContentBuilder, GlyphsArePlacedWithTheCheapestOperator)
{
    CBuilt built;
    IContentBuilder& b = *built.builder;
    b.RequireFont("F1", 10, false);
    b.AddText(Bytes("A"), 500);
    EXPECT_FLOAT_EQ(built.TextMatrix().e, 5);
    b.AddText(Bytes("B"), 500);
    // B ends at 10. One unit more is 1 / 10 * 1000 = 100 thousandths of the font size, and TJ
    // subtracts its numbers, hence -100.
    b.RequireTransformMatrix(1, 0);
    b.AddText(Bytes("C"), 500);
    EXPECT_EQ(built.Written(), "/F1 10 Tf BT[(AB)-100(C)]TJ ET ");

    b.RequireLeading(14);
    b.FlushChanges();
    CTransformationMatrix line;
    b.RequireTransformMatrix({1, 0, 0, 1, 0, -14});
    b.AddText(Bytes("D"), 500);
    // A move of 12 down is not the leading of 14, so T* does not serve. TD moves and also sets the
    // leading to 12, as checked below.
    b.RequireTransformMatrix({1, 0, 0, 1, 0, -26});
    b.AddText(Bytes("E"), 500);
    b.RequireTransformMatrix({2, 0, 0, 2, 0, -26});
    b.AddText(Bytes("F"), 500);
    EXPECT_EQ(built.Written(),
              "/F1 10 Tf BT[(AB)-100(C)]TJ 14 TL T*(D)Tj 0 -12 TD(E)Tj 2 0 0 2 0 -26 Tm(F)Tj ET ");
    EXPECT_EQ(b.GetContentState().leading, 12);
    (void)line;
}

TEST(ContentBuilder, AdvancesFollowSpacingsScalingAndWritingMode)
{
    CBuilt built;
    IContentBuilder& b = *built.builder;
    b.RequireFont("F1", 10, false);
    b.RequireCharSpacing(1);
    b.RequireWordSpacing(3);
    b.RequireScaling(50);
    // The advance is (width * size / 1000 + character space) * scaling. A single-byte 32 adds the
    // word space: (2.5 + 1 + 3) * 0.5 = 3.25.
    b.AddText(Bytes("A"), 500);
    EXPECT_FLOAT_EQ(built.TextMatrix().e, (5 + 1) * 0.5f);
    b.AddText(Bytes(" "), 250);
    EXPECT_FLOAT_EQ(built.TextMatrix().e, 3 + (2.5f + 1 + 3) * 0.5f);
    // A two-byte code 32 is no word space.
    b.AddText(Bytes(std::string("\0 ", 2)), 0);
    EXPECT_FLOAT_EQ(built.TextMatrix().e, 6.25f + 0.5f);

    CBuilt vertical;
    vertical.builder->RequireFont("F2", 12, true);
    vertical.builder->AddText(Bytes("A"), 1000);
    EXPECT_FLOAT_EQ(vertical.TextMatrix().f, -12);
    EXPECT_FLOAT_EQ(vertical.TextMatrix().e, 0);
}

TEST(ContentBuilder, AfterPageLevelItemsTheNextGlyphGoesOnWhereTheTextWas)
{
    CBuilt built;
    IContentBuilder& b = *built.builder;
    b.RequireFont("F1", 10, false);
    b.RequireTransformMatrix({1, 0, 0, 1, 100, 700});
    b.AddText(Bytes("A"), 500);
    // This page-level item ends the text object. The next BT starts from the identity matrix, so
    // B's place is written in full: 100 + 5 = 105.
    b.RequireExtGState("GS1");
    b.AddText(Bytes("B"), 500);
    EXPECT_EQ(built.Written(), "/F1 10 Tf BT 100 700 TD(A)Tj ET /GS1 gs BT 105 700 TD(B)Tj ET ");
}

TEST(ContentBuilder, MarkedContentAtBothLevels)
{
    CBuilt built;
    IContentBuilder& b = *built.builder;
    const int page = b.OpenMarkedArtefact(ArtefactPagination, false, ArtefactSubtypeFooter);
    b.RequireFont("F1", 10, false);
    // A mark inside text opens BT at once, while the font waits for the glyph, so BDC stands
    // between BT and Tf.
    const int text = b.OpenMarkedSequence(TStructureElementType(19), 4, true);
    b.AddText(Bytes("A"), 500);
    b.CloseMarkedSequence(text);
    b.CloseMarkedSequence(page);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(text, -1);
    EXPECT_EQ(built.Written(),
              "/Artifact<</Type/Pagination/Subtype/Footer>>BDC BT/P<</MCID 4>>BDC/F1 10 Tf(A)Tj EMC ET EMC ");
    ORV_EXPECT_INTERNAL_ERROR(b.CloseMarkedSequence(page));
}
