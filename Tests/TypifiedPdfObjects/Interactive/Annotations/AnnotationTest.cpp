/*
 * Covers the annotations of a page from reading to editing: which wrapper a subtype gets, what
 * absent or malformed entries read as, and which text each setter leaves in the file. Nearly all
 * tests build a one-page document whose only annotation is object 5 on page object 3, fetch it
 * through the page, and cast it to the interface under test. Three rules recur: reading writes
 * nothing into the annotation, a second read returns the same wrapper, and errors in the file are
 * kept apart from errors of the caller. New objects take the next free number, which is why
 * several tests look at object 6.
 */
#include "AnnotationTesting.h"

#include "ActionDictImpl.h"
#include "CommentAnnotations.h"
#include "IAnnotationSubtypes.h"
#include "LinkAnnotationObjectImpl.h"
#include "PdfErrors.h"
#include "TextAnnotations.h"
#include "WidgetAnnotationImpl.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace AnnotationTesting;

namespace
{

// The wrapper class, shortened: "CTextAnnotation" -> "Text".
std::string kind(IAnnotationObject* annotation)
{
    if (annotation == nullptr)
        return "none";
    // The order matters because the first match wins: CMarkupAnnotation is the general class and
    // comes last, or a wrapper derived from it would be called "Markup".
    const std::pair<bool, const char*> kinds[] = {
        {dynamic_cast<CTextAnnotation*>(annotation) != nullptr, "Text"},
        {dynamic_cast<CFreeTextAnnotation*>(annotation) != nullptr, "FreeText"},
        {dynamic_cast<CLinkAnnotationObjectImpl*>(annotation) != nullptr, "Link"},
        {dynamic_cast<CSquigglyTextMarkupAnnotation*>(annotation) != nullptr, "Squiggly"},
        {dynamic_cast<CHighlightTextMarkupAnnotation*>(annotation) != nullptr, "Highlight"},
        {dynamic_cast<CRubberStampAnnotation*>(annotation) != nullptr, "Stamp"},
        {dynamic_cast<CRedactAnnotation*>(annotation) != nullptr, "Redact"},
        {dynamic_cast<CInkAnnotation*>(annotation) != nullptr, "Ink"},
        {dynamic_cast<CPopupAnnotation*>(annotation) != nullptr, "Popup"},
        {dynamic_cast<CFileAttachmentAnnotation*>(annotation) != nullptr, "FileAttachment"},
        {dynamic_cast<CCaretAnnotation*>(annotation) != nullptr, "Caret"},
        {dynamic_cast<CWidgetAnnotationImpl*>(annotation) != nullptr, "Widget"},
        {dynamic_cast<CMarkupAnnotation*>(annotation) != nullptr, "Markup"},
    };
    for (const auto& [is, name] : kinds)
        if (is)
            return name;
    return "Base";
}

} // namespace

// Several subtypes share a wrapper and differ only in GetType: StrikeOut, Line and Sound are all
// "Markup". An unknown or missing subtype still gives a base annotation, of type -1.
TEST(Annotations, TheSubtypeChoosesTheWrapperAndReadingChangesNothing)
{
    struct
    {
        const char* entries;
        const char* wrapper;
        int type;
    } const cases[] = {
        {"/Type/Annot/Subtype/Text/Rect[0 0 1 1]", "Text", 0},
        {"/Subtype/Link/Rect[0 0 1 1]", "Link", 1},
        {"/Subtype/Squiggly/Rect[0 0 1 1]", "Squiggly", 10},
        {"/Subtype/StrikeOut/Rect[0 0 1 1]", "Markup", 11},
        {"/Subtype/Line/Rect[0 0 1 1]/L[0 0 1 1]", "Markup", 3},
        {"/Subtype/Sound/Rect[0 0 1 1]", "Markup", 17},
        {"/Subtype/Movie/Rect[0 0 1 1]", "Base", 18},
        {"/Subtype/3D/Rect[0 0 1 1]", "Base", 25},
        {"/Subtype/Foo/Rect[0 0 1 1]", "Base", -1},
        {"/Rect[0 0 1 1]", "Base", -1},
        {"/Subtype 9 0 R/Rect[0 0 1 1]", "Stamp", 12},
        {"/Subtype/Widget/FT/Tx/Rect[0 0 1 1]", "Widget", 19},
        {"/Subtype/Widget/FT/Sig/Rect[0 0 1 1]", "Widget", 20},
        {"/Subtype/Widget/Parent 8 0 R/Rect[0 0 1 1]", "Widget", 20},
        {"/Subtype/Redact/Rect[0 0 1 1]", "Redact", 26},
    };
    for (const auto& c : cases)
    {
        // Object 8 is a parent field of type /Sig. The widget that names it has no /FT of its own
        // and must inherit it, giving 20 instead of 19. Object 9 supplies a subtype by reference.
        COnePage f(c.entries, "8 0 obj <</FT/Sig/T(s)>> endobj\n9 0 obj /Stamp endobj\n");
        // The body is taken before the first access, so that anything the wrapper writes while it
        // is created or read shows as a difference.
        const std::string before = f.Body(5);
        IAnnotationObject* annotation = f.Annotation();
        EXPECT_EQ(kind(annotation), c.wrapper) << c.entries;
        ASSERT_NE(annotation, nullptr);
        EXPECT_EQ(int(annotation->GetType()), c.type) << c.entries;
        EXPECT_EQ(f.Annotation(), annotation) << "cached: " << c.entries;
        EXPECT_EQ(f.Body(5), before) << "reading wrote into " << c.entries;
    }
}

