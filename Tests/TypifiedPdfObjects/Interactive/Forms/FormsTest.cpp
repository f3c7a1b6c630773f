/*
 * Builds small PDF documents from literal object text, works on them through the typed form
 * classes and compares what the getters give and what the dictionaries then hold. In CForm the
 * form is object 6 and the page's widget object 5, so a widget can be reached from the field tree
 * as well as from the page, and both ways must give the same wrapper. Edits go through one wrapper
 * and are then looked up in the bodies of the other objects concerned. Expected bodies are exact
 * strings, with a reference written as 5,0R, so the order of the entries matters too.
 */
#include "../Annotations/AnnotationTesting.h"

#include "AcroFormImpl.h"
#include "CatalogObjectImpl.h"
#include "DigitalSignatureImpl.h"
#include "PdfErrors.h"
#include "WidgetAnnotationImpl.h"
#include "WidgetDictionaries.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using AnnotationTesting::text;

namespace
{

// A form whose /Fields are objects 10 on; object 5 is the page's widget.
struct CForm : AnnotationTesting::COnePage
{
    // The further objects go into the same text as the form. A test that places a widget directly
    // among the root fields passes its own list, such as "[5 0 R]".
    explicit CForm(const std::string& widget, const std::string& more, const std::string& fields = "[10 0 R]")
        : COnePage(widget, "6 0 obj <</Fields " + fields + ">> endobj\n" + more)
    {
        // The form is hung into the catalog as a reference to object 6 after the base has built
        // the document. Without this entry GetAcroForm would have nothing to find.
        image.Object(1)->GetObjectBody()->AsDict()->SetValue(
            PdfNames::AcroForm,
            image.Document().GetValueCreator().CreateRefToTarget(image.Object(6)->GetRefTargetId()));
    }
    // Dereferences without a check, so it may be called just while the catalog has a form; after
    // RemoveAcroForm a test has to ask the catalog itself.
    IAcroForm& Form() { return *Catalog().GetAcroForm(); }
    CCatalogObjectImpl& Catalog() { return dynamic_cast<CCatalogObjectImpl&>(*image.Cache().GetRoot()); }
};

} // namespace

TEST(Forms, TheFieldTreeGivesFieldsAndWidgetsWithFullNamesAndInheritedValues)
{
    // Field top (10) has three kids: a (11) with its own type and value, b (12) with neither, and
    // c (13), which is a widget itself. The page's widget (5) is the kid of b.
    CForm f("/Subtype/Widget/Parent 12 0 R/AS/On/Rect[0 0 1 1]",
            "10 0 obj <</T(top)/FT/Btn/Ff 32768/V/On/Kids[11 0 R 12 0 R 13 0 R]>> endobj\n"
            "11 0 obj <</T(a)/FT/Tx/V(hello)/DV<FEFF00E9>/Parent 10 0 R>> endobj\n"
            "12 0 obj <</T(b)/Parent 10 0 R/Kids[5 0 R]>> endobj\n"
            "13 0 obj <</Subtype/Widget/T(c)/Parent 10 0 R/V[(x)(y)]/Rect[0 0 1 1]>> endobj\n");
    IAcroForm& form = f.Form();
    ASSERT_EQ(form.GetFieldsCount(), 1);
    IFields* top = form.GetFields(0);
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->IsWidget());
    ASSERT_EQ(top->GetKidsCount(), 3);
    EXPECT_FALSE(top->GetKids(0)->IsWidget());
    EXPECT_FALSE(top->GetKids(1)->IsWidget());
    EXPECT_TRUE(top->GetKids(2)->IsWidget());
    // An index past the end gives null, not an error, so callers can test the pointer.
    EXPECT_EQ(top->GetKids(3), nullptr);
    // The full name joins the /T of each ancestor and of the field with dots, from the root down.
    EXPECT_EQ(text(top->GetKids(0)->GetFullName()), "top.a");
    EXPECT_EQ(text(top->GetKids(2)->GetFullName()), "top.c");
    EXPECT_EQ(top->GetKids(0)->GetFT(), FieldTypeText);
    EXPECT_EQ(top->GetKids(1)->GetFT(), FieldTypeUnknown) << "own /FT only";
    EXPECT_EQ(top->GetKids(1)->GetInheritedFT(), FieldTypeButton);
    // -1 means that the field has no /Ff of its own, which keeps it apart from flags of 0. The
    // inherited getter climbs to top and finds 32768.
    EXPECT_EQ(top->GetKids(1)->GetFf(), -1);
    EXPECT_EQ(top->GetKids(1)->GetInheritedFf(), 32768);
    CFieldValue value;
    top->GetKids(0)->GetFieldValue(value);
    EXPECT_EQ(value.kind, CFieldValue::Text);
    EXPECT_EQ(text(value.text), "hello");
    // The same CFieldValue is filled again and again, so each read has to replace what the last
    // one left. <FEFF00E9> is UTF-16 with its byte order mark and gives the single letter U+00E9.
    top->GetKids(0)->GetDefaultValue(value);
    EXPECT_EQ(value.text, Orv::CUnicodeString(L"\u00e9"));
    // Field b has no /V, so the value comes from top, where it is the name /On and not a text.
    top->GetKids(1)->GetFieldValue(value);
    EXPECT_EQ(value.kind, CFieldValue::Name) << "inherited";
    EXPECT_EQ(value.name, Orv::CString("On"));
    // An array of strings is a kind of its own, with its entries in texts.
    top->GetKids(2)->GetFieldValue(value);
    EXPECT_EQ(value.kind, CFieldValue::Texts);
    EXPECT_EQ(value.texts.GetSize(), 2);

    // The page's widget is the kid of field b.
    auto* widget = dynamic_cast<CWidgetAnnotationImpl*>(f.Annotation());
    ASSERT_NE(widget, nullptr);
    // Pointer equality matters: the parent found from the page's side must be the very wrapper
    // that the field tree gives, or edits on one would pass the other by.
    EXPECT_EQ(widget->GetParent(), top->GetKids(1));
    // The widget has no /T, so it adds nothing and bears the name of field b.
    EXPECT_EQ(text(widget->GetFullName()), "top.b");
    EXPECT_EQ(widget->GetFieldType(), FieldTypeButton);
    EXPECT_EQ(widget->GetKids(0), nullptr) << "a widget has no kids";
}

TEST(Forms, EditsKeepParentAndKidsConsistent)
{
    CForm f("/Subtype/Widget/Rect[0 0 1 1]", "10 0 obj <</T(one)>> endobj\n11 0 obj <</T(two)>> endobj\n",
            "[10 0 R 11 0 R]");
    IFields& one = *f.Form().GetFields(0);
    IFields& two = *f.Form().GetFields(1);
    auto& widget = dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation());
    // Set twice to show that a widget already in /Kids is not listed again.
    widget.SetParent(&one);
    widget.SetParent(&one);
    EXPECT_EQ(f.Body(10), "<</T (one) /Kids [5,0R]>>") << "joined once";
    // Moving to another parent touches three objects: the old parent's /Kids, the new parent's
    // /Kids and the widget's /Parent. The old /Kids stays as an empty array.
    widget.SetParent(&two);
    EXPECT_EQ(f.Body(10), "<</T (one) /Kids []>>") << "left the former parent";
    EXPECT_EQ(f.Body(11), "<</T (two) /Kids [5,0R]>>");
    EXPECT_NE(f.Body(5).find("/Parent 11,0R"), std::string::npos);
    // Removal from the parent's side has to clear the kid's /Parent as well, or the kid would
    // still inherit from a field that no longer lists it.
    two.RemoveKidsAt(0);
    EXPECT_EQ(f.Body(5).find("/Parent"), std::string::npos) << "the kid names its parent no more";
    // A field made by its parent is linked both ways at once. The count of 2 below is this kid and
    // the widget made next, as the first widget had left the list.
    IFields* kid = one.AddKids();
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->GetParent(), &one);
    IWidgetAnnotation* made = one.AddWidgetKids();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), &one);
    EXPECT_EQ(one.GetKidsCount(), 2);
    EXPECT_EQ(dynamic_cast<IAnnotationObject*>(made)->GetType(), AnnotationWidget);
    // A field as its own parent would make a cycle, in which the climb for names and inherited
    // values had no end.
    ORV_EXPECT_INTERNAL_ERROR(widget.SetParent(&widget));
}

