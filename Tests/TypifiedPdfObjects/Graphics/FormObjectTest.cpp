/*
 * Checks form XObjects: creation with the required keys, matrix and box, transparency groups, and
 * copying. The helpers build the text of a stream, fetch the wrapper of an object and print the
 * reference stored under an XObject name, so results can be compared as text such as 2,0R. The
 * copying tests follow those references to see that nested XObjects are duplicated, fonts stay
 * shared and the source objects keep their text.
 */
#include "../Document/DictionariesTesting.h"

#include "FormObjectImpl.h"
#include "GroupXObjectImpl.h"
#include "IResourcesDict.h"
#include "PdfErrors.h"
#include "PdfNames.h"
#include "PdfObject.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using DictionariesTesting::CWrapped;

namespace
{

// The length of 2 covers q and the first line break; the second break only separates the data from
// endstream.
std::string stream(const std::string& dict)
{
    return "<<" + dict + " /Length 2>> stream\nq\n\nendstream";
}

// The lookup result is dereferenced, so the number must name an object that can be wrapped as a
// form.
CFormObjectImpl& form(CWrapped<CFormObjectImpl>& f, int number = 1)
{
    return *f.Object<CFormObjectImpl>(number);
}

// Passing the document to AsDict lets Resources and XObject be references themselves. The last
// value is printed without being followed, so the result is the reference. Both dictionaries must
// exist.
std::string xobject(CWrapped<CFormObjectImpl>& f, CPdfObject* object, const char* name)
{
    CPdfDictionary* resources =
        object->GetObjectBody()->AsDict()->GetValue(PdfNames::Resources)->AsDict(&f.image.Document());
    return f.image.Describe(
        resources->GetValue(PdfNames::XObject)->AsDict(&f.image.Document())->GetValue(Orv::CString(name)));
}

TEST(FormObject, MadeWithItsRequiredKeys)
{
    TypedTesting::CDocumentImage image("2 0 obj null endobj\n");
    DictionariesTesting::CProbe probe(image.Cache());
    // Object 2 holds null, so the call writes a new body in place and fills in the required keys.
    CFormObjectImpl& made = probe.GetOrCreateTypifiedObject<CFormObjectImpl>(image.Object(2));
    EXPECT_EQ(image.Body(2), "<</Type /XObject /Subtype /Form /BBox [0 0 0 0]>>");
    EXPECT_EQ(made.GetType(), 1);
}

// Five numbers are too few and give the default matrix, the same as no entry at all. Six elements
// with a null in last place are accepted, the null counting as 0.
TEST(FormObject, Matrices)
{
    struct
    {
        const char* matrix;
        CTransformationMatrix expected;
    } const cases[] = {
        {"/Matrix [2 0 0 2 10]", {}},
        {"/Matrix [2 0 0 2 10 20]", {2, 0, 0, 2, 10, 20}},
        {"/Matrix [2 0 0 2 10 null]", {2, 0, 0, 2, 10, 0}},
        {"", {}},
    };
    for (const auto& c : cases)
    {
        CWrapped<CFormObjectImpl> f(stream(c.matrix));
        EXPECT_EQ(form(f).GetMatrix(), c.expected) << c.matrix;
    }
    // A name among six elements is an error and not a reason for the default, unlike an array of
    // the wrong length.
    CWrapped<CFormObjectImpl> f(stream("/Matrix [1 0 0 1 /x 0]"));
    ORV_EXPECT_CHECK(form(f).GetMatrix(), ERR_PAGEWRIGHT_INVALID_FILE);
}

TEST(FormObject, ScalarsAndBox)
{
    CWrapped<CFormObjectImpl> f(stream("/FormType 1 /BBox [0 0 612 792] /StructParents 4"));
    EXPECT_EQ(form(f).GetFormType(), 1);
    // StructParent and StructParents are separate keys: the first is absent and reads as -1,
    // although the second is 4.
    EXPECT_EQ(form(f).GetStructParent(), -1);
    EXPECT_EQ(form(f).GetStructParents(), 4);
    const CFloatRect box = form(f).GetBBox();
    EXPECT_EQ(box.right, 612);
    EXPECT_EQ(box.top, 792);
    form(f).SetMatrix({1, 0, 0, 1, 5, 6});
    EXPECT_EQ(form(f).GetMatrix(), (CTransformationMatrix{1, 0, 0, 1, 5, 6}));
}

TEST(FormObject, Groups)
{
    CWrapped<CFormObjectImpl> f(stream(""));
    ITransparencyGroupXObject* group = form(f).GetOrCreateGroup(static_cast<TGroupXObjectType>(0));
    ASSERT_NE(group, nullptr);
    EXPECT_NE(f.Body().find("/Group <</S /Transparency>>"), std::string::npos);
    EXPECT_EQ(form(f).GetOrCreateGroup(static_cast<TGroupXObjectType>(0)), group);
    // A request for type 3 returns null and also removes the group made above. The wrapper in
    // group must not be taken for the form's group after this.
    EXPECT_EQ(form(f).GetOrCreateGroup(static_cast<TGroupXObjectType>(3)), nullptr);
    EXPECT_EQ(f.Body().find("/Group"), std::string::npos);

    // A group with another subtype is not recognised on reading. The creating call replaces the
    // whole dictionary, so the old CS is lost and reads as -1.
    CWrapped<CFormObjectImpl> g(stream("/Group <</S /Knockout /CS /DeviceRGB>>"));
    EXPECT_EQ(form(g).GetGroup(), nullptr);
    ITransparencyGroupXObject* made = form(g).GetOrCreateGroup(static_cast<TGroupXObjectType>(0));
    EXPECT_NE(g.Body().find("/Group <</S /Transparency>>"), std::string::npos);
    EXPECT_EQ(made->GetCS(), -1);

    CWrapped<CFormObjectImpl> h(stream("/Group 2 0 R"),
                                "2 0 obj <</S /Transparency /CS /DeviceRGB /I true>> endobj\n");
    ITransparencyGroupXObject* shared = form(h).GetGroup();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetCS(), csDeviceRGB);
    EXPECT_TRUE(shared->GetI());
    EXPECT_FALSE(shared->GetK());
}