TEST(Annotations, EntriesThatAreNoAnnotationObjectsReadAsNone)
{
    // The cases are a reference to a missing object, a reference to a number, and a bare number in
    // place of the array.
    for (const char* annots : {"[99 0 R]", "[7 0 R]", "5"})
    {
        TypedTesting::CDocumentImage image(std::string("1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
                                                       "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj\n"
                                                       "3 0 obj <</Type/Page/Parent 2 0 R/Annots ") +
                                           annots + ">> endobj\n7 0 obj 12 endobj\n");
        image.Cache().SetRoot(image.Object(1));
        // A plain item on the catalogue serves only as a way to ask the cache for the typed page.
        TypedTesting::CTestPlain owner(image.Object(1)->GetObjectBody()->AsDict(), image.Cache());
        CPageObjectImpl& page = *owner.GetTypifiedObject<CPageObjectImpl>(image.Object(3));
        // The count goes by the entries, not by whether they can be used; a value that is no array
        // counts as one entry.
        EXPECT_EQ(page.GetAnnotsCount(), 1) << annots;
        EXPECT_EQ(page.GetAnnotsItem(0), nullptr) << annots;
        // An index past the end gives null as well, not an error.
        EXPECT_EQ(page.GetAnnotsItem(1), nullptr) << annots;
    }
}

// An annotation given directly in /Annots is read as other readers read it: it moves into an object of
// its own, which /Annots then lists, and a save writes it there.
TEST(Annotations, ADictionaryGivenDirectlyInAnnotsReadsAsItsAnnotation)
{
    // The first entry is an ordinary reference and the second a dictionary written in place, so
    // that both kinds stand in one array.
    TypedTesting::CDocumentImage image(
        "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
        "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj\n"
        "3 0 obj <</Type/Page/Parent 2 0 R"
        "/Annots[5 0 R <</Subtype/Text/Rect[0 0 1 1]/Contents(direct)>>]>> endobj\n"
        "5 0 obj <</Subtype/Square/Rect[0 0 2 2]>> endobj\n");
    image.Cache().SetRoot(image.Object(1));
    TypedTesting::CTestPlain owner(image.Object(1)->GetObjectBody()->AsDict(), image.Cache());
    CPageObjectImpl& page = *owner.GetTypifiedObject<CPageObjectImpl>(image.Object(3));
    ASSERT_EQ(page.GetAnnotsCount(), 2);
    IAnnotationObject* annotation = page.GetAnnotsItem(1);
    EXPECT_EQ(kind(annotation), "Text");
    ASSERT_NE(annotation, nullptr);
    // This lookup comes after GetAnnotsItem on purpose, since that call is what moves the
    // dictionary into an object of its own.
    const CPdfObject* object = page.GetArrayPdfObject(PdfNames::Annots, 1);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(annotation->GetObjectW(), object);
    EXPECT_EQ(image.Body(object->GetRefNumber()), "<</Subtype /Text /Rect [0 0 1 1] /Contents (direct)>>");
    // A second read must find the object made by the first instead of making another.
    EXPECT_EQ(page.GetAnnotsItem(1), annotation);
    EXPECT_EQ(kind(page.GetAnnotsItem(0)), "Markup");
}

TEST(Annotations, ANewAnnotationOfEveryTypeHoldsWhatItNeeds)
{
    // Indexed by type number, 0 to 19, so the order of the names is part of the test.
    const char* names[] = {"Text",     "Link",           "FreeText", "Line",      "Square",
                           "Circle",   "Polygon",        "PolyLine", "Highlight", "Underline",
                           "Squiggly", "StrikeOut",      "Stamp",    "Caret",     "Ink",
                           "Popup",    "FileAttachment", "Sound",    "Movie",     "Widget"};
    for (int type = 0; type <= 26; ++type)
    {
        // Type 20 is a widget of field type /Sig, so its subtype name alone would not tell it from
        // type 19.
        if (type == 20)
            continue;
        // Types from 21 on use a second list indexed by type - 20: 21 gives "Screen" and 26
        // "Redact". The blank first item only keeps the indices aligned.
        const std::string name =
            type < 20 ? names[type]
                      : std::vector<std::string>{"",          "Screen", "PrinterMark", "TrapNet",
                                                 "Watermark", "3D",     "Redact"}[type - 20];
        COnePage f("/Subtype/Text/Rect[0 0 1 1]");
        IAnnotationObject& added = f.Page().AddAnnotsItem(TAnnotationType(type));
        EXPECT_EQ(int(added.GetType()), type) << name;
        const int number = dynamic_cast<CPdfObject*>(added.GetObjectW())->GetRefNumber();
        // A new annotation holds its type, an empty rectangle and a reference back to its page,
        // and nothing else.
        EXPECT_EQ(f.Body(number), "<</Type /Annot /Subtype /" + name + " /Rect [0 0 0 0] /P 3,0R>>") << name;
        EXPECT_EQ(f.Page().GetAnnotsCount(), 2);
        EXPECT_EQ(f.Page().GetAnnotsItem(1), &added) << name;
        EXPECT_EQ(added.GetP(), &f.Page());
    }
    COnePage f("/Subtype/Text/Rect[0 0 1 1]");
    // 27 is the first number past the last type. It must be refused before anything enters
    // /Annots, so the count stays at the one annotation the page began with.
    ORV_EXPECT_INTERNAL_ERROR(f.Page().AddAnnotsItem(TAnnotationType(27)));
    EXPECT_EQ(f.Page().GetAnnotsCount(), 1) << "nothing added";
}