TEST(Forms, LinkingAnExistingWidgetAndRemovingAParentKeepTheTreeConsistent)
{
    CForm f("/Subtype/Widget/Rect[0 0 1 1]", "10 0 obj <</T(one)>> endobj\n11 0 obj <</T(two)>> endobj\n",
            "[10 0 R 11 0 R]");
    IFields& one = *f.Form().GetFields(0);
    IFields& two = *f.Form().GetFields(1);
    auto& widget = dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation());
    // Linking from the parent's side follows the same rules as SetParent: one entry however often
    // it is called, and both directions written.
    one.AddWidgetKids(&widget);
    one.AddWidgetKids(&widget);
    EXPECT_EQ(f.Body(10), "<</T (one) /Kids [5,0R]>>") << "linked once";
    EXPECT_EQ(widget.GetParent(), &one);
    // The widget is still linked to the first field, so the call has to take it out there before
    // it joins the second.
    two.AddWidgetKids(&widget);
    EXPECT_EQ(f.Body(10), "<</T (one) /Kids []>>") << "the former parent lets it go";
    EXPECT_EQ(f.Body(11), "<</T (two) /Kids [5,0R]>>");
    EXPECT_EQ(widget.GetParent(), &two);
    ORV_EXPECT_INTERNAL_ERROR(one.AddWidgetKids(nullptr));
    IWidgetAnnotation* other = one.AddWidgetKids();
    ASSERT_NE(other, nullptr);
    // A real widget offered to a widget is passed over silently, and it keeps its present parent,
    // as the last line of this group shows. Null, in contrast, raises an error.
    widget.AddWidgetKids(other);
    EXPECT_EQ(widget.GetKidsCount(), 0) << "a widget takes no kids";
    ORV_EXPECT_INTERNAL_ERROR(widget.AddWidgetKids(nullptr)); // as a field refuses it
    EXPECT_EQ(other->GetParent(), &one);

    // Works from the kid's side: the entry in the parent's /Kids and the kid's own /Parent go
    // together.
    widget.RemoveParent();
    EXPECT_EQ(f.Body(11), "<</T (two) /Kids []>>");
    EXPECT_EQ(f.Body(5).find("/Parent"), std::string::npos);
    EXPECT_EQ(widget.GetParent(), nullptr);
    widget.RemoveParent();
    EXPECT_EQ(widget.GetParent(), nullptr) << "no parent: nothing to do";
    IFields* kid = two.AddKids();
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(two.GetKidsCount(), 1);
    // A plain field leaves its parent in the same way as a widget does.
    kid->RemoveParent();
    EXPECT_EQ(two.GetKidsCount(), 0);
    EXPECT_EQ(kid->GetParent(), nullptr);
}

TEST(Forms, AWidgetsSubtypeIsReadWrittenAndRemoved)
{
    CForm f("/Subtype/Widget/Rect[0 0 1 1]", "");
    IWidgetAnnotation& widget = dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation());
    EXPECT_EQ(widget.GetSubtype(), Orv::CString("Widget"));
    // The widget has no identity of its own: its id is that of the object beneath it.
    EXPECT_EQ(widget.GetUniqueId(), f.image.Object(5)->GetUniqueId());
    // The subtype is written as a plain entry, so even a name that is not Widget is taken, and the
    // same wrapper reads it back.
    widget.SetSubtype("Screen");
    EXPECT_EQ(widget.GetSubtype(), Orv::CString("Screen"));
    EXPECT_NE(f.Body(5).find("/Subtype /Screen"), std::string::npos) << f.Body(5);
    // An absent subtype reads as an empty name, and removing it a second time changes nothing.
    widget.RemoveSubtype();
    EXPECT_EQ(widget.GetSubtype(), Orv::CString());
    EXPECT_EQ(f.Body(5).find("/Subtype"), std::string::npos) << f.Body(5);
    widget.RemoveSubtype();
    EXPECT_EQ(widget.GetSubtype(), Orv::CString());
}

TEST(Forms, WidgetEntries)
{
    CForm f("/Subtype/Widget/FT/Tx/H/P/MK<</BC[1 0 0]/BG[0.5]>>/BS<</W 1.5/S/D/D[3 2.5]>>/Rect[0 0 1 1]", "");
    auto& widget = dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation());
    EXPECT_EQ(widget.GetH(), HighlightPush);
    // The unknown value is what a getter gives for an entry it cannot place; no PDF name belongs
    // to it, so a setter refuses it.
    ORV_EXPECT_INTERNAL_ERROR(widget.SetH(HighlightUnknown));
    IAppearanceCharacteristics* mk = widget.GetMK();
    ASSERT_NE(mk, nullptr);
    EXPECT_EQ(mk->GetR(), 0) << "PDF's default rotation";
    Orv::CArray<float> colour;
    // Read twice into the same array: a getter that appended would leave six numbers instead of
    // three.
    mk->GetBC(colour);
    mk->GetBC(colour);
    EXPECT_EQ(colour.GetSize(), 3) << "emptied first";
    IBorderStyle* bs = widget.GetBS();
    ASSERT_NE(bs, nullptr);
    EXPECT_FLOAT_EQ(bs->GetW(), 1.5f);
    // /S /D is the dashed style, while the entry /D holds the lengths of the dashes; the two are
    // easily mixed up.
    EXPECT_EQ(bs->GetS(), BorderStyleDashed);
    Orv::CArray<float> dashes;
    bs->GetD(dashes);
    ASSERT_EQ(dashes.GetSize(), 2);
    EXPECT_FLOAT_EQ(dashes[1], 2.5f);
    EXPECT_EQ(widget.GetA(), nullptr);
    // The type has to be given, as it decides which /S is written into the new action and what
    // kind of action it is.
    IActionDict& action = widget.GetOrCreateA(ActionURI);
    EXPECT_EQ(action.GetType(), ActionURI);
    EXPECT_NE(f.Body(5).find("/A <</Type /Action /S /URI>>"), std::string::npos) << f.Body(5);
    widget.RemoveA();
    // /A was removed just before, so the search below shows that the refused call did not leave a
    // half-made dictionary. The space in "/A " keeps names such as /Annot from matching.
    ORV_EXPECT_INTERNAL_ERROR(widget.GetOrCreateA(TActionType(99)));
    EXPECT_EQ(f.Body(5).find("/A "), std::string::npos) << "no empty /A left behind";
}

TEST(Forms, ValidFormsReportNothingUnknown)
{
    CForm f(
        "/Type/Annot/Subtype/Widget/FT/Tx/T(name)/V(v)/DV(d)/DA(/Helv 0 Tf 0 g)/Q 1/MaxLen 9/Ff 0/F 4/Rect[0 "
        "0 1 "
        "1]/P 3 0 R/MK<</BC[0 0 0]/R 90>>/BS<</Type/Border/W 1/S/S>>/AP<</N 7 0 R>>",
        "7 0 obj <</Length 0>> stream\nendstream endobj\n10 0 obj <</T(group)/Kids[5 0 R]/FT/Tx>> endobj\n");
    // CForm writes /Fields alone into object 6, so the form's default appearance is added here
    // before the check.
    f.image.Object(6)->GetObjectBody()->AsDict()->SetValue(
        PdfNames::DA,
        f.image.Document().GetValueCreator().CreateString(Orv::CUnicodeString(L"/Helv 0 Tf 0 g")));
    // One callback collects from all the checks below, so the empty report at the end holds for
    // each of them.
    TypedTesting::CRecordingCallback callback(0);
    EXPECT_TRUE(f.Form().CheckIntegrity(callback));
    EXPECT_TRUE(f.Annotation()->CheckIntegrity(callback));
    EXPECT_TRUE(f.Form().GetFields(0) != nullptr);
    EXPECT_TRUE(dynamic_cast<CFieldsImpl&>(*f.Form().GetFields(0)).CheckIntegrity(callback));
    auto& widget = dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation());
    EXPECT_TRUE(dynamic_cast<CAppearanceCharacteristicsImpl&>(*widget.GetMK()).CheckIntegrity(callback));
    EXPECT_TRUE(dynamic_cast<CBorderStyleImpl&>(*widget.GetBS()).CheckIntegrity(callback));
    EXPECT_EQ(callback.Reports(), "");
}