TEST(FormObject, StandardKeysAreKnown)
{
    CWrapped<CFormObjectImpl> f(stream("/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Foo 1"));
    // Foo alone is reported; the keys a form normally has, Length included, pass without a
    // message.
    EXPECT_EQ(f.Reports(form(f)), "2,0,Foo in Object: 1 0 obj");
}

// Fm1 names Im1 and Fm2; Fm2 names Im1 again and Fm1 (a cycle); both share font 9.
const char* const nested =
    "2 0 obj <</Type /XObject /Subtype /Image /Width 1 /Height 1 /Length 1>> stream\nx\n"
    "endstream endobj\n"
    "3 0 obj <</Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources <</XObject "
    "<</Im1 2 0 R /Back 1 0 R>> /Font <</F1 9 0 R>>>> /Length 2>> stream\nq\n\nendstream "
    "endobj\n"
    "9 0 obj <</Type /Font /Subtype /Type1 /BaseFont /Helvetica>> endobj\n";

// A source object must get one copy for the whole walk, however often it is named: Im1, Im2 and
// the Im1 inside Fm2 all end at the same new number. The copy of the outer form must be known when
// Back leads to object 1 again, or the cycle would not end.
TEST(FormObject, CopiesEveryXObjectOnceAndSharesTheRest)
{
    CWrapped<CFormObjectImpl> f(
        stream(
            "/Type /XObject /Subtype /Form /Resources <</XObject <</Im1 2 0 R /Fm2 3 0 R /Im2 2 0 R>> /Font "
            "<</F1 9 0 R>>>>"),
        nested);
    const std::string before = f.Body(1) + f.Body(3);
    Orv::CPtr<IPdfTypifiedObject> copy = form(f).CreateCopy();
    CPdfObject* object = dynamic_cast<CPdfObject*>(copy->GetObjectW());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(f.Body(1) + f.Body(3), before);
    const std::string im1 = xobject(f, object, "Im1");
    EXPECT_NE(im1, "2,0R");
    EXPECT_EQ(xobject(f, object, "Im2"), im1); // named twice, copied once
    const std::string fm2 = xobject(f, object, "Fm2");
    EXPECT_NE(fm2, "3,0R");
    // Reads the number from text such as 12,0R, since std::stoi stops at the comma.
    CPdfObject* formCopy = f.image.Object(std::stoi(fm2));
    ASSERT_NE(formCopy, nullptr);
    EXPECT_EQ(xobject(f, formCopy, "Im1"), im1);
    EXPECT_EQ(xobject(f, formCopy, "Back"), std::to_string(object->GetRefNumber()) + ",0R"); // the cycle
    // The font keeps its number 9: only XObjects are duplicated.
    EXPECT_NE(f.image.Describe(object->GetObjectBody()).find("/F1 9,0R"), std::string::npos);
}

// Resources and its XObject dictionary are objects of their own here, which other forms might use
// too. The copy needs dictionaries of its own, because writing the new Im1 reference into object 5
// would redirect the source form as well.
TEST(FormObject, CopiesNeverEditSharedResources)
{
    CWrapped<CFormObjectImpl> f(stream("/Resources 4 0 R"),
                                std::string(nested) +
                                    "4 0 obj <</XObject 5 0 R>> endobj\n5 0 obj <</Im1 2 0 R>> endobj\n");
    Orv::CPtr<IPdfTypifiedObject> copy = form(f).CreateCopy();
    EXPECT_EQ(f.Body(4), "<</XObject 5,0R>>");
    EXPECT_EQ(f.Body(5), "<</Im1 2,0R>>");
    CPdfObject* object = dynamic_cast<CPdfObject*>(copy->GetObjectW());
    EXPECT_NE(xobject(f, object, "Im1"), "2,0R");
}

} // namespace