TEST(Annotations, BaseEntriesReadWithPdfDefaults)
{
    // The rectangle is given with its corners swapped. Reading puts them in order: left is the
    // smaller of 10 and 5, top the larger of 20 and 2.
    COnePage f(
        "/Subtype/Square/Rect[10 20 5 2]/F 4/Contents(hi)/NM(n1)/M(D:2020)/StructParent 3/AS/Off/P 3 0 R");
    IAnnotationObject& a = *f.Annotation();
    CFloatRect rect;
    ASSERT_TRUE(a.GetRect(rect));
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(a.GetFlags(), 4u);
    EXPECT_EQ(text(a.GetContents()), "hi");
    EXPECT_EQ(text(a.GetNM()), "n1");
    EXPECT_EQ(text(a.GetM()), "D:2020");
    EXPECT_EQ(a.GetStructParent(), 3);
    EXPECT_EQ(a.GetAS(), Orv::CString("Off"));
    EXPECT_EQ(a.GetP(), &f.Page());
    auto& markup = dynamic_cast<IMarkupAnnotation&>(a);
    // An absent /CA reads as fully opaque, not as 0.
    EXPECT_FLOAT_EQ(markup.GetCA(), 1.0f) << "PDF's default opacity";
    EXPECT_EQ(markup.GetRT(), ReplyTypeUnknown);
    EXPECT_EQ(markup.GetPopup(), nullptr);

    // Here /P names the page tree's node instead of a page, which must read as no page.
    COnePage bare("/Subtype/Square/Rect[0 0 1 1]/P 4 0 R");
    IAnnotationObject& b = *bare.Annotation();
    EXPECT_EQ(b.GetStructParent(), -1) << "absent";
    EXPECT_EQ(b.GetFlags(), 0u);
    EXPECT_EQ(b.GetP(), nullptr) << "a page-tree node is no page";
    // Starting from 0 shows that the call fills in the default width 1 even when it returns false.
    float width = 0;
    EXPECT_FALSE(b.GetBorderWidth(width));
    EXPECT_EQ(width, 1);
}

TEST(Annotations, ColoursByCount)
{
    // The kind follows from the number of components: none gives 0, one gives 1, three give 2 and
    // four give 3. A lone number counts as an array of one. Two or five components, or an item
    // that is no number, make the file invalid.
    struct
    {
        const char* c;
        int kind;
        float first;
        bool fails;
    } const cases[] = {
        {"", 0, 0, false},
        {"/C[]", 0, 0, false},
        {"/C 0.5", 1, 0.5f, false},
        {"/C[1 0 0]", 2, 1, false},
        {"/C[0 0 0 1]", 3, 0, false},
        {"/C[0 1]", 0, 0, true},
        {"/C[1 2 3 4 5]", 0, 0, true},
        {"/C[(a) 0 0]", 0, 0, true},
    };
    for (const auto& c : cases)
    {
        COnePage f(std::string("/Subtype/Link/Rect[0 0 1 1]") + c.c);
        CAnnotationColour colour;
        if (c.fails)
        {
            // The check macro takes no message, so the trace names the failing case.
            SCOPED_TRACE(c.c);
            ORV_EXPECT_CHECK(f.Annotation()->GetC(colour), ERR_PAGEWRIGHT_INVALID_FILE);
            continue;
        }
        f.Annotation()->GetC(colour);
        EXPECT_EQ(colour.kind, c.kind) << c.c;
        EXPECT_EQ(colour.components[0], c.first) << c.c;
    }
    COnePage f("/Subtype/Link/Rect[0 0 1 1]");
    CAnnotationColour none;
    // A colour without components is written as an empty array; the key is not removed.
    f.Annotation()->SetC(none);
    EXPECT_EQ(f.Body(5), "<</Subtype /Link /Rect [0 0 1 1] /C []>>");
    // The kinds run from 0 to 3, so 4 is a caller's error.
    none.kind = 4;
    ORV_EXPECT_INTERNAL_ERROR(f.Annotation()->SetC(none));
}