TEST(Forms, SignatureDictionaries)
{
    CForm f("/Subtype/Widget/FT/Sig/V 8 0 R/Rect[0 0 0 0]",
            "8 0 obj "
            "<</Type/Sig/Filter/Adobe.PPKLite/SubFilter/ETSI.CAdES.detached/Contents<00ff>/ByteRange[0 10 20 "
            "30]/M(D:2026)/Reason(r)>> endobj\n");
    auto& widget = dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation());
    // A widget with /FT /Sig has an annotation type of its own, different from that of other
    // widgets.
    EXPECT_EQ(widget.GetType(), AnnotationSignatureWidget);
    IDigitalSignature* signature = widget.GetV();
    ASSERT_NE(signature, nullptr);
    EXPECT_EQ(signature->GetSubFilter(), SubFilterCadesDetached);
    EXPECT_EQ(signature->GetFilter(), Orv::CString("Adobe.PPKLite"));
    Orv::CArray<long long> range;
    // A number put in beforehand shows whether the getter empties the array: one that appended
    // would give five entries.
    range.Add(7);
    signature->GetByteRange(range);
    ASSERT_EQ(range.GetSize(), 4) << "emptied first";
    EXPECT_EQ(range[3], 30);
    Orv::CArray<unsigned char> contents;
    signature->GetContents(contents);
    // The hexadecimal string <00ff> gives two bytes, and the leading zero byte must not end it.
    ASSERT_EQ(contents.GetSize(), 2);
    EXPECT_EQ(contents[1], 0xff);
    EXPECT_EQ(text(signature->GetReason()), "r");
    EXPECT_FALSE(signature->IsActive());
    signature->MarkAsActive(true);
    EXPECT_TRUE(signature->IsActive());
    TypedTesting::CRecordingCallback callback(0);
    EXPECT_TRUE(signature->CheckIntegrity(callback));
    EXPECT_EQ(callback.Reports(), "");

    CForm fresh("/Subtype/Widget/FT/Sig/V(not a dictionary)/Rect[0 0 0 0]", "");
    auto& empty = dynamic_cast<CWidgetAnnotationImpl&>(*fresh.Annotation());
    // A /V that is a string is no signature dictionary, so the getter gives null although the
    // entry exists.
    EXPECT_EQ(empty.GetV(), nullptr);
    // The string gives way to a new signature, which is an object by itself: its number is taken
    // from the wrapper, as the test cannot know it beforehand.
    IDigitalSignature& made = empty.GetOrCreateV();
    const int number = dynamic_cast<CPdfObject*>(made.GetObjectW())->GetRefNumber();
    EXPECT_EQ(fresh.Body(number), "<</Type /Sig>>");
}

TEST(Forms, SignatureCountsContentsAndReferenceRemoval)
{
    struct CCase
    {
        const char* entries;
        int byteRangeCount, changesCount;
        bool hasContents;
        int contentsSize;
    };
    // Each row gives the entries and what they count as. A lone number such as /ByteRange 7 counts
    // as one. An empty string, () or <>, is still a /Contents, with no bytes, whereas the number
    // 12 and a missing entry are none.
    const CCase cases[] = {
        {"/ByteRange[0 840 960 240]/Changes[1 0 2]/Contents<00ff>", 4, 3, true, 2},
        {"/ByteRange 7/Changes[]/Contents()", 1, 0, true, 0},
        {"/Contents<>", 0, 0, true, 0},
        {"/Contents 12", 0, 0, false, 0},
        {"", 0, 0, false, 0},
    };
    for (const CCase& c : cases)
    {
        CForm f("/Subtype/Widget/FT/Sig/V 8 0 R/Rect[0 0 0 0]",
                std::string("8 0 obj <</Type/Sig") + c.entries + ">> endobj\n");
        IDigitalSignature& signature = *dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation()).GetV();
        EXPECT_EQ(signature.GetByteRangeCount(), c.byteRangeCount) << c.entries;
        EXPECT_EQ(signature.GetChangesCount(), c.changesCount) << c.entries;
        Orv::CArray<unsigned char> contents;
        // The byte left in the array must be gone afterwards also where GetContents returns false,
        // so a caller cannot take old bytes for the signature's.
        contents.Add(9);
        EXPECT_EQ(signature.GetContents(contents), c.hasContents) << c.entries;
        EXPECT_EQ(contents.GetSize(), c.contentsSize) << c.entries << ": emptied first";
    }

    // Object 8 holds its reference as a lone dictionary, object 9 as an array. Removal follows
    // different rules for the two.
    CForm f(
        "/Subtype/Widget/FT/Sig/V 8 0 R/Rect[0 0 0 0]",
        "8 0 obj <</Type/Sig/Reference<</Type/SigRef/TransformMethod/DocMDP>>>> endobj\n"
        "9 0 obj <</Type/Sig/Reference[<</TransformMethod/UR3>> <</TransformMethod/FieldMDP>>]>> endobj\n");
    IDigitalSignature& single = *dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation()).GetV();
    EXPECT_EQ(single.GetReferenceCount(), 1);
    single.RemoveReferenceAt(5);
    EXPECT_EQ(single.GetReferenceCount(), 0) << "a single dictionary goes whatever the index";
    EXPECT_EQ(f.Body(8), "<</Type /Sig>>");
    single.RemoveReferenceAt(0);
    EXPECT_EQ(f.Body(8), "<</Type /Sig>>") << "nothing left to remove";

    // No field leads to object 9, so its wrapper is taken from the document's typified objects
    // directly.
    IDigitalSignature& listed = *f.owner.GetTypifiedObject<CDigitalSignatureImpl>(f.image.Object(9));
    // In an array the index must name an entry: 2 is one past the last of two, so the call raises
    // an error and removes nothing.
    ORV_EXPECT_INTERNAL_ERROR(listed.RemoveReferenceAt(2));
    EXPECT_EQ(listed.GetReferenceCount(), 2);
    listed.RemoveReferenceAt(0);
    ASSERT_EQ(listed.GetReferenceCount(), 1);
    EXPECT_EQ(f.Body(9), "<</Type /Sig /Reference [<</TransformMethod /FieldMDP>>]>>");
}

TEST(Forms, TheCatalogMakesAnEmptyForm)
{
    AnnotationTesting::COnePage f("/Subtype/Text");
    auto& catalog = dynamic_cast<CCatalogObjectImpl&>(*f.image.Cache().GetRoot());
    EXPECT_EQ(catalog.GetAcroForm(), nullptr);
    // The form is made on the first call and found by the getter from then on as the same wrapper.
    IAcroForm& form = catalog.GetOrCreateAcroForm();
    EXPECT_EQ(catalog.GetAcroForm(), &form);
    EXPECT_EQ(form.GetFieldsCount(), 0);
    // The entries that a new form lacks read as their defaults, false and 0.
    EXPECT_FALSE(form.GetNeedAppearances());
    EXPECT_EQ(form.GetSigFlags(), 0);
    IFields& field = form.AddFields();
    EXPECT_EQ(form.GetFields(0), &field);
    catalog.RemoveAcroForm();
    EXPECT_EQ(catalog.GetAcroForm(), nullptr);
}

