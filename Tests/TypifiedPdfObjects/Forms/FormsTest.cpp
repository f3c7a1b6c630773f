/*
 * Builds one-page documents from object text and drives the wrappers of forms, fields, widgets and
 * signatures over them. The fixture hangs a form, object 6, into the catalog, object 1. Tests then
 * go down from the form through fields and kids, or start at the page's widget, object 5, and go
 * up to its parents. Both ways reach the same dictionaries, so an edit made through one wrapper is
 * checked in the body text of the objects it touches.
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
    explicit CForm(const std::string& widget, const std::string& more, const std::string& fields = "[10 0 R]")
        : COnePage(widget, "6 0 obj <</Fields " + fields + ">> endobj\n" + more)
    {
        // The base builds a catalog without a form, so the reference to object 6 is added here.
        // Form() dereferences the catalog's answer unchecked and depends on it.
        image.Object(1)->GetObjectBody()->AsDict()->SetValue(
            PdfNames::AcroForm,
            image.Document().GetValueCreator().CreateRefToTarget(image.Object(6)->GetRefTargetId()));
    }
    IAcroForm& Form() { return *Catalog().GetAcroForm(); }
    CCatalogObjectImpl& Catalog() { return dynamic_cast<CCatalogObjectImpl&>(*image.Cache().GetRoot()); }
};

} // namespace

TEST(Forms, TheFieldTreeGivesFieldsAndWidgetsWithFullNamesAndInheritedValues)
{
    // The field top has the kids a, b and c, and the page's widget hangs below b. Only top and a
    // have an /FT of their own, and only top has /Ff, so b and its widget show what is inherited.
    // Object 13 is field and widget in one dictionary.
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
    // An index past the last kid gives null, not an error.
    EXPECT_EQ(top->GetKids(3), nullptr);
    EXPECT_EQ(text(top->GetKids(0)->GetFullName()), "top.a");
    EXPECT_EQ(text(top->GetKids(2)->GetFullName()), "top.c");
    EXPECT_EQ(top->GetKids(0)->GetFT(), FieldTypeText);
    EXPECT_EQ(top->GetKids(1)->GetFT(), FieldTypeUnknown) << "own /FT only";
    EXPECT_EQ(top->GetKids(1)->GetInheritedFT(), FieldTypeButton);
    // -1 tells a missing /Ff of its own from one that is present and 0.
    EXPECT_EQ(top->GetKids(1)->GetFf(), -1);
    EXPECT_EQ(top->GetKids(1)->GetInheritedFf(), 32768);
    CFieldValue value;
    top->GetKids(0)->GetFieldValue(value);
    EXPECT_EQ(value.kind, CFieldValue::Text);
    EXPECT_EQ(text(value.text), "hello");
    top->GetKids(0)->GetDefaultValue(value);
    // The hex string starts with the UTF-16 byte order mark FEFF, so the bytes 00E9 after it are
    // one character.
    EXPECT_EQ(value.text, Orv::CUnicodeString(L"\u00e9"));
    top->GetKids(1)->GetFieldValue(value);
    EXPECT_EQ(value.kind, CFieldValue::Name) << "inherited";
    EXPECT_EQ(value.name, Orv::CString("On"));
    top->GetKids(2)->GetFieldValue(value);
    // An array of strings in /V has a kind of its own and fills texts instead of text.
    EXPECT_EQ(value.kind, CFieldValue::Texts);
    EXPECT_EQ(value.texts.GetSize(), 2);

    // The page's widget is the kid of field b.
    auto* widget = dynamic_cast<CWidgetAnnotationImpl*>(f.Annotation());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetParent(), top->GetKids(1));
    // The widget has no /T and adds no part to the name, so its full name is that of field b.
    EXPECT_EQ(text(widget->GetFullName()), "top.b");
    // Neither the widget nor b has an /FT; the type comes from top, two levels up.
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
    widget.SetParent(&one);
    // Setting the same parent again must not list the widget twice in /Kids.
    widget.SetParent(&one);
    EXPECT_EQ(f.Body(10), "<</T (one) /Kids [5,0R]>>") << "joined once";
    // A move changes three objects: the old parent's /Kids, the new parent's /Kids and the
    // widget's /Parent. The old parent keeps an empty array.
    widget.SetParent(&two);
    EXPECT_EQ(f.Body(10), "<</T (one) /Kids []>>") << "left the former parent";
    EXPECT_EQ(f.Body(11), "<</T (two) /Kids [5,0R]>>");
    EXPECT_NE(f.Body(5).find("/Parent 11,0R"), std::string::npos);
    // Works from the other side: removing the kid from the list must also clear the kid's /Parent.
    two.RemoveKidsAt(0);
    EXPECT_EQ(f.Body(5).find("/Parent"), std::string::npos) << "the kid names its parent no more";
    IFields* kid = one.AddKids();
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->GetParent(), &one);
    IWidgetAnnotation* made = one.AddWidgetKids();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), &one);
    // The moves above left this /Kids empty, so the two are the kids just added.
    EXPECT_EQ(one.GetKidsCount(), 2);
    EXPECT_EQ(dynamic_cast<IAnnotationObject*>(made)->GetType(), AnnotationWidget);
    // A widget that is its own parent would close a loop in the chain that full names and
    // inherited values are read along.
    ORV_EXPECT_INTERNAL_ERROR(widget.SetParent(&widget));
}

TEST(Forms, WidgetEntries)
{
    CForm f("/Subtype/Widget/FT/Tx/H/P/MK<</BC[1 0 0]/BG[0.5]>>/BS<</W 1.5/S/D/D[3 2.5]>>/Rect[0 0 1 1]", "");
    auto& widget = dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation());
    EXPECT_EQ(widget.GetH(), HighlightPush);
    // Unknown is an answer for reading; it is refused as a value to write.
    ORV_EXPECT_INTERNAL_ERROR(widget.SetH(HighlightUnknown));
    IAppearanceCharacteristics* mk = widget.GetMK();
    ASSERT_NE(mk, nullptr);
    EXPECT_EQ(mk->GetR(), 0) << "PDF's default rotation";
    Orv::CArray<float> colour;
    mk->GetBC(colour);
    // Read twice into the same array: if the second call appended, the size would be 6.
    mk->GetBC(colour);
    EXPECT_EQ(colour.GetSize(), 3) << "emptied first";
    IBorderStyle* bs = widget.GetBS();
    ASSERT_NE(bs, nullptr);
    EXPECT_FLOAT_EQ(bs->GetW(), 1.5f);
    EXPECT_EQ(bs->GetS(), BorderStyleDashed);
    Orv::CArray<float> dashes;
    bs->GetD(dashes);
    ASSERT_EQ(dashes.GetSize(), 2);
    EXPECT_FLOAT_EQ(dashes[1], 2.5f);
    EXPECT_EQ(widget.GetA(), nullptr);
    IActionDict& action = widget.GetOrCreateA(ActionURI);
    EXPECT_EQ(action.GetType(), ActionURI);
    EXPECT_NE(f.Body(5).find("/A <</Type /Action /S /URI>>"), std::string::npos) << f.Body(5);
    // Taken away before the failing call below, so an /A found afterwards could only come from
    // that call.
    widget.RemoveA();
    ORV_EXPECT_INTERNAL_ERROR(widget.GetOrCreateA(TActionType(99)));
    // The space in the search text keeps longer keys such as /AP from matching.
    EXPECT_EQ(f.Body(5).find("/A "), std::string::npos) << "no empty /A left behind";
}

TEST(Forms, ValidFormsReportNothingUnknown)
{
    CForm f(
        "/Type/Annot/Subtype/Widget/FT/Tx/T(name)/V(v)/DV(d)/DA(/Helv 0 Tf 0 g)/Q 1/MaxLen 9/Ff 0/F 4/Rect[0 "
        "0 1 "
        "1]/P 3 0 R/MK<</BC[0 0 0]/R 90>>/BS<</Type/Border/W 1/S/S>>/AP<</N 7 0 R>>",
        "7 0 obj <</Length 0>> stream\nendstream endobj\n10 0 obj <</T(group)/Kids[5 0 R]/FT/Tx>> endobj\n");
    // The fixture writes only /Fields into the form, so its /DA is added here.
    f.image.Object(6)->GetObjectBody()->AsDict()->SetValue(
        PdfNames::DA,
        f.image.Document().GetValueCreator().CreateString(Orv::CUnicodeString(L"/Helv 0 Tf 0 g")));
    // One callback serves all the checks below, so the empty report at the end covers every one of
    // them.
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
    // A widget whose /FT is /Sig gets an annotation type of its own, not the plain widget type.
    EXPECT_EQ(widget.GetType(), AnnotationSignatureWidget);
    IDigitalSignature* signature = widget.GetV();
    ASSERT_NE(signature, nullptr);
    EXPECT_EQ(signature->GetSubFilter(), SubFilterCadesDetached);
    EXPECT_EQ(signature->GetFilter(), Orv::CString("Adobe.PPKLite"));
    Orv::CArray<long long> range;
    // Put in beforehand so that an appending GetByteRange would give 5 entries instead of 4.
    range.Add(7);
    signature->GetByteRange(range);
    ASSERT_EQ(range.GetSize(), 4) << "emptied first";
    EXPECT_EQ(range[3], 30);
    Orv::CArray<unsigned char> contents;
    signature->GetContents(contents);
    ASSERT_EQ(contents.GetSize(), 2);
    // /Contents is read as raw bytes: <00ff> gives two of them, and the leading zero is kept.
    EXPECT_EQ(contents[1], 0xff);
    EXPECT_EQ(text(signature->GetReason()), "r");
    EXPECT_FALSE(signature->IsActive());
    signature->MarkAsActive(true);
    EXPECT_TRUE(signature->IsActive());
    TypedTesting::CRecordingCallback callback(0);
    EXPECT_TRUE(signature->CheckIntegrity(callback));
    EXPECT_EQ(callback.Reports(), "");

    // A /V that is no dictionary reads as no signature, and GetOrCreateV then puts a new
    // dictionary in its place.
    CForm fresh("/Subtype/Widget/FT/Sig/V(not a dictionary)/Rect[0 0 0 0]", "");
    auto& empty = dynamic_cast<CWidgetAnnotationImpl&>(*fresh.Annotation());
    EXPECT_EQ(empty.GetV(), nullptr);
    IDigitalSignature& made = empty.GetOrCreateV();
    // The new signature is an object of its own; its number is asked from the wrapper because the
    // test does not choose it.
    const int number = dynamic_cast<CPdfObject*>(made.GetObjectW())->GetRefNumber();
    EXPECT_EQ(fresh.Body(number), "<</Type /Sig>>");
}

TEST(Forms, TheCatalogMakesAnEmptyForm)
{
    AnnotationTesting::COnePage f("/Subtype/Text");
    auto& catalog = dynamic_cast<CCatalogObjectImpl&>(*f.image.Cache().GetRoot());
    // The plain getter creates nothing; the form appears only with GetOrCreateAcroForm, and both
    // then give the same wrapper.
    EXPECT_EQ(catalog.GetAcroForm(), nullptr);
    IAcroForm& form = catalog.GetOrCreateAcroForm();
    EXPECT_EQ(catalog.GetAcroForm(), &form);
    EXPECT_EQ(form.GetFieldsCount(), 0);
    // The new form has neither entry, so these are the values for absent keys.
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
    f.image.Object(1)->GetObjectBody()->AsDict()->SetValue(
        PdfNames::Perms, f.image.Document().GetValueCreator().CreateDictionary());
    // Fetched back from the catalog before it is filled, so that /DocMDP goes into the dictionary
    // the catalog holds.
    CPdfDictionary* perms = f.image.Object(1)->GetObjectBody()->AsDict()->GetValue(PdfNames::Perms)->AsDict();
    perms->SetValue(PdfNames::DocMDP, f.image.Document().GetValueCreator().CreateRefToTarget(
                                          f.image.Object(8)->GetRefTargetId()));
    IDigitalSignature& signature = *dynamic_cast<CWidgetAnnotationImpl&>(*f.Annotation()).GetV();
    ASSERT_EQ(signature.GetReferenceCount(), 1);
    ISignatureReference* reference = signature.GetReference(0);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetDigestMethod(), DigestSHA256);
    // The class of the parameters' wrapper follows /TransformMethod, here DocMDP.
    auto* docMDP = dynamic_cast<IDocMDP*>(reference->GetTransformParams());
    ASSERT_NE(docMDP, nullptr);
    EXPECT_EQ(docMDP->GetP(), 1);
    // After the change the parameters are asked for anew, and docMDP from above is not used again.
    reference->SetTransformMethod(TransformFieldMDP);
    EXPECT_NE(dynamic_cast<IFieldMDP*>(reference->GetTransformParams()), nullptr) << "the new method's class";
    TypedTesting::CRecordingCallback callback(0);
    EXPECT_TRUE(reference->CheckIntegrity(callback));

    IPermissions* permissions = f.Catalog().GetPerms();
    ASSERT_NE(permissions, nullptr);
    // The same address is expected by both ways, from the widget's /V and from /Perms: object 8
    // has one wrapper.
    EXPECT_EQ(permissions->GetDocMDP(), &signature);
    EXPECT_EQ(permissions->GetUR3(), nullptr);
    EXPECT_EQ(permissions->GetMinVersion(), PdfVersion15);

    ISignatureReference& added = f.Form().GetFieldsCount() >= 0 ? signature.AddReference() : *reference;
    EXPECT_EQ(signature.GetReferenceCount(), 2);
    EXPECT_EQ(added.GetTransformParams(), nullptr) << "no method yet";
    // Without a method there is no class to choose, so even the creating getter gives null.
    // SetTransformMethod has to come first.
    EXPECT_EQ(added.GetOrCreateTransformParams(), nullptr);
    added.SetTransformMethod(TransformUR);
    ASSERT_NE(dynamic_cast<IURTransformParams*>(added.GetOrCreateTransformParams()), nullptr);
    // The references lie directly in object 8, so its text shows them. The first one's parameters
    // still hold more than /Type, so only the new, otherwise empty dictionary can match.
    EXPECT_NE(f.Body(8).find("/TransformParams <</Type /TransformParams>>"), std::string::npos) << f.Body(8);
}
