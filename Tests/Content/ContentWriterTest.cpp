/*
 * Builds page content in memory through IContent, serialises it and compares the exact bytes,
 * mostly in the compact mode and in the mode of one operator per line. Small helpers create an
 * empty content and fill it with typical items, and a table pairs each builder with its two
 * expected texts. Further tests cover items marked as deleted, values and structures the writer
 * refuses, and stream breaks. The last test drives the writer on a real page: document and content
 * are set first, then Process replaces or inserts the page's streams, and each step starts from
 * the streams the previous one left.
 */
#include "ContentDescription.h"
#include "ContentItems.h"
#include "ContentWriterImpl.h"
#include "IContent.h"
#include "IPageObject.h"
#include "IPdfObjectStream.h"
#include "IStreamObject.h"
#include "PdfErrors.h"
#include "ReaderTesting.h"
#include "StructureTypes.h"
#include "TextContentString.h"

#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Pagewright;
using ContentTesting::Bytes;
using ContentTesting::Floats;
using ContentTesting::Written;

namespace
{

Orv::CPtr<IContent> newContent()
{
    return Orv::DynamicPtrCast<IContent>(Orv::DoCreateObject(ContentClassName));
}

void rectangle(IContent& content)
{
    content.PushGraphicState();
    content.ConcatenateMatrixes({1, 0, 0, 1, 72, 720});
    // Red is the low byte, so 0x0000FF is written as 1 0 0. The second argument false selects the
    // fill operator rg.
    content.SetColor(0x0000FF, false, false);
    // No painting type is set, so the expected f is what a new path paints with.
    content.AddPathConstruction()->AddRectPath(0, 0, 100, 50);
    content.PopGraphicState(0);
}

void helloText(IContent& content)
{
    ITextContent* text = content.AddTextContent();
    text->SetFont("F1", 12);
    text->ChangeMatrix(72, 712, false);
    text->AddString()->AddStringPart(Bytes("Hello"), false);
}

// Puts one string into a text object of its own, so each call yields a separate BT and ET pair.
// first is the number before the first part and each pair's number follows its part: -50 with {A,
// -120}, {B, 0} gives [-50(A)-120(B)]TJ. The result refers to an item inside content, so it must
// not be used after that content is emptied or released.
ITextContentString& string(IContent& content, float first,
                           std::initializer_list<std::pair<const char*, float>> parts)
{
    ITextContentString* s = content.AddTextContent()->AddString();
    s->SetFirstAdditionalSpace(first);
    for (const auto& part : parts)
    {
        s->AddStringPart(Bytes(part.first), true);
        // The space belongs to the part just added, which is the last one, so the part has to be
        // added first.
        s->SetPartAdditionalSpace(s->GetPartsCount() - 1, part.second);
    }
    return *s;
}

} // namespace