TEST(Forms, SignatureReferencesTransformParametersAndPermissions)
{
    CForm f("/Subtype/Widget/FT/Sig/V 8 0 R/Rect[0 0 0 0]",
            "8 0 obj "
            "<</Type/Sig/Filter/Adobe.PPKLite/Contents<00>/Reference[<</Type/SigRef/TransformMethod/DocMDP"
            "/DigestMethod/SHA256/TransformParams<</Type/TransformParams/P 1/V/1.2>>>>]>> endobj\n"
            "9 0 obj <</Type/Sig/Filter/Adobe.PPKLite/Contents<00>>> endobj\n");
    // The catalog gets a /Perms whose /DocMDP refers to object 8, the same object as the widget's
    // /V. Both ways must then lead to one signature wrapper, which is checked further down.
    f.image.Object(1)->GetObjectBody()->AsDict()->SetValue(
        PdfNames::Perms, f.image.Document().GetValueCreator().CreateDictionary());
    CPdfDictionary* perms = f.image.Object(1)->GetObjectBody()->AsDict()->GetValue(PdfNames::Perms)->AsDict();
    perms->SetValue(PdfNames::DocMDP, f.image.Document().GetValueCreator().CreateRefToTarget(
                                          f.image.Object(8)->GetRefTargetId()));
    IDigitalSignature& signature = *dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation()).GetV();
    ASSERT_EQ(signature.GetReferenceCount(), 1);
    ISignatureReference* reference = signature.GetReference(0);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetDigestMethod(), DigestSHA256);
    // The transform method decides the class of the parameters: DocMDP gives an IDocMDP, whatever
    // /Type the dictionary has.
    auto* docMDP = dynamic_cast<IDocMDP*>(reference->GetTransformParams());
    ASSERT_NE(docMDP, nullptr);
    EXPECT_EQ(docMDP->GetP(), 1);
    // After a new method the same entry is read by another class, so the parameters have to be
    // fetched again; the pointer taken before belongs to the old method.
    reference->SetTransformMethod(TransformFieldMDP);
    EXPECT_NE(dynamic_cast<IFieldMDP*>(reference->GetTransformParams()), nullptr) << "the new method's class";
    TypedTesting::CRecordingCallback callback(0);
    EXPECT_TRUE(reference->CheckIntegrity(callback));

    IPerms* permissions = f.Catalog().GetPerms();
    ASSERT_NE(permissions, nullptr);
    EXPECT_EQ(permissions->GetDocMDP(), &signature);
    EXPECT_EQ(permissions->GetUR3(), nullptr);
    EXPECT_EQ(permissions->GetMinVersion(), PdfVersion15);

    ISignatureReference& added = f.Form().GetFieldsCount() >= 0 ? signature.AddReference() : *reference;
    EXPECT_EQ(signature.GetReferenceCount(), 2);
    // A new reference has no method, so there is no class to choose. Even
    // GetOrCreateTransformParams gives null until SetTransformMethod has been called, and callers
    // have to keep to this order.
    EXPECT_EQ(added.GetTransformParams(), nullptr) << "no method yet";
    EXPECT_EQ(added.GetOrCreateTransformParams(), nullptr);
    added.SetTransformMethod(TransformUR);
    ASSERT_NE(dynamic_cast<IURTransformParams*>(added.GetOrCreateTransformParams()), nullptr);
    EXPECT_NE(f.Body(8).find("/TransformParams <</Type /TransformParams>>"), std::string::npos) << f.Body(8);
}

TEST(Forms, UsageRightsAreReadAndWrittenPerCategory)
{
    // The rights are mixed on purpose: arrays, a lone name under /Document, a name outside the
    // table and a number among the names.
    CForm f("/Subtype/Widget/FT/Sig/V 8 0 R/Rect[0 0 0 0]",
            "8 0 obj <</Type/Sig/Reference[<</TransformMethod/UR3/TransformParams<</Type/TransformParams"
            "/Form[/Add/FillIn/Online]/Annots[/Create/Frobnicate 7]/Document/FullSave/Signature[/Modify]"
            "/EF[/Import/Create]>>>>]>> endobj\n");
    IDigitalSignature& signature = *dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation()).GetV();
    EXPECT_EQ(signature.GetReference(0)->GetTransformMethod(), TransformUR) << "/UR3, the name since PDF 1.6";
    auto* rights = dynamic_cast<IURTransformParams*>(signature.GetReference(0)->GetTransformParams());
    ASSERT_NE(rights, nullptr);
    ASSERT_EQ(rights->GetFormCount(), 3);
    EXPECT_EQ(rights->GetForm(0), FormRightAdd);
    EXPECT_EQ(rights->GetForm(1), FormRightFillIn);
    EXPECT_EQ(rights->GetForm(2), FormRightOnline);
    EXPECT_EQ(rights->GetForm(3), FormRightUnknown) << "past the end";
    ASSERT_EQ(rights->GetAnnotsCount(), 3);
    // Entries that cannot be placed keep their positions as unknown instead of being dropped, so
    // an index means the same here as in the stored array.
    EXPECT_EQ(rights->GetAnnots(0), AnnotationRightCreate);
    EXPECT_EQ(rights->GetAnnots(1), AnnotationRightUnknown) << "a name outside the table";
    EXPECT_EQ(rights->GetAnnots(2), AnnotationRightUnknown) << "no name";
    EXPECT_EQ(rights->GetSignatureCount(), 1);
    EXPECT_EQ(rights->GetSignature(0), SignatureRightModify);
    ASSERT_EQ(rights->GetEFCount(), 2);
    EXPECT_EQ(rights->GetEF(0), EmbeddedFileRightImport);
    EXPECT_EQ(rights->GetEF(1), EmbeddedFileRightCreate);

    // A single name counts one and stays the first entry of the array an append makes.
    ASSERT_EQ(rights->GetDocumentCount(), 1);
    EXPECT_EQ(rights->GetDocument(0), DocumentRightFullSave);
    // An append does not look for duplicates: the right that is already there is written a second
    // time.
    rights->AddDocument(DocumentRightFullSave);
    EXPECT_EQ(rights->GetDocumentCount(), 2);
    EXPECT_NE(f.Body(8).find("/Document [/FullSave /FullSave]"), std::string::npos) << f.Body(8);

    // Once the category is removed, the next append starts a new array, so /FillIn stands there
    // alone.
    rights->RemoveForm();
    EXPECT_EQ(rights->GetFormCount(), 0);
    rights->AddForm(FormRightFillIn);
    EXPECT_NE(f.Body(8).find("/Form [/FillIn]"), std::string::npos) << f.Body(8);
    rights->AddAnnots(AnnotationRightSummaryView);
    // The new right has index 3, behind /Create, /Frobnicate and 7: the unknown entries survive
    // the append and still count.
    EXPECT_EQ(rights->GetAnnots(3), AnnotationRightSummaryView);
    rights->AddSignature(SignatureRightModify);
    rights->AddEF(EmbeddedFileRightModify);
    EXPECT_EQ(rights->GetEF(2), EmbeddedFileRightModify);

    // Kept to compare the whole body after the refused calls, whatever entry they might have
    // touched.
    const std::string before = f.Body(8);
    ORV_EXPECT_INTERNAL_ERROR(rights->AddEF(EmbeddedFileRightUnknown));
    // The cast makes a value for which the document rights have no name. The setters have to
    // refuse such a value before they write, as an array would otherwise be made or grown.
    ORV_EXPECT_INTERNAL_ERROR(rights->AddDocument(TPdfDict_URTransformParams_DocumentUsageRights(1)));
    ORV_EXPECT_INTERNAL_ERROR(rights->AddForm(FormRightUnknown));
    ORV_EXPECT_INTERNAL_ERROR(rights->AddAnnots(AnnotationRightUnknown));
    ORV_EXPECT_INTERNAL_ERROR(rights->AddSignature(SignatureRightUnknown));
    EXPECT_EQ(f.Body(8), before) << "nothing written";

    Orv::CArray<Orv::CString> names;
    // The untyped reading gives the stored name where the typed one says unknown; both have four
    // entries, the fourth being the appended /SummaryView.
    rights->GetRights(PdfNames::Annots, names);
    ASSERT_EQ(names.GetSize(), 4) << "the names as stored, beside the typed reading";
    EXPECT_EQ(names[1], Orv::CString("Frobnicate"));
    rights->RemoveDocument();
    rights->RemoveAnnots();
    rights->RemoveSignature();
    rights->RemoveEF();
    rights->RemoveForm();
    // No count is below 0, so a sum of 0 means that each category is empty.
    EXPECT_EQ(rights->GetDocumentCount() + rights->GetAnnotsCount() + rights->GetSignatureCount() +
                  rights->GetEFCount() + rights->GetFormCount(),
              0);
}