TEST(Annotations, QuadPointsGoRoundTheQuadrilateral)
{
    // The file lists the corners in a zigzag, while the wrapper goes round the quadrilateral, so
    // the last two points change places: (5,6) (7,8) in the file becomes (7,8) (5,6) in memory.
    COnePage f("/Subtype/Highlight/Rect[0 0 1 1]/QuadPoints[1 2 3 4 5 6 7 8]");
    auto& markup = dynamic_cast<ITextMarkupAnnotation&>(*f.Annotation());
    Orv::CArray<CQuadPoint> quads;
    markup.GetQuadPoints(quads);
    ASSERT_EQ(quads.GetSize(), 1);
    const float expected[8] = {1, 2, 3, 4, 7, 8, 5, 6};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(quads[0].points[i], expected[i]);
    // Writing swaps the points back, so reading and then setting leaves the file's order
    // unchanged.
    markup.SetQuadPoints(quads);
    EXPECT_EQ(f.Body(5), "<</Subtype /Highlight /Rect [0 0 1 1] /QuadPoints [1 2 3 4 5 6 7 8]>>");

    // A quadrilateral takes eight numbers; seven are refused as a whole, not cut short.
    COnePage seven("/Subtype/Highlight/QuadPoints[1 2 3 4 5 6 7]");
    ORV_EXPECT_CHECK(dynamic_cast<ITextMarkupAnnotation&>(*seven.Annotation()).GetQuadPoints(quads),
                     ERR_PAGEWRIGHT_INVALID_FILE);
}

TEST(Annotations, BorderWidthKeepsCornersAndDashes)
{
    // Only the third number is the width, so setting it has to keep the corner radii before it and
    // the dash array after it. An array too short to hold a width reads as absent and is written
    // out in full.
    struct
    {
        const char* border;
        bool read;
        float width;
        const char* after;
    } const cases[] = {
        {"/Border[0 0 2]", true, 2, "/Border [0 0 3]"},
        {"/Border[1 1 2 [3 2]]", true, 2, "/Border [1 1 3 [3 2]]"},
        {"/Border[0 0]", false, 1, "/Border [0 0 3]"},
        {"", false, 1, "/Border [0 0 3]"},
    };
    for (const auto& c : cases)
    {
        COnePage f(std::string("/Subtype/Link") + c.border);
        float width = 0;
        EXPECT_EQ(f.Annotation()->GetBorderWidth(width), c.read) << c.border;
        EXPECT_EQ(width, c.width) << c.border;
        f.Annotation()->SetBorderWidth(3);
        EXPECT_EQ(f.Body(5), std::string("<</Subtype /Link ") + c.after + ">>") << c.border;
    }
}

TEST(Annotations, AppearanceStatesAreKept)
{
    // Here /N is a dictionary of states, not a form, as for a check box that looks different when
    // on and off.
    COnePage f(
        "/Subtype/Widget/FT/Btn/AS/On/AP<</N<</On 6 0 R/Off 7 0 R>>/D 6 0 R>>",
        "6 0 obj <</Length 0>> stream\nendstream endobj\n7 0 obj <</Length 0>> stream\nendstream endobj\n");
    IAppearanceStream* ap = f.Annotation()->GetAP();
    ASSERT_NE(ap, nullptr);
    EXPECT_EQ(ap->GetN(), nullptr) << "states, no single appearance";
    Orv::CArray<Orv::CString> states;
    ap->GetNStates(states);
    ASSERT_EQ(states.GetSize(), 2);
    EXPECT_EQ(states[0], Orv::CString("On"));
    EXPECT_EQ(states[1], Orv::CString("Off"));
    EXPECT_NE(ap->GetNState("Off"), nullptr);
    EXPECT_EQ(ap->GetNState("Yes"), nullptr);
    const std::string before = f.Body(5);
    // Creating a single appearance would overwrite the states, so the call gives null and leaves
    // them alone.
    EXPECT_EQ(ap->GetOrCreateN(), nullptr);
    EXPECT_EQ(f.Body(5), before) << "the states stay";

    // Without an appearance the same call makes /AP and a form in object 6, the next free number
    // after the annotation.
    COnePage plain("/Subtype/Stamp/Rect[0 0 1 1]");
    IAppearanceStream& created = plain.Annotation()->GetOrCreateAP();
    IFormObject* form = created.GetOrCreateN();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(created.GetN(), form);
    EXPECT_EQ(form->GetType(), TXObjectType(1)) << "a form XObject's wrapper";
    EXPECT_NE(dynamic_cast<IStreamObject&>(*form).GetStream(), nullptr) << "written as a stream";
    EXPECT_EQ(plain.Body(5), "<</Subtype /Stamp /Rect [0 0 1 1] /AP <</N 6,0R>>>>");
    EXPECT_EQ(plain.Body(6), "<</Type /XObject /Subtype /Form /BBox [0 0 0 0]>>");
    // The array still holds the two states read earlier, so a size of 0 shows that it is emptied
    // first.
    created.GetNStates(states);
    EXPECT_EQ(states.GetSize(), 0);
    // Setting a state turns the single appearance into a dictionary of states, after which GetN
    // finds no form. The wrapper belongs to object 6, so reaching it through the state gives the
    // same pointer.
    created.SetNState("Yes", *plain.image.Object(6));
    EXPECT_EQ(created.GetN(), nullptr);
    EXPECT_EQ(created.GetNState("Yes"), form);
    // Setting a single appearance again replaces the dictionary, and the state entered before goes
    // with it.
    created.SetN(*plain.image.Object(6));
    EXPECT_EQ(created.GetN(), form) << "the form's own wrapper";
}