TEST(ContentWriter, ExamplesByteForByteInBothModes)
{
    const struct
    {
        const char* what;
        std::function<void(IContent&)> build;
        const char* compact;
        const char* lines;
    } cases[] = {
        {"rectangle", rectangle, "q 1 0 0 1 72 720 cm 1 0 0 rg 0 0 100 50 re f Q ",
         "q\n1 0 0 1 72 720 cm\n1 0 0 rg\n0 0 100 50 re\nf\nQ\n"},
        {"text", helloText, "BT/F1 12 Tf 72 712 Td(Hello)Tj ET ",
         "BT\n/F1 12 Tf\n72 712 Td\n(Hello)Tj\nET\n"},
        {"Do after q",
         [](IContent& c)
         {
             c.PushGraphicState();
             c.DrawExternalObject("Im1");
             c.PopGraphicState(0);
         },
         "q/Im1 Do Q ", "q\n/Im1 Do\nQ\n"},
        {"gs after q",
         [](IContent& c)
         {
             c.PushGraphicState();
             // Unlike Do and Tf, gs keeps a space before its name even in compact mode: q /GS1 gs,
             // but q/Im1 Do.
             c.SetExtGState("GS1");
             c.PopGraphicState(0);
         },
         "q /GS1 gs Q ", "q\n/GS1 gs\nQ\n"},
        {"Tf after q",
         [](IContent& c)
         {
             c.PushGraphicState();
             c.SetFont("F1", 12);
             c.PopGraphicState(0);
         },
         "q/F1 12 Tf Q ", "q\n/F1 12 Tf\nQ\n"},
        {"numbers",
         [](IContent& c)
         {
             // Whole values are written bare and fractions get a digit budget of their kind.
             // Widths and font sizes have four digits, and digits before the point use them up
             // unless that is a lone zero: 0.5 becomes 0.5000 and 10.5 becomes 10.50.
             c.SetColorSC(Floats({0.5f, 1, 0, 0.7f}), false);
             // 0x80 is 128, and 128 / 255 rounds to 0.5020. Equal components collapse to the gray
             // operator G unless the third argument asks for RGB, as the next call does.
             c.SetColor(0x808080, true, false);
             c.SetColor(0x808080, true, true);
             c.SetFont("F1", 10.5f);
             c.SetLineWidth(0.5f);
             c.SetTextRise(3);
             c.SetLeading(14);
         },
         "0.5000 1 0 0.7000 sc 0.5020 G 0.5020 0.5020 0.5020 RG/F1 10.50 Tf 0.5000 w 3 Ts 14 TL ",
         "0.5000 1 0 0.7000 sc\n0.5020 G\n0.5020 0.5020 0.5020 RG\n/F1 10.50 Tf\n0.5000 w\n3 Ts\n14 TL\n"},
        {"dash and scn",
         [](IContent& c)
         {
             c.SetLineDashPattern(Floats({3, 2}), 0);
             c.SetLineDashPattern({}, 0);
             c.SetColorSCN(Floats({0.5f}), "P1", false);
             // With an empty name only the numbers stand before scn. With a name, an extra space
             // precedes it, which line mode keeps too.
             c.SetColorSCN(Floats({0.5f}), "", false);
             c.SetColorSCN({}, "P1", true);
         },
         "[3 2]0 d []0 d 0.5000  /P1 scn 0.5000 scn  /P1 SCN ",
         "[3 2]0 d\n[]0 d\n0.5000  /P1 scn\n0.5000 scn\n /P1 SCN\n"},
        {"marked content",
         [](IContent& c)
         {
             c.OpenMarkedSequence(steP, 3);
             // The subtype is written only for pagination artefacts, so the Header given here and
             // in the next call does not appear.
             c.OpenMarkedArtefact(ArtefactLayout, ArtefactSubtypeHeader);
             c.OpenMarkedArtefact(ArtefactPage, ArtefactSubtypeHeader);
             c.OpenMarkedArtefact(ArtefactPagination, ArtefactSubtypeWatermark);
             c.OpenMarkedArtefact(ArtefactPagination, TMarkedArtefaceSubtype(7));
             // Ids count up from 1 in the order of opening, so the sequences are closed from the
             // innermost outwards.
             for (int id = 5; id >= 1; --id)
                 c.CloseMarkedSequence(id);
         },
         "/P<</MCID 3>>BDC/Artifact<</Type/Layout>>BDC/Artifact<</Type/Page>>BDC"
         "/Artifact<</Type/Pagination/Subtype/Watermark>>BDC/Artifact<</Type/Pagination/Subtype/>>BDC "
         "EMC EMC EMC EMC EMC ",
         "/P<</MCID 3>>BDC\n/Artifact<</Type/Layout>>BDC\n/Artifact<</Type/Page>>BDC\n"
         "/Artifact<</Type/Pagination/Subtype/Watermark>>BDC\n/Artifact<</Type/Pagination/Subtype/>>BDC\n"
         "EMC\nEMC\nEMC\nEMC\nEMC\n"},
        {"paths",
         [](IContent& c)
         {
             IPathConstruction* lines = c.AddPathConstruction();
             lines->SetStartPathPoint(10, 10);
             lines->AddLineToPathToPoint(20, 20);
             lines->SetPathPaintingType(ppStroke);
             IPathConstruction* clip = c.AddPathConstruction();
             clip->AddRectPath(0, 0, 10, 10);
             clip->AddClippingNonzeroWindingNumberRule();
             clip->SetPathPaintingType(ppEndPath);
             IPathConstruction* curves = c.AddPathConstruction();
             curves->AddCubicBezierCPath({1, 2}, {3, 4}, {5, 6});
             curves->AddCubicBezierVPath({3, 4}, {5, 6});
             // Coordinates have five digits where widths have four: 100.25 uses all five, and
             // 0.333333 becomes 0.33333.
             curves->AddLineToPathToPoint(100.25f, 0.333333f);
             curves->AddLineToPathToPoint(612, 0);
             // A path's matrix leaves no trace in the output: there is no cm, and the coordinates
             // stay as given.
             curves->SetMatrix({2, 0, 0, 2, 5, 5});
             // ppNone writes no operator, but its separator remains. That gives the second space
             // before the following S, or an empty line in line mode.
             curves->SetPathPaintingType(ppNone);
             c.AddPathConstruction()->SetPathPaintingType(ppStroke);
         },
         "10 10 m 20 20 l S 0 0 10 10 re W n 1 2 3 4 5 6 c 3 4 5 6 v 100.25 0.33333 l 612 0 l  S ",
         "10 10 m\n20 20 l\nS\n0 0 10 10 re\nW\nn\n1 2 3 4 5 6 c\n3 4 5 6 v\n100.25 0.33333 l\n612 0 "
         "l\n\nS\n"},
        {"strings",
         [](IContent& c)
         {
             string(c, 0, {{"A", -120}, {"B", 0}});
             string(c, -50, {{"A", -120}, {"B", 0}});
             // A zero between two parts is written, while a zero before the first or after the
             // last is left out. One part with no numbers around it becomes a plain Tj.
             string(c, 0, {{"A", 0}, {"B", 0}});
             string(c, 0, {{"A", 0}});
             string(c, 0.3f, {{"A", 0}});
             string(c, 0, {{"A", 40}});
             string(c, 0, {{"A", 0.49f}, {"B", 0.49f}});
             string(c, 0, {{"()\\", 0}});
             // Bytes such as 0x80 and the line feed turn a part into hexadecimal in line mode
             // only. Compact mode keeps 0x80 raw and escapes the line feed, and an empty part is
             // () in both.
             string(c, 0, {{"A\x80", 0}, {"A\n", 0}, {"", 0}});
         },
         "BT[(A)-120(B)]TJ ET BT[-50(A)-120(B)]TJ ET BT[(A)0(B)]TJ ET BT(A)Tj ET BT[0.3(A)]TJ ET BT[(A)40]TJ "
         "ET "
         "BT[(A)0.49(B)0.49]TJ ET BT(\\(\\)\\\\)Tj ET BT[(A\x80)0(A\\n)0()]TJ ET ",
         "BT\n[(A)-120(B)]TJ\nET\nBT\n[-50(A)-120(B)]TJ\nET\nBT\n[(A)0(B)]TJ\nET\nBT\n(A)Tj\nET\nBT\n[0.3(A)]"
         "TJ\nET\n"
         "BT\n[(A)40]TJ\nET\nBT\n[(A)0.49(B)0.49]TJ\nET\nBT\n(\\(\\)\\\\)Tj\nET\nBT\n[<4180>0<410A>0()]"
         "TJ\nET\n"},
        {"text level separators",
         [](IContent& c)
         {
             ITextContent* text = c.AddTextContent();
             text->SetColorSpace("DeviceRGB", false);
             text->ChangeMatrixByLeading();
             text->SetTextRise(3);
             text->ChangeMatrix(5, -12, true);
             text->SetMatrix({1, 0, 0, 1, 2, 3});
             // A string without parts writes no operator. In line mode it still leaves its line
             // end, hence the blank line before ET.
             text->AddString();
             // An empty text object writes nothing, not even a separator.
             c.AddTextContent();
         },
         "BT/DeviceRGB cs T* 3 Ts 5 -12 TD 1 0 0 1 2 3 Tm ET ",
         "BT\n/DeviceRGB cs\nT*\n3 Ts\n5 -12 TD\n1 0 0 1 2 3 Tm\n\nET\n"},
        {"names",
         [](IContent& c)
         {
             // Bytes that cannot stand in a name are written as # and two hex digits: the space as
             // #20, # itself as #23, the parentheses as #28 and #29.
             c.SetFont("F 1#", 12);
             c.DrawExternalObject("Im(1)");
         },
         "/F#201#23 12 Tf/Im#281#29 Do ", "/F#201#23 12 Tf\n/Im#281#29 Do\n"},
        {"undefined",
         [](IContent& c)
         {
             c.PushGraphicState();
             c.AddUndefinedContentItem("0 0 d0");
             c.PopGraphicState(0);
         },
         "q 0 0 d0 Q ", "q\n0 0 d0\nQ\n"},
        {"numbers are rounded, never -0",
         [](IContent& c) {
             // The values round to five decimals: 2.6e-5 goes up to 0.00003, and -0.000001 becomes
             // a plain 0 without its sign. 1e12f prints as 999999995904 because that is the
             // nearest float.
             c.ConcatenateMatrixes({0.699999988f, -0.000001f, 1e-7f, 2.6e-5f, 1e12f, -3});
         },
         "0.70000 0 0 0.00003 999999995904 -3 cm ", "0.70000 0 0 0.00003 999999995904 -3 cm\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Orv::CPtr<IContent> content = newContent();
        c.build(*content);
        // Both modes write the same content object, so the first pass must leave it unchanged.
        EXPECT_EQ(Written(*content), c.compact);
        EXPECT_EQ(Written(*content, ContentModeLines), c.lines);
    }
}

TEST(ContentWriter, DeletedItemsAreLeftOutAtTheirOwnLevel)
{
    Orv::CPtr<IContent> content = newContent();
    content->SetCharacterSpacing(1);
    static_cast<IContentItem*>(content->Item(0))->ChangeAttributes(0, 1);
    // Nothing written leaves no separator either.
    EXPECT_EQ(Written(*content), "");
    ITextContent* text = content->AddTextContent();
    Orv::CPtr<CCharSpacing> tc(new CCharSpacing(2));
    // The item carries separate attributes as a page item and as a text item, and the cast selects
    // which are changed. This mark is on the page side, so inside the text object 2 Tc is still
    // written.
    static_cast<IContentItem&>(*tc).ChangeAttributes(0, 1);
    text->AddContentItem(tc.Get());
    text->SetFont("F1", 12);
    // Item 1 is the font, marked here on the text side, so it is left out.
    static_cast<ITextContentItem*>(text->Item(1))->ChangeAttributes(0, 1);
    IPathConstruction* path = content->AddPathConstruction();
    path->AddRectPath(0, 0, 1, 1);
    path->CloseSubpath();
    // Item 1 is the closing of the subpath; without it the rectangle is followed directly by f.
    path->Item(1)->ChangeAttributes(0, 1);
    EXPECT_EQ(Written(*content), "BT 2 Tc ET 0 0 1 1 re f ");
}

TEST(ContentWriter, ValuesPdfCannotHoldAndOpenPairsAreRefused)
{
    Orv::CPtr<IContent> content = newContent();
    content->SetLineWidth(std::numeric_limits<float>::quiet_NaN());
    ORV_EXPECT_CHECK(Written(*content), ERR_PAGEWRIGHT_BAD_STREAM);
    content->Empty();
    content->SetCharacterSpacing(std::numeric_limits<float>::infinity());
    ORV_EXPECT_CHECK(Written(*content), ERR_PAGEWRIGHT_BAD_STREAM);
    content->Empty();
    content->PushGraphicState();
    // A q without its Q is an internal error, whereas NaN and infinity above are reported as a bad
    // stream.
    ORV_EXPECT_INTERNAL_ERROR(Written(*content));
    content->Empty();
    content->AddStreamBreak();
    ORV_EXPECT_INTERNAL_ERROR(Written(*content));
    content->Empty();
    // A content that can be written, so the failure below comes from the mode alone. SetMode
    // accepts the unknown value and Process refuses it.
    content->SetLineWidth(1);
    auto writer = Orv::DynamicPtrCast<IContentWriter>(Orv::DoCreateObject(ContentCreatorClassName));
    writer->SetContent(content.Get());
    writer->SetMode(TContentCreationMode(2));
    Orv::CArray<unsigned char> bytes;
    ORV_EXPECT_INTERNAL_ERROR(writer->Process(bytes));
    ORV_EXPECT_INTERNAL_ERROR(writer->SetDocument(nullptr));
}

TEST(ContentWriter, AStreamBreakWritesNothingIntoBytes)
{
    Orv::CPtr<IContent> content = newContent();
    const int id = content->PushGraphicState();
    content->AddStreamBreak();
    content->PopGraphicState(id);
    // A single byte buffer has no streams to split, so the break adds neither text nor a second
    // separator.
    EXPECT_EQ(Written(*content), "q Q ");
    EXPECT_EQ(Written(*newContent()), "");
}

namespace
{

std::string streamBytes(IPageObject& page, int index)
{
    IPdfObjectStream* data = page.GetContentsItem(index)->GetStream();
    // The state is changed before the size is asked, so that size and bytes both belong to the
    // decoded data.
    data->ChangeState(StreamStateDecoded);
    std::string bytes(size_t(data->GetSize()), '\0');
    data->Read(0, reinterpret_cast<unsigned char*>(bytes.data()), int(bytes.size()));
    return bytes;
}

} // namespace

TEST(ContentWriter, PagesGetNewStreamsAtTheirBreaksAndKeepTheOldOnesOnFailure)
{
    const ReaderTesting::COpenedFile document(std::string(PAGEWRIGHT_TEST_DATA) + "/Combine/plain.pdf");
    ASSERT_NE(document.Get(), nullptr);
    IPageObject& page = *document.Get()->GetPage(0);
    ASSERT_EQ(page.GetContentsCount(), 1);
    const std::string old = streamBytes(page, 0);
    auto writer = Orv::DynamicPtrCast<IContentWriter>(Orv::DoCreateObject(ContentCreatorClassName));
    writer->SetDocument(document.Get());

    // A break with nothing before it fails before the page is touched.
    Orv::CPtr<IContent> broken = newContent();
    broken->AddStreamBreak();
    broken->SetLineWidth(1);
    writer->SetContent(broken.Get());
    ORV_EXPECT_INTERNAL_ERROR(writer->Process(page, -1));
    ASSERT_EQ(page.GetContentsCount(), 1);
    EXPECT_EQ(streamBytes(page, 0), old);
    // -1 replaces all the page's streams and an index from 0 inserts; anything lower is refused.
    ORV_EXPECT_INTERNAL_ERROR(writer->Process(page, -2));

    Orv::CPtr<IContent> content = newContent();
    const int id = content->PushGraphicState();
    content->AddStreamBreak();
    content->PopGraphicState(id);
    writer->SetContent(content.Get());
    writer->Process(page, -1);
    ASSERT_EQ(page.GetContentsCount(), 2);
    // The break cuts the output in two: the part before it ends without a separator, and the part
    // after it starts with two.
    EXPECT_EQ(streamBytes(page, 0), "q");
    EXPECT_EQ(streamBytes(page, 1), "  Q ");
    writer->SetMode(ContentModeLines);
    // Inserts the two new streams at index 1, so the old second stream moves to index 3.
    writer->Process(page, 1);
    ASSERT_EQ(page.GetContentsCount(), 4);
    EXPECT_EQ(streamBytes(page, 1), "q");
    EXPECT_EQ(streamBytes(page, 2), "\n\nQ\n");
    EXPECT_EQ(streamBytes(page, 3), "  Q ");
    // An index past the four existing streams is accepted, and both new streams are still added.
    writer->Process(page, 10);
    EXPECT_EQ(page.GetContentsCount(), 6);

    // An empty content leaves no stream with -1.
    writer->SetContent(newContent().Get());
    writer->Process(page, -1);
    EXPECT_EQ(page.GetContentsCount(), 0);
}