TEST(Forms, AppearanceCharacteristicsWithCaptionsIconsAndIconFit)
{
    // The dictionary has an entry of almost every kind: a colour as array and as lone number,
    // three captions, and two icons, of which /RI leads to an object that is just the number 42.
    CForm f("/Subtype/Widget/FT/Btn/Rect[0 0 1 1]/MK<</R 90/BC[1 0 0]/BG 0.5/CA(up)/RC(over)/AC(down)/TP 2"
            "/I 7 0 R/RI 8 0 R/IF<</SW/A/S/A/A[0 1]/FB true>>>>",
            "7 0 obj <</Type/XObject/Subtype/Form/BBox[0 0 9 9]/Length 0>> stream\nendstream endobj\n"
            "8 0 obj 42 endobj\n");
    auto& widget = dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation());
    IAppearanceCharacteristics& mk = *widget.GetMK();
    EXPECT_EQ(mk.GetR(), 90);
    EXPECT_EQ(mk.GetBCCount(), 3);
    EXPECT_EQ(mk.GetBGCount(), 1) << "a single number";
    EXPECT_EQ(text(mk.GetCA()), "up");
    EXPECT_EQ(text(mk.GetRC()), "over");
    EXPECT_EQ(text(mk.GetAC()), "down");
    EXPECT_EQ(mk.GetTP(), CaptionBelow);
    // An icon is given if its object is a form XObject. /I is one; /RI is not and gives null, as
    // the absent /IX does.
    ASSERT_NE(mk.GetI(), nullptr);
    EXPECT_EQ(mk.GetI()->GetBBox().right, 9);
    EXPECT_EQ(mk.GetRI(), nullptr) << "an object holding a number";
    EXPECT_EQ(mk.GetIX(), nullptr);

    IIconFit* fit = mk.GetIF();
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(mk.GetIF(), fit);
    EXPECT_EQ(fit->GetSW(), IconScaleAlways);
    EXPECT_EQ(fit->GetS(), IconScalingAnamorphic);
    Orv::CArray<float> position;
    // The 7 must vanish when the position is read, so that two numbers remain and not three.
    position.Add(7);
    fit->GetA(position);
    ASSERT_EQ(position.GetSize(), 2) << "emptied first";
    EXPECT_EQ(position[1], 1.0f);
    EXPECT_EQ(fit->GetACount(), 2);
    EXPECT_TRUE(fit->GetFB());
    TypedTesting::CRecordingCallback callback(0);
    EXPECT_TRUE(dynamic_cast<CAppearanceCharacteristicsImpl&>(mk).CheckIntegrity(callback));
    EXPECT_TRUE(dynamic_cast<CIconFitImpl&>(*fit).CheckIntegrity(callback));
    EXPECT_EQ(callback.Reports(), "");

    // The names PDF gives each entry, both ways.
    struct
    {
        const char* name;
        int when;
        int scaling;
    } const names[] = {{"A", 3, 0}, {"B", 0, -1}, {"S", 1, -1}, {"N", 2, -1}, {"P", -1, 1}, {"X", -1, -1}};
    // The one name goes into both entries, whose tables differ: A is 3 for /SW and 0 for /S, B
    // means something just to /SW and P just to /S. X is in neither table and reads as -1 twice.
    for (const auto& row : names)
    {
        SCOPED_TRACE(row.name);
        auto& fitImpl = dynamic_cast<CIconFitImpl&>(*fit);
        // SetName writes the name as it is, past the enumerations, and so can store names that
        // SetSW and SetS would refuse.
        fitImpl.SetName(PdfNames::SW, row.name);
        fitImpl.SetName(PdfNames::S, row.name);
        EXPECT_EQ(fit->GetSW(), row.when);
        EXPECT_EQ(fit->GetS(), row.scaling);
    }
    // Overwrites the X that the loop left in both entries. With /A and /FB removed, the body shows
    // these two names and nothing else.
    fit->SetS(IconScalingProportional);
    fit->SetSW(IconScaleNever);
    fit->RemoveA();
    fit->RemoveFB();
    EXPECT_NE(f.Body(5).find("/IF <</SW /N /S /P>>"), std::string::npos) << f.Body(5);
    ORV_EXPECT_INTERNAL_ERROR(fit->SetS(IconScalingUnknown));
    ORV_EXPECT_INTERNAL_ERROR(fit->SetSW(IconScaleUnknown));
    // The array still holds the two numbers read earlier, and reading the absent /A has to empty
    // it.
    fit->GetA(position);
    EXPECT_EQ(position.GetSize(), 0);

    // Positions: only the integers 0 to 6 are positions.
    auto& mkImpl = dynamic_cast<CAppearanceCharacteristicsImpl&>(mk);
    CPdfValueCreator& values = f.image.Document().GetValueCreator();
    // 9 and -1 are outside the range, and a name is no number. The real 2.0 is refused too,
    // although the integer 2 would be a position. SetValue is used because SetTP takes no such
    // values.
    for (CPdfValue* other :
         std::initializer_list<CPdfValue*>{values.CreateInt(9), values.CreateInt(-1),
                                           values.CreateName("CaptionBelow"), values.CreateFloat(2.0)})
    {
        mkImpl.SetValue(PdfNames::TP, other);
        EXPECT_EQ(mk.GetTP(), CaptionUnknown) << f.Body(5);
    }
    // 6 is the upper end of the range and still valid.
    mk.SetTP(CaptionOverlaid);
    EXPECT_NE(f.Body(5).find("/TP 6"), std::string::npos);
    ORV_EXPECT_INTERNAL_ERROR(mk.SetTP(CaptionUnknown));
    mk.SetRC(L"again");
    EXPECT_EQ(text(mk.GetRC()), "again");
    mk.RemoveRC();
    mk.RemoveAC();
    mk.RemoveTP();
    EXPECT_EQ(mk.GetTP(), CaptionUnknown);
    EXPECT_EQ(mk.GetRC().GetLength(), 0);
    mk.RemoveIF();
    EXPECT_EQ(mk.GetIF(), nullptr);
    // The icon fit was removed just before, so this one is new; a second call must give the same
    // one instead of another.
    IIconFit& made = mk.GetOrCreateIF();
    EXPECT_EQ(&mk.GetOrCreateIF(), &made);
    EXPECT_NE(f.Body(5).find("/IF <<>>"), std::string::npos) << "a new icon fit stays empty";

    // A new icon is a form XObject with (empty) content, so that it is a stream when written.
    IFormObject& icon = mk.GetOrCreateIX();
    EXPECT_EQ(&mk.GetOrCreateIX(), &icon);
    auto* object = dynamic_cast<CPdfObject*>(icon.GetObjectW());
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetStream(), nullptr);
    EXPECT_EQ(f.Body(object->GetRefNumber()), "<</Type /XObject /Subtype /Form /BBox [0 0 0 0]>>");
    // A stream cannot stand inside another dictionary, so /IX holds a reference to the icon's
    // object.
    EXPECT_NE(f.Body(5).find("/IX " + std::to_string(object->GetRefNumber()) + ",0R"), std::string::npos);
    mk.RemoveI();
    EXPECT_EQ(mk.GetI(), nullptr);
}