TEST(Annotations, LinkTargets)
{
    // Page, name and view are independent: an array can have a view but no page, as [4 0 R/Fit]
    // does because object 4 is no page, and a named destination has neither.
    struct
    {
        const char* dest;
        bool page;
        const char* name;
        int view;
    } const cases[] = {
        {"/Dest[3 0 R/XYZ 1 2 0]", true, "", PageDestXYZ},
        {"/Dest[3 0 R/XYZ]", true, "", PageDestXYZ},
        {"/Dest[3 0 R]", true, "", PageDestUnknown},
        {"/Dest[]", false, "", PageDestUnknown},
        {"/Dest 9 0 R", true, "", PageDestFit},
        {"/Dest[4 0 R/Fit]", false, "", PageDestFit},
        {"/Dest/Chapter1", false, "Chapter1", PageDestUnknown},
        {"/Dest(Chapter2)", false, "Chapter2", PageDestUnknown},
        {"", false, "", PageDestUnknown},
    };
    for (const auto& c : cases)
    {
        COnePage f(std::string("/Subtype/Link/Rect[0 0 1 1]") + c.dest, "9 0 obj [3 0 R/Fit] endobj\n");
        auto& link = dynamic_cast<ILinkAnnotationObject&>(*f.Annotation());
        EXPECT_EQ(link.GetDestPage() != nullptr, c.page) << c.dest;
        EXPECT_EQ(text(link.GetDestName()), c.name) << c.dest;
        EXPECT_EQ(int(link.GetDest().type), c.view) << c.dest;
        // Even an empty array counts as a destination; it merely lacks a page, a name and a view.
        EXPECT_EQ(link.GetDestination() != nullptr, *c.dest != 0) << c.dest;
    }
}

TEST(Annotations, LinkActionsAreMadeValidOrNotAtAll)
{
    COnePage uri("/Subtype/Link/Rect[0 0 1 1]/A<</S/URI/URI(https://example.org/)>>");
    auto& link = dynamic_cast<ILinkAnnotationObject&>(*uri.Annotation());
    auto* action = dynamic_cast<IURIActionDict*>(link.GetAction());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetURI(), Orv::CString("https://example.org/"));
    // The requested type matters only when an action has to be made. Here GoTo is asked for, yet
    // the URI action is returned and not replaced.
    EXPECT_EQ(&link.GetOrCreateAction(ActionGoTo), action) << "the present action whatever its type";

    for (TActionType type : {ActionURI, ActionGoTo, ActionJavaScript})
    {
        COnePage f("/Subtype/Link/Rect[0 0 1 1]");
        auto& empty = dynamic_cast<ILinkAnnotationObject&>(*f.Annotation());
        IActionDict& made = empty.GetOrCreateAction(type);
        EXPECT_EQ(made.GetType(), type);
        // Only the beginning of the action is compared, since what follows /S differs by type.
        EXPECT_NE(f.Body(5).find("/A <</Type /Action /S /"), std::string::npos) << f.Body(5);
    }
    COnePage f("/Subtype/Link/Rect[0 0 1 1]");
    // The type has to be checked before /A is written, or the annotation would keep an action
    // without a type.
    ORV_EXPECT_INTERNAL_ERROR(
        dynamic_cast<ILinkAnnotationObject&>(*f.Annotation()).GetOrCreateAction(TActionType(40)));
    EXPECT_EQ(f.Body(5), "<</Subtype /Link /Rect [0 0 1 1]>>") << "no empty /A left behind";
}