TEST(Forms, GetOrCreateParentPutsANewFieldAboveInTheKidsPlace)
{
    // The widget is a root field itself, second in /Fields behind another field, so the test can
    // see whether the order is kept.
    CForm f("/Subtype/Widget/FT/Tx/T(w)/Rect[0 0 1 1]", "10 0 obj <</T(other)>> endobj\n", "[10 0 R 5 0 R]");
    auto& widget = dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation());
    // The new field is put between the form and the widget: it takes over the widget's position in
    // /Fields and has the widget as its kid.
    IFields& parent = widget.GetOrCreateParent();
    EXPECT_EQ(&widget.GetOrCreateParent(), &parent) << "made once";
    EXPECT_EQ(widget.GetParent(), &parent);
    EXPECT_FALSE(parent.IsWidget());
    const int number =
        dynamic_cast<CPdfObject*>(dynamic_cast<CFieldsImpl&>(parent).GetObjectW())->GetRefNumber();
    const std::string ref = std::to_string(number) + ",0R";
    // The new field starts with its kid alone. /T and /FT stay with the widget.
    EXPECT_EQ(f.Body(number), "<</Kids [5,0R]>>");
    EXPECT_EQ(f.Body(6), "<</Fields [10,0R " + ref + "]>>") << "in the widget's place";
    // The widget's full name follows at once, from "w" to "group.w", so a name is not to be kept
    // across edits of an ancestor.
    parent.SetT(L"group");
    EXPECT_EQ(text(widget.GetFullName()), "group.w");
    EXPECT_EQ(parent.GetKids(0), &widget);

    // A field above a field; a /Parent naming a missing object gets a new one too.
    IFields& top = parent.GetOrCreateParent();
    EXPECT_EQ(
        f.Body(6),
        "<</Fields [10,0R " +
            std::to_string(
                dynamic_cast<CPdfObject*>(dynamic_cast<CFieldsImpl&>(top).GetObjectW())->GetRefNumber()) +
            ",0R]>>");
    // The new top has no /T and adds neither a part nor a dot to the name.
    EXPECT_EQ(text(widget.GetFullName()), "group.w");
    CFieldsImpl& other = dynamic_cast<CFieldsImpl&>(*f.Form().GetFields(0));
    // No object 99 exists, so the field has a /Parent entry but no parent. The dangling reference
    // has to be replaced, not taken for an answer.
    other.SetValue(PdfNames::Parent,
                   f.image.Document().GetValueCreator().CreateRef(99, 0, f.image.Document()));
    IFields& adopted = other.GetOrCreateParent();
    EXPECT_EQ(other.GetParent(), &adopted);
    EXPECT_EQ(adopted.GetKidsCount(), 1);
    EXPECT_EQ(adopted.GetKids(0), &other);
}

TEST(Forms, ARootFieldGivenAParentLeavesTheRootFields)
{
    CForm f("/Subtype/Widget/Rect[0 0 1 1]", "10 0 obj <</T(one)>> endobj\n11 0 obj <</T(two)>> endobj\n",
            "[10 0 R 11 0 R]");
    IFields& one = *f.Form().GetFields(0);
    IFields& two = *f.Form().GetFields(1);
    // The second field is listed in the form's /Fields until now. Leaving it there would show it
    // twice in the tree, as a root and as a kid, so the move takes it out.
    two.SetParent(&one);
    EXPECT_EQ(f.Body(6), "<</Fields [10,0R]>>");
    EXPECT_EQ(f.Body(10), "<</T (one) /Kids [11,0R]>>");
    EXPECT_EQ(text(two.GetFullName()), "one.two");
}

TEST(Forms, ADirectFormInTheCatalogIsTheForm)
{
    CForm f("/Subtype/Widget/FT/Tx/T(name)/V(Ann)/Rect[0 0 1 1]", "", "[5 0 R]");
    // The catalog holds a copy of object 6 directly.
    CPdfDictionary& catalog = *f.image.Object(1)->GetObjectBody()->AsDict();
    CPdfValueCreator& values = f.image.Document().GetValueCreator();
    // The copy replaces the reference to object 6, which stays in the document. /NeedAppearances
    // goes into the copy alone, so reading it as true proves that the copy is the form in use.
    catalog.SetValue(PdfNames::AcroForm, values.Clone(f.image.Object(6)->GetObjectBody()));
    catalog.GetValue(PdfNames::AcroForm)
        ->AsDict()
        ->SetValue(PdfNames::NeedAppearances, values.CreateBool(true));
    IAcroForm* form = f.Catalog().GetAcroForm();
    ASSERT_NE(form, nullptr);
    // Although there is no object to identify it, a direct form must give the same wrapper on each
    // call.
    EXPECT_EQ(f.Catalog().GetAcroForm(), form);
    EXPECT_EQ(form->GetObjectW(), nullptr) << "a direct dictionary has no object";
    EXPECT_TRUE(form->GetNeedAppearances());
    ASSERT_EQ(form->GetFieldsCount(), 1);
    IFields* field = form->GetFields(0);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->IsWidget());
    CFieldValue value;
    field->GetFieldValue(value);
    EXPECT_EQ(text(value.text), "Ann");
    TypedTesting::CRecordingCallback callback(0);
    EXPECT_TRUE(form->CheckIntegrity(callback));
    EXPECT_EQ(callback.Reports(), "");

    // Getting or creating keeps the form where it is, and edits go into the catalog's dictionary.
    EXPECT_EQ(&f.Catalog().GetOrCreateAcroForm(), form);
    form->SetSigFlags(3);
    EXPECT_NE(f.Body(1).find("/AcroForm <</Fields [5,0R] /NeedAppearances true /SigFlags 3>>"),
              std::string::npos)
        << f.Body(1);
    // Giving the widget a parent puts the parent among the direct form's root fields.
    IFields& parent = field->GetOrCreateParent();
    EXPECT_EQ(form->GetFields(0), &parent);
    // The smart pointer holds the copy. The flags set above come along, so the copy is taken from
    // the current state.
    Orv::CPtr<IPdfTypifiedObject> copy = form->CreateCopy();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetObjectW(), nullptr) << "the copy is an object of its own";
    EXPECT_EQ(dynamic_cast<IAcroForm&>(*copy).GetSigFlags(), 3);
    f.Catalog().RemoveAcroForm();
    EXPECT_EQ(f.Catalog().GetAcroForm(), nullptr);
}

TEST(Forms, EverySignatureEntryReadsWritesAndGoes)
{
    // Some entries come in their less usual forms: /Cert as a lone string instead of an array, and
    // /Changes with a name between its numbers.
    CForm f("/Subtype/Widget/FT/Sig/V 8 0 R/Rect[0 0 0 0]",
            "8 0 obj <</Type/Sig/Filter/Adobe.PPKLite/SubFilter/adbe.x509.rsa_sha1/Contents<00>/Cert<0102>"
            "/ByteRange[0 1 2 3]/Changes[1 /X 2]/R 65541/V 2/Prop_AuthTime 300/Prop_AuthType/Fingerprint"
            "/Reference[<</TransformMethod/DocMDP>> <</TransformMethod/UR>>]>> endobj\n");
    IDigitalSignature& signature = *dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation()).GetV();
    EXPECT_EQ(signature.GetCertCount(), 1) << "a single string";
    Orv::CArray<unsigned char> bytes;
    ASSERT_TRUE(signature.GetCert(0, bytes));
    EXPECT_EQ(bytes.GetSize(), 2);
    // An index past the end returns false and empties the array, so bytes of the first certificate
    // cannot be mistaken for a second.
    EXPECT_FALSE(signature.GetCert(1, bytes));
    EXPECT_EQ(bytes.GetSize(), 0);
    // The array is empty at this point, which is enough here: the lone string has to become an
    // array in which it stays first, and the count rises to 2.
    signature.AddCert(bytes);
    EXPECT_EQ(signature.GetCertCount(), 2) << "the single string kept first";
    Orv::CArray<long long> changes;
    changes.Add(9);
    signature.GetChanges(changes);
    ASSERT_EQ(changes.GetSize(), 3) << "emptied first";
    // The name /X reads as -1 and keeps its position, so the 2 behind it does not move up.
    EXPECT_EQ(changes[1], -1);
    EXPECT_EQ(signature.GetR(), 65541);
    EXPECT_EQ(signature.GetV(), 2);
    EXPECT_EQ(signature.GetProp_AuthTime(), 300);
    EXPECT_EQ(signature.GetProp_AuthType(), AuthTypeFingerprint);
    ORV_EXPECT_INTERNAL_ERROR(signature.SetProp_AuthType(AuthTypeUnknown));
    signature.SetProp_AuthType(AuthTypePassword);
    EXPECT_NE(f.Body(8).find("/Prop_AuthType /Password"), std::string::npos);

    // With the DocMDP entry gone, the UR entry moves up to index 0.
    signature.RemoveReferenceAt(0);
    ASSERT_EQ(signature.GetReferenceCount(), 1);
    ISignatureReference& reference = *signature.GetReference(0);
    EXPECT_EQ(reference.GetTransformMethod(), TransformUR);
    // This reference came without parameters. As it has a method, they can be made, unlike in a
    // reference that has none.
    auto& rights = dynamic_cast<IURTransformParams&>(*reference.GetOrCreateTransformParams());
    rights.SetV("2.2");
    rights.SetP(true);
    EXPECT_EQ(rights.GetV(), Orv::CString("2.2"));
    EXPECT_TRUE(rights.GetP());
    // An absent /P reads as false, so removing it undoes the true set above.
    rights.RemoveP();
    EXPECT_FALSE(rights.GetP());
    // The parameters made for UR stay in place and are now read as those of DocMDP, so no second
    // dictionary has to be created.
    reference.SetTransformMethod(TransformDocMDP);
    auto& docMDP = dynamic_cast<IDocMDP&>(*reference.GetTransformParams());
    docMDP.SetV(DocMDPVersion1_2);
    EXPECT_NE(f.Body(8).find("/V /1.2"), std::string::npos) << "the name 1.2: " << f.Body(8);
    EXPECT_EQ(docMDP.GetV(), DocMDPVersion1_2);
    reference.SetTransformMethod(TransformFieldMDP);
    auto& fieldMDP = dynamic_cast<IFieldMDP&>(*reference.GetTransformParams());
    // FieldMDP finds the /V that was written for DocMDP, as both use the same entry of the same
    // dictionary.
    EXPECT_EQ(fieldMDP.GetV(), FieldMDPVersion1_2);
    Orv::CArray<Orv::CUnicodeString> names;
    names.Add(L"a.b");
    fieldMDP.SetFields(names);
    EXPECT_EQ(fieldMDP.GetFieldsCount(), 1);
    reference.RemoveTransformParams();
    EXPECT_EQ(reference.GetTransformParams(), nullptr);
    // Without a method the reference is back in the state of a new one, and even the creating
    // getter gives null.
    reference.RemoveTransformMethod();
    EXPECT_EQ(reference.GetOrCreateTransformParams(), nullptr) << "no method, no parameters";
    signature.RemoveReference();
    EXPECT_EQ(signature.GetReferenceCount(), 0);

    // Every entry goes with its remover: nothing is left but /Type.
    signature.RemoveFilter();
    signature.RemoveSubFilter();
    signature.RemoveContents();
    signature.RemoveCert();
    signature.RemoveByteRange();
    signature.RemoveChanges();
    signature.RemoveR();
    signature.RemoveV();
    signature.RemoveProp_AuthTime();
    signature.RemoveProp_AuthType();
    // These five texts are not in the source, so they are set first to give their removers
    // something to take away.
    signature.SetName(L"n");
    signature.SetLocation(L"l");
    signature.SetReason(L"r");
    signature.SetContactInfo(L"c");
    signature.SetM(L"D:2026");
    signature.RemoveName();
    signature.RemoveLocation();
    signature.RemoveReason();
    signature.RemoveContactInfo();
    signature.RemoveM();
    // Comparing the whole body catches an entry whose remover did nothing, whichever it is.
    EXPECT_EQ(f.Body(8), "<</Type /Sig>>");
    EXPECT_EQ(signature.GetR(), -1);
    EXPECT_EQ(signature.GetProp_AuthType(), AuthTypeUnknown);
}

TEST(Forms, PermissionsMakeAndDropTheirSignatures)
{
    CForm f("/Subtype/Widget/Rect[0 0 0 0]", "");
    CPdfValueCreator& values = f.image.Document().GetValueCreator();
    // The permissions are built by hand to have two awkward entries: /UR3 as a direct dictionary
    // and /DocMDP as a reference to an object that does not exist.
    CPdfDictionary* perms = values.CreateDictionary();
    CPdfDictionary* direct = values.CreateDictionary();
    direct->SetValue(PdfNames::Filter, values.CreateName("Adobe.PPKLite"));
    perms->SetValue(PdfNames::UR3, direct);
    perms->SetValue(PdfNames::DocMDP, values.CreateRef(99, 0, f.image.Document()));
    f.image.Object(1)->GetObjectBody()->AsDict()->SetValue(PdfNames::Perms, perms);
    IPerms& permissions = *f.Catalog().GetPerms();
    IDigitalSignature* given = permissions.GetUR3();
    ASSERT_NE(given, nullptr) << "a direct dictionary";
    // A signature without an object can be read like any other, but callers have to expect null
    // here.
    EXPECT_EQ(given->GetObjectW(), nullptr);
    EXPECT_EQ(given->GetFilter(), Orv::CString("Adobe.PPKLite"));
    EXPECT_EQ(permissions.GetDocMDP(), nullptr) << "a missing object";
    // The creating getter turns the direct dictionary into an object and puts a reference in its
    // place. Work on with the signature returned here, as the one read before belonged to the
    // direct dictionary.
    IDigitalSignature& ur3 = *permissions.GetOrCreateUR3();
    EXPECT_NE(ur3.GetObjectW(), nullptr) << "moved into an object";
    EXPECT_EQ(permissions.GetUR3(), &ur3);
    EXPECT_EQ(ur3.GetFilter(), Orv::CString("Adobe.PPKLite")) << "its content kept in the new object";
    // A reference that leads nowhere counts as no signature, so a new one is made and takes its
    // place.
    IDigitalSignature& docMDP = *permissions.GetOrCreateDocMDP();
    EXPECT_EQ(permissions.GetDocMDP(), &docMDP);
    const int number = dynamic_cast<CPdfObject*>(docMDP.GetObjectW())->GetRefNumber();
    EXPECT_EQ(f.Body(number), "<</Type /Sig>>");
    permissions.RemoveDocMDP();
    permissions.RemoveUR3();
    EXPECT_EQ(permissions.GetDocMDP(), nullptr);
    EXPECT_EQ(permissions.GetUR3(), nullptr);
    // Removing a permission takes the entry out of /Perms; the signature's object keeps its
    // content, so other references to it still work.
    EXPECT_EQ(f.Body(number), "<</Type /Sig>>") << "the object stays";
}

TEST(Forms, FieldBorderAndHighlightEntriesGo)
{
    // Fields 5 and 11 are both kids of 10 and both name it as parent, so the removal of /Kids at
    // the end has two kids to see to.
    CForm f(
        "/Subtype/Widget/FT/Tx/T(w)/TU(u)/TM(m)/Ff 2/H/I/Parent 10 0 R/BS<</W 2/S/U/D[1 2]>>/Rect[0 0 1 1]",
        "10 0 obj <</T(top)/Kids[5 0 R 11 0 R]>> endobj\n11 0 obj <</T(kid)/Parent 10 0 R>> endobj\n");
    auto& widget = dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation());
    IBorderStyle& border = *widget.GetBS();
    EXPECT_EQ(border.GetDCount(), 2);
    border.RemoveW();
    border.RemoveS();
    border.RemoveD();
    // A border without /W has the width 1 that PDF gives by default, not 0.
    EXPECT_FLOAT_EQ(border.GetW(), 1.0f);
    widget.RemoveH();
    widget.RemoveT();
    widget.RemoveTU();
    widget.RemoveTM();
    widget.RemoveFf();
    // An absent /H reads as unknown; the getter does not put the standard's default in its place.
    EXPECT_EQ(widget.GetH(), HighlightUnknown);
    EXPECT_EQ(widget.GetFf(), -1);
    // With its own /T gone the widget takes the name of its parent, since only the parts that
    // exist are joined.
    EXPECT_EQ(text(widget.GetFullName()), "top");
    IFields& top = *widget.GetParent();
    // Dropping the whole list has to clear /Parent in each kid, also in the plain field 11 that
    // this test holds no wrapper for.
    top.RemoveKids();
    EXPECT_EQ(top.GetKidsCount(), 0);
    EXPECT_EQ(widget.GetParent(), nullptr) << "the kids name it no more";
    EXPECT_EQ(f.Body(11), "<</T (kid)>>");
    EXPECT_EQ(f.Body(10), "<</T (top)>>");
}