TEST(Annotations, MarkupSubtypes)
{
    COnePage note(
        "/Subtype/Text/State(Completed)/StateModel(Review)/Open true/Name/Comment/T(me)/CA 0.5/RT/Group");
    // This local hides the helper function text, which is why the calls below name its namespace.
    auto& text = dynamic_cast<ITextAnnotation&>(*note.Annotation());
    EXPECT_EQ(text.GetState(), AnnotationStateCompleted);
    EXPECT_EQ(text.GetStateModel(), AnnotationStateModelReview);
    EXPECT_TRUE(text.GetOpen());
    EXPECT_EQ(text.GetName(), Orv::CString("Comment"));
    auto& markup = dynamic_cast<IMarkupAnnotation&>(text);
    EXPECT_EQ(AnnotationTesting::text(markup.GetT()), "me");
    EXPECT_FLOAT_EQ(markup.GetCA(), 0.5f);
    EXPECT_EQ(markup.GetRT(), ReplyTypeGroup);
    // A reply type outside the known ones removes /RT instead of writing an unknown name.
    markup.SetRT(TAnnotationReplyType(5));
    text.SetState(AnnotationStateAccepted);
    EXPECT_EQ(note.Body(5).find("/RT"), std::string::npos);
    EXPECT_NE(note.Body(5).find("/State (Accepted)"), std::string::npos);

    // The state must be a string. The same word given as a name does not count, although it spells
    // a valid state.
    COnePage bare("/Subtype/Text/State/Accepted");
    auto& plain = dynamic_cast<ITextAnnotation&>(*bare.Annotation());
    EXPECT_EQ(plain.GetState(), AnnotationStateUnknown) << "a name, not a string";
    EXPECT_EQ(plain.GetStateModel(), AnnotationStateModelUnknown) << "absent";

    COnePage stamp("/Subtype/Stamp");
    // A stamp without a name reads as "Draft", and the unchanged body shows that the default is
    // not written back.
    EXPECT_EQ(dynamic_cast<IRubberStampAnnotation&>(*stamp.Annotation()).GetName(), Orv::CString("Draft"));
    EXPECT_EQ(stamp.Body(5), "<</Subtype /Stamp>>");

    COnePage redact("/Subtype/Redact/OverlayText(gone)/Repeat true");
    auto& r = dynamic_cast<IRedactAnnotation&>(*redact.Annotation());
    Orv::CArray<float> ic;
    // An item is put in first to show that an absent /IC empties the caller's array.
    ic.Add(9);
    r.GetIC(ic);
    EXPECT_EQ(ic.GetSize(), 0) << "absent, emptied";
    EXPECT_TRUE(r.GetRepeat());
    EXPECT_EQ(r.GetRO(), nullptr);
    // The overlay is made as a form XObject with a stream, the same kind of object as an
    // annotation's appearance.
    IFormObject& overlay = r.GetOrCreateRO();
    EXPECT_EQ(r.GetRO(), &overlay);
    EXPECT_EQ(overlay.GetType(), TXObjectType(1));
    EXPECT_NE(dynamic_cast<IStreamObject&>(overlay).GetStream(), nullptr);
    EXPECT_EQ(AnnotationTesting::text(r.GetOverlayText()), "gone");

    COnePage caret("/Subtype/Caret/Sy/P/RD[1 2 3 4]");
    auto& c = dynamic_cast<ICaretAnnotation&>(*caret.Annotation());
    EXPECT_EQ(c.GetSy(), AnnotationSyP);
    EXPECT_EQ(c.GetRD().left, 1);

    COnePage free("/Subtype/FreeText/DA(/Helv 12 Tf)/CL[1 2 3 4]/IT/FreeTextCallout/BS<</W 1/S/D/D[3]>>");
    auto& ft = dynamic_cast<IFreeTextAnnotation&>(*free.Annotation());
    EXPECT_EQ(ft.GetDA(), Orv::CString("/Helv 12 Tf"));
    Orv::CArray<float> line;
    ft.GetCL(line);
    // Read twice into the same array: if the numbers were appended, the size would be 8.
    ft.GetCL(line);
    EXPECT_EQ(line.GetSize(), 4) << "emptied first";
    EXPECT_EQ(ft.GetIT(), AnnotationITFreeTextCallout);
    IAnnotationObject& base = *free.Annotation();
    float width = 0;
    EXPECT_TRUE(base.GetBorderWidth(width));
    EXPECT_FLOAT_EQ(width, 1);
    // A free text keeps its border in /BS. The new width replaces /W alone, and the dashed style
    // and its /D array stay.
    base.SetBorderWidth(2.5f);
    EXPECT_NE(free.Body(5).find("/BS <</W 2.5 /S /D /D [3]>>"), std::string::npos) << free.Body(5);
    EXPECT_EQ(free.Body(5).find("/Border"), std::string::npos) << "not /Border: /BS is the free text's";
    EXPECT_TRUE(base.GetBorderWidth(width));
    EXPECT_FLOAT_EQ(width, 2.5f);

    // /Border is read only as a substitute when a free text has no /BS, but the width is written
    // to /BS, which is made if need be. A /BS without /W reads as absent with width 1, while /W 0
    // is a real width of 0.
    struct
    {
        const char* entries;
        bool read;
        float width;
        const char* after;
    } const cases[] = {
        {"/Subtype/FreeText", false, 1, "/BS <</Type /Border /W 3>>"},
        {"/Subtype/FreeText/Border[0 0 2]", true, 2, "/BS <</Type /Border /W 3>>"},
        {"/Subtype/FreeText/BS<</S/U>>", false, 1, "/BS <</S /U /W 3>>"},
        {"/Subtype/FreeText/BS<</W 0/S/B>>", true, 0, "/BS <</W 3 /S /B>>"},
    };
    for (const auto& c : cases)
    {
        COnePage one(c.entries);
        IAnnotationObject& annotation = *one.Annotation();
        EXPECT_EQ(annotation.GetBorderWidth(width), c.read) << c.entries;
        EXPECT_FLOAT_EQ(width, c.width) << c.entries;
        annotation.SetBorderWidth(3);
        // Only the /BS part is looked for; the rest of the body is left unchecked.
        EXPECT_NE(one.Body(5).find(c.after), std::string::npos) << one.Body(5);
    }
}