// The catalog of a form whose usage rights a signing service added: /Perms and its /UR3 given directly,
// as real files have them.
TEST(Forms, AUsageRightsSignatureGivenDirectlyInPermsIsRead)
{
    TypedTesting::CDocumentImage image(
        "1 0 obj <</AcroForm 5 0 R/Pages 2 0 R/Perms <</UR3 <</ByteRange[0 1529 13929 687188]"
        "/Contents<308214c206092a864886f70d010702a0>/Filter/Adobe.PPKLite/M(D:20110725103443+02'00')"
        "/Name(ARE Acrobat Product v8.0 P23 0002337)/Prop_Build<</App<</Name/Exchange-Pro/OS[/Win]/R 590850"
        "/REx(9.4.2)/TrustedMode false>>/Filter<</Date(Jan 30 2011 00:00:00)/Name/Adobe.PPKLite/R 131103/V "
        "2>>"
        "/PubSec<</Date(Jan 30 2011 00:00:00)/NonEFontNoWarn true/R 131103>>>>"
        "/Reference[<</Data 1 0 R/TransformMethod/UR3/TransformParams<</Annots[/Create/Delete/Modify/Copy"
        "/Import/Export]/Document[/FullSave]/Form[/Add/FillIn/Delete/SubmitStandalone]/Signature[/Modify]"
        "/Type/TransformParams/V/2.2>>/Type/SigRef>>]/SubFilter/adbe.pkcs7.detached/Type/Sig>>>>"
        "/Type/Catalog>> endobj\n"
        "2 0 obj <</Type/Pages/Kids[]/Count 0>> endobj\n"
        "5 0 obj <</Fields[]>> endobj\n");
    // This document is not built on COnePage, so the cache has to be told which object is the
    // catalog before GetRoot is used.
    image.Cache().SetRoot(image.Object(1));
    IPerms* permissions = dynamic_cast<CCatalogObjectImpl&>(*image.Cache().GetRoot()).GetPerms();
    ASSERT_NE(permissions, nullptr);
    EXPECT_EQ(permissions->GetDocMDP(), nullptr);
    IDigitalSignature* ur3 = permissions->GetUR3();
    ASSERT_NE(ur3, nullptr);
    // The cast to a const pointer selects the const form of the getter, which has to give the same
    // wrapper.
    EXPECT_EQ(static_cast<const IPerms*>(permissions)->GetUR3(), ur3);
    EXPECT_EQ(ur3->GetFilter(), Orv::CString("Adobe.PPKLite"));
    EXPECT_EQ(ur3->GetSubFilter(), SubFilterPkcs7Detached);
    Orv::CArray<long long> range;
    ur3->GetByteRange(range);
    ASSERT_EQ(range.GetSize(), 4);
    // The last number of four, which shows that order and size of the values survive the reading.
    EXPECT_EQ(range[3], 687188);
    Orv::CArray<unsigned char> contents;
    EXPECT_TRUE(ur3->GetContents(contents));
    // 32 hexadecimal digits make 16 bytes.
    EXPECT_EQ(contents.GetSize(), 16);
    ASSERT_EQ(ur3->GetReferenceCount(), 1);
    ISignatureReference* reference = ur3->GetReference(0);
    ASSERT_NE(reference, nullptr);
    // The name /UR3 reads as the same method as /UR, so its parameters are usage rights.
    EXPECT_EQ(reference->GetTransformMethod(), TransformUR);
    auto* rights = dynamic_cast<IURTransformParams*>(reference->GetTransformParams());
    ASSERT_NE(rights, nullptr);
    EXPECT_EQ(rights->GetAnnotsCount(), 6);
    // The last entries are asked for, as an index that is off by one would show there as unknown.
    EXPECT_EQ(rights->GetAnnots(5), AnnotationRightExport);
    EXPECT_EQ(rights->GetDocument(0), DocumentRightFullSave);
    EXPECT_EQ(rights->GetForm(3), FormRightSubmitStandalone);
    EXPECT_EQ(rights->GetSignature(0), SignatureRightModify);
    TypedTesting::CRecordingCallback callback(0);
    EXPECT_TRUE(ur3->CheckIntegrity(callback)) << callback.Reports();
}

// Each getter's const twin gives what the plain form gives, through the published interfaces.
TEST(Forms, ConstTwinsGiveWhatThePlainGettersGive)
{
    // Each entry that has a getter with a const twin is filled in, as a missing one would give
    // null on both sides and prove nothing. Object 20 serves both the widget's and the field's
    // /AA, and object 21 all three icons.
    CForm f("/Subtype/Widget/FT/Sig/Parent 10 0 R/V 8 0 R/AA<</K 20 0 R>>/Rect[0 0 1 1]/P 3 0 R"
            "/MK<</I 21 0 R/RI 21 0 R/IX 21 0 R/IF<</SW/A>>>>/A<</S/URI/URI(http://a)>>/BS<</W 2>>",
            "8 0 obj <</Type/Sig/Reference[<</Type/SigRef/TransformMethod/DocMDP"
            "/TransformParams<</Type/TransformParams/P 2>>>>]>> endobj\n"
            "10 0 obj <</T(top)/Kids[5 0 R]/AA<</K 20 0 R>>>> endobj\n"
            "20 0 obj <</S/JavaScript/JS(1)>> endobj\n"
            "21 0 obj <</Type/XObject/Subtype/Form/BBox[0 0 1 1]/Length 0>> stream\nendstream endobj\n");
    IAcroForm& form = f.Form();
    // The const references choose the const overloads; the same call on the plain reference would
    // test the other getter twice.
    const IAcroForm& constForm = form;
    IFields* top = form.GetFields(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(constForm.GetFields(0), top);
    const IFields& constTop = *top;
    EXPECT_EQ(constTop.GetKids(0), top->GetKids(0));
    EXPECT_NE(constTop.GetAA(), nullptr);
    EXPECT_EQ(constTop.GetAA(), top->GetAA());

    auto& widget = dynamic_cast<IWidgetAnnotation&>(*f.Annotation());
    const IWidgetAnnotation& constWidget = widget;
    const auto& constAnnotation = dynamic_cast<const IAnnotationObject&>(widget);
    // A widget has no kids through the const interface either.
    EXPECT_EQ(constWidget.GetKids(0), nullptr);
    // Pointers to void let getters of different types share one list. The two sides of a pair must
    // have the same interface type, since one object can have different addresses for different
    // base classes.
    const std::vector<std::pair<const void*, const void*>> pairs = {
        {constWidget.GetParent(), top},
        {constWidget.GetAA(), widget.GetAA()},
        {constWidget.GetMK(), widget.GetMK()},
        {constWidget.GetA(), widget.GetA()},
        {constWidget.GetBS(), widget.GetBS()},
        {constWidget.GetV(), widget.GetV()},
        {constAnnotation.GetP(), f.Annotation()->GetP()},
    };
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        // Checked first, because two nulls would be equal and pass the comparison.
        EXPECT_NE(pairs[i].second, nullptr) << i;
        EXPECT_EQ(pairs[i].first, pairs[i].second) << i;
    }

    IAppearanceCharacteristics& mk = *widget.GetMK();
    const IAppearanceCharacteristics& constMK = mk;
    // The three icons share one object, so what counts here is that each twin agrees with its own
    // plain getter and that neither is null.
    for (auto [twin, plain] : {std::pair<const void*, const void*>{constMK.GetI(), mk.GetI()},
                               {constMK.GetRI(), mk.GetRI()},
                               {constMK.GetIX(), mk.GetIX()},
                               {constMK.GetIF(), mk.GetIF()}})
    {
        EXPECT_NE(plain, nullptr);
        EXPECT_EQ(twin, plain);
    }

    IDigitalSignature& signature = *widget.GetV();
    const IDigitalSignature& constSignature = signature;
    ISignatureReference* reference = signature.GetReference(0);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(constSignature.GetReference(0), reference);
    // The const form follows the same rule as the plain one: an index past the end gives null.
    EXPECT_EQ(constSignature.GetReference(1), nullptr);
    const ISignatureReference& constReference = *reference;
    EXPECT_NE(constReference.GetTransformParams(), nullptr);
    EXPECT_EQ(constReference.GetTransformParams(), reference->GetTransformParams());
}