TEST(Annotations, InkPathsFileAttachmentsAndPopups)
{
    // The three paths are one with an odd count, one by reference and one that is no array. Five
    // numbers make the points (10,20) and (30,40), and the 50 left over is ignored.
    COnePage ink("/Subtype/Ink/InkList[[10 20 30 40 50] 9 0 R (x)]", "9 0 obj [1 2] endobj\n");
    auto& i = dynamic_cast<IInkAnnotation&>(*ink.Annotation());
    ASSERT_EQ(i.GetInkListPathsCount(), 3);
    Orv::CArray<CFloatPoint> path;
    i.GetInkListPath(0, path);
    ASSERT_EQ(path.GetSize(), 2) << "the odd last number is dropped";
    EXPECT_EQ(path[1].x, 30);
    i.GetInkListPath(1, path);
    EXPECT_EQ(path.GetSize(), 1) << "a path by reference";
    // A path that is no array is the file's fault, whereas index 3 of a list of three is the
    // caller's, so the two raise different errors.
    ORV_EXPECT_CHECK(i.GetInkListPath(2, path), ERR_PAGEWRIGHT_INVALID_FILE);
    ORV_EXPECT_INTERNAL_ERROR(i.GetInkListPath(3, path));
    // After emptying, the list has to take a new path again, and the old reference to object 9
    // must be gone.
    i.EmptyInkList();
    path.RemoveAll();
    path.Add(CFloatPoint{1, 2});
    i.AddInkListPath(path);
    EXPECT_EQ(ink.Body(5), "<</Subtype /Ink /InkList [[1 2]]>>");

    COnePage file("/Subtype/FileAttachment/FS<</Type/Filespec/F(a.txt)>>/Name/PushPin");
    auto& fa = dynamic_cast<IFileAttachmentAnnotation&>(*file.Annotation());
    // Creating a file specification may write, but reading one must not, so the body is kept for
    // comparison before GetFS is called.
    const std::string before = file.Body(5);
    ASSERT_NE(fa.GetFS(), nullptr);
    EXPECT_EQ(file.Body(5), before) << "reading /FS restructures nothing";
    EXPECT_EQ(fa.GetOrCreateFS(), fa.GetFS());
    EXPECT_EQ(fa.GetName(), Orv::CString("PushPin"));
    COnePage bare("/Subtype/FileAttachment");
    auto& empty = dynamic_cast<IFileAttachmentAnnotation&>(*bare.Annotation());
    EXPECT_EQ(empty.GetFS(), nullptr);
    ASSERT_NE(empty.GetOrCreateFS(), nullptr);
    // The new file specification becomes an object of its own, number 6, with nothing but its
    // type.
    EXPECT_EQ(bare.Body(6), "<</Type /Filespec>>");

    // The note names its pop-up and the pop-up names the note as its parent. Following the circle
    // has to end at the wrapper it began with, not at a second one.
    COnePage popup(
        "/Subtype/Text/Popup 9 0 R/IRT 10 0 R",
        "9 0 obj <</Subtype/Popup/Parent 5 0 R/Open 1>> endobj\n10 0 obj <</Subtype/Squiggly>> endobj\n");
    auto& note = dynamic_cast<IMarkupAnnotation&>(*popup.Annotation());
    IPopupAnnotation* window = note.GetPopup();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->GetIsOpen()) << "an integer is no boolean";
    EXPECT_EQ(window->GetParent(), popup.Annotation());
    EXPECT_EQ(kind(note.GetIRT()), "Squiggly");
    // The reference resolves to an annotation, but to a text note instead of a pop-up, so it is
    // not returned.
    COnePage wrong("/Subtype/Text/Popup 10 0 R", "10 0 obj <</Subtype/Text>> endobj\n");
    EXPECT_EQ(dynamic_cast<IMarkupAnnotation&>(*wrong.Annotation()).GetPopup(), nullptr);
}

TEST(Annotations, CopiesKeepTheirClass)
{
    for (const char* entries : {"/Subtype/Widget/FT/Sig", "/Subtype/Text/P 3 0 R", "/Subtype/Movie"})
    {
        COnePage f(entries);
        // The copy is held by a smart pointer and has an object of its own; it is not added to the
        // page, whose count stays 1.
        Orv::CPtr<IPdfTypifiedObject> copy = f.Annotation()->CreateCopy();
        auto* annotation = dynamic_cast<IAnnotationObject*>(copy.Get());
        ASSERT_NE(annotation, nullptr);
        EXPECT_EQ(kind(annotation), kind(f.Annotation())) << entries;
        EXPECT_EQ(annotation->GetType(), f.Annotation()->GetType()) << entries;
        EXPECT_NE(annotation->GetObjectW(), f.Annotation()->GetObjectW());
        EXPECT_EQ(f.Page().GetAnnotsCount(), 1);
    }
}

TEST(Annotations, AWidgetIsAWidgetWhereverAnAnnotationLeadsToIt)
{
    // A comment's /IRT and a pop-up's /Parent that name a widget (its copy: CopiesKeepTheirClass).
    COnePage reply("/Subtype/Text/IRT 9 0 R/Popup 10 0 R",
                   "9 0 obj <</Subtype/Widget/FT/Tx/Rect[0 0 1 1]>> endobj\n"
                   "10 0 obj <</Subtype/Popup/Parent 9 0 R>> endobj\n");
    auto& note = dynamic_cast<IMarkupAnnotation&>(*reply.Annotation());
    EXPECT_EQ(kind(note.GetIRT()), "Widget");
    EXPECT_NE(dynamic_cast<IWidgetAnnotation*>(note.GetIRT()), nullptr) << "a form field too";
    IPopupAnnotation* popup = note.GetPopup();
    ASSERT_NE(popup, nullptr);
    // Both routes lead to object 9 and must give the same wrapper, whichever is followed first.
    EXPECT_EQ(popup->GetParent(), note.GetIRT());
}

TEST(Annotations, ValidAnnotationsReportNoUnknownKey)
{
    // One dictionary of each kind with the keys PDF gives it.
    const char* cases[] = {
        "/Type/Annot/Subtype/Text/Rect[0 0 1 1]/Contents(a)/P 3 0 R/NM(x)/M(D:2020)/F "
        "4/AP<<>>/AS/Off/Border[0 0 "
        "1]/C[1 0 0]/StructParent 1/OC<<>>/T(me)/Popup 3 0 R/CA 1/RC(r)/CreationDate(D:2020)/IRT 3 0 "
        "R/Subj(s)/RT/R"
        "/IT/x/ExData<<>>/Open true/Name/Note/State(Accepted)/StateModel(Review)",
        "/Subtype/Link/Rect[0 0 1 1]/A<<>>/Dest[3 0 R/Fit]/H/I/PA<<>>/QuadPoints[]/BS<<>>",
        "/Subtype/FreeText/Rect[0 0 1 1]/DA(x)/Q 0/DS(d)/CL[]/BE<<>>/RD[0 0 0 0]/BS<<>>/LE/None",
        "/Subtype/Line/Rect[0 0 1 1]/L[0 0 1 1]/BS<<>>/LE[]/IC[]/LL 1/LLE 1/Cap true/LLO "
        "1/CP/Top/Measure<<>>/CO[]",
        "/Subtype/Square/Rect[0 0 1 1]/BS<<>>/IC[]/BE<<>>/RD[0 0 0 0]",
        "/Subtype/Polygon/Rect[0 0 1 1]/Vertices[]/BS<<>>/IC[]/BE<<>>/Measure<<>>",
        "/Subtype/Highlight/Rect[0 0 1 1]/QuadPoints[]",
        "/Subtype/Stamp/Rect[0 0 1 1]/Name/Approved",
        "/Subtype/Caret/Rect[0 0 1 1]/RD[0 0 0 0]/Sy/None",
        "/Subtype/Ink/Rect[0 0 1 1]/InkList[]/BS<<>>",
        "/Subtype/Popup/Rect[0 0 1 1]/Parent 3 0 R/Open false",
        "/Subtype/FileAttachment/Rect[0 0 1 1]/FS<<>>/Name/Tag",
        "/Subtype/Sound/Rect[0 0 1 1]/Sound 3 0 R/Name/Speaker",
        "/Subtype/Redact/Rect[0 0 1 1]/QuadPoints[]/IC[]/RO 3 0 R/OverlayText(x)/Repeat true/DA(x)/Q 1",
        "/Subtype/Widget/Rect[0 0 1 1]/H/P/MK<<>>/A<<>>/AA<<>>/BS<<>>/Parent 3 0 R/FT/Tx/T(a)/TU(b)/TM(c)/Ff "
        "0/V(v)"
        "/DV(d)/DA(x)/Q 0/DS(s)/RV(r)/MaxLen 3",
        "/Subtype/Widget/Rect[0 0 1 1]/FT/Ch/Opt[]/TI 0/I[]",
        "/Subtype/Screen/Rect[0 0 1 1]/T(t)/MK<<>>/A<<>>/AA<<>>",
        "/Subtype/Watermark/Rect[0 0 1 1]/FixedPrint<<>>",
    };
    // The entries test the keys, not their targets: the page 3 0 R stands in for pop-ups, sounds
    // and forms, and empty arrays and dictionaries for the rest. A key missing from its subtype's
    // table would appear in the reports.
    for (const char* entries : cases)
    {
        COnePage f(entries);
        TypedTesting::CRecordingCallback callback(0);
        // The result and the reports are checked separately, since a report need not by itself
        // make the check fail.
        EXPECT_TRUE(f.Annotation()->CheckIntegrity(callback)) << entries;
        EXPECT_EQ(callback.Reports(), "") << entries;
    }
}

TEST(Annotations, VersionsFollowThePdfVersionOfEachTypeAndKey)
{
    // The version is the highest that the type and its keys ask for: a text note alone needs 1.0,
    // but with /RT it needs 1.6. A redaction already needs 1.7, so /IC does not raise it.
    struct
    {
        const char* entries;
        TPdfFileVersion version;
    } const cases[] = {
        {"/Subtype/Text", PdfVersion10},
        {"/Subtype/Text/RT/R", PdfVersion16},
        {"/Subtype/Redact", PdfVersion17},
        {"/Subtype/Redact/IC[1 0 0]", PdfVersion17},
        {"/Subtype/Squiggly", PdfVersion14},
        {"/Subtype/Polygon", PdfVersion15},
        {"/Subtype/Link/QuadPoints[]", PdfVersion16},
        {"/Subtype/Caret", PdfVersion15},
    };
    for (const auto& c : cases)
    {
        COnePage f(c.entries);
        EXPECT_EQ(f.Annotation()->GetMinVersion(), c.version) << c.entries;
    }
    // A redaction in a 1.4 file is too new as a type, so the report names the object and not one
    // of its keys.
    COnePage early("/Subtype/Redact/Rect[0 0 1 1]", "", PdfVersion14);
    TypedTesting::CRecordingCallback callback(1);
    early.Annotation()->CheckIntegrity(callback);
    EXPECT_EQ(callback.Reports(), "1,2,Object: 5 0 obj");
}
