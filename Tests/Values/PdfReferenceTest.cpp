/*
 * Checks how a reference finds its target, which numbers it is written with and what value it
 * leads to, using the in-memory document as resolver. The tests change targets and objects after
 * the reference is made, since numbering and value are looked up at each call. They also separate
 * bad data, which gives null or "null", from misuse of the interface, which is an internal error.
 */
#include "FakeDocument.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

namespace
{

using namespace Pagewright;
using ValuesTesting::CFakeDocument;

TEST(PdfReferenceTest, UnknownTargetIsNull)
{
    CFakeDocument doc;
    // No target has this id, so the lookups fall back to number -1, generation 0 and null.
    CPdfObjRef* ref = doc.Creator().CreateRefToTarget(123456789);
    EXPECT_EQ(ref->GetObjRefNumber(&doc), -1);
    EXPECT_EQ(ref->GetObjRefGeneration(&doc), 0);
    EXPECT_EQ(ref->GetObjectW(&doc), nullptr);
    EXPECT_EQ(ref->GetWriteableString(&doc, -1), "null");
    EXPECT_EQ(ref->ResolveValue(&doc), nullptr);
    EXPECT_EQ(ref->GetNonRefType(&doc), pdfNull);
    // A default reference has target id -1, which the document does not know either.
    EXPECT_EQ(doc.Creator().CreateRef()->GetWriteableString(&doc, -1), "null");
}

TEST(PdfReferenceTest, NumberingFollowsTheAttachedObject)
{
    CFakeDocument doc;
    CPdfRefTarget& target = doc.AddTarget(7, 0);
    CPdfObjRef* ref = doc.Creator().CreateRef(target);
    // The target is not attached yet, so the numbers stored in it are written.
    EXPECT_EQ(ref->GetWriteableString(&doc, -1), "7 0 R");

    // AddObject also makes a target of its own for 9 0, which this reference does not use. Only
    // attaching the first target below changes what the reference gives.
    doc.AddObject(1000, 9, 0, doc.Creator().CreateInt(5));
    target.AttachObject(1000);
    EXPECT_EQ(ref->GetObjRefNumber(&doc), 9);
    EXPECT_EQ(ref->GetWriteableString(&doc, -1), "9 0 R");
    // The numbers are read from the object at each call, so renumbering needs no change to the
    // reference or its target.
    doc.Object(1000).number = 12;
    doc.Object(1000).generation = 3;
    EXPECT_EQ(ref->GetWriteableString(&doc, -1), "12 3 R");
    // The writer passes the number it assigned; the generation stays the object's.
    EXPECT_EQ(ref->GetWriteableString(&doc, 4), "4 3 R");
    EXPECT_EQ(ref->AsInt(&doc)->GetValue(), 5);

    // An attached object that is gone is a broken invariant of the objects manager.
    doc.RemoveObject(1000);
    ORV_EXPECT_INTERNAL_ERROR(ref->GetObjRefNumber(&doc));
}

TEST(PdfReferenceTest, UnusableNumberingFromAFileIsWrittenAsNull)
{
    CFakeDocument doc;
    EXPECT_EQ(doc.Creator().CreateRef(0, 0, doc)->GetWriteableString(&doc, -1), "null");
    EXPECT_EQ(doc.Creator().CreateRef(5, -1, doc)->GetWriteableString(&doc, -1), "null");
    // Passing a valid number does not help here, as the generation is still negative.
    EXPECT_EQ(doc.Creator().CreateRef(5, -1, doc)->GetWriteableString(&doc, 8), "null");
    CPdfObjRef* ref = doc.Creator().CreateRef(5, 0, doc);
    EXPECT_EQ(ref->GetWriteableString(&doc, -1), "5 0 R");
    // The same numbers lead to the same target, so both references follow it when it is attached
    // later.
    EXPECT_EQ(doc.Creator().CreateRef(5, 0, doc)->GetTargetId(), ref->GetTargetId());
    // A number chosen by our own writer below 1 is a fault of the writer.
    ORV_EXPECT_INTERNAL_ERROR(ref->GetWriteableString(&doc, 0));
    ORV_EXPECT_INTERNAL_ERROR(ref->GetWriteableString(nullptr, -1));
    ORV_EXPECT_INTERNAL_ERROR(ref->GetObjRefNumber(nullptr));
    ORV_EXPECT_INTERNAL_ERROR(ref->ResolveValue(nullptr));
}

TEST(PdfReferenceTest, ResolvingCastsFollowChainsAndGiveNullForOtherKinds)
{
    CFakeDocument doc;
    CPdfValueCreator& c = doc.Creator();
    CPdfArray* array = c.CreateArray();
    CPdfRefTarget& toArray = doc.AddObject(1, 1, 0, array);
    CPdfRefTarget& toRef = doc.AddObject(2, 2, 0, c.CreateRef(toArray));
    // Two steps lead to the array: this reference to object 2, whose body is a reference to object
    // 1.
    CPdfObjRef* ref = c.CreateRef(toRef);

    EXPECT_EQ(ref->ResolveValue(&doc), array);
    EXPECT_EQ(ref->AsArray(&doc), array);
    EXPECT_EQ(ref->AsDict(&doc), nullptr);
    EXPECT_EQ(ref->AsInt(&doc), nullptr);
    EXPECT_EQ(ref->GetNonRefType(&doc), pdfArray);
    // AsRef does not follow the chain; it gives the reference itself.
    EXPECT_EQ(ref->AsRef(&doc), ref);
    // Without a resolver a cast to the wrong kind is an internal error, while with one it gives
    // null.
    ORV_EXPECT_INTERNAL_ERROR(array->AsDict());
    EXPECT_EQ(array->AsDict(&doc), nullptr);
    EXPECT_EQ(array->AsArray(&doc), array);
    // A value that is not a reference resolves to itself and needs no resolver.
    EXPECT_EQ(array->ResolveValue(nullptr), array);

    // An object without a body resolves to null, like an unknown target.
    doc.AddObject(3, 3, 0, nullptr);
    EXPECT_EQ(c.CreateRef(3, 0, doc)->ResolveValue(&doc), nullptr);
}

TEST(PdfReferenceTest, ChainsThatComeBackResolveToNull)
{
    CFakeDocument doc;
    CPdfValueCreator& c = doc.Creator();
    // 1 0 obj 1 0 R endobj
    CPdfRefTarget& self = doc.AddObject(1, 1, 0, nullptr);
    // The body is set afterwards because the reference needs the target, which exists only once
    // the object has been added.
    doc.Object(1).body = c.CreateRef(self);
    // 2 0 obj 3 0 R endobj, 3 0 obj 4 0 R endobj, 4 0 obj 2 0 R endobj
    CPdfRefTarget& two = doc.AddObject(2, 2, 0, nullptr);
    CPdfRefTarget& three = doc.AddObject(3, 3, 0, nullptr);
    CPdfRefTarget& four = doc.AddObject(4, 4, 0, nullptr);
    doc.Object(2).body = c.CreateRef(three);
    doc.Object(3).body = c.CreateRef(four);
    doc.Object(4).body = c.CreateRef(two);

    EXPECT_EQ(c.CreateRef(self)->ResolveValue(&doc), nullptr);
    EXPECT_EQ(c.CreateRef(two)->AsDict(&doc), nullptr);
    EXPECT_EQ(c.CreateRef(four)->GetNonRefType(&doc), pdfNull);

    // A long chain that ends is followed to its end.
    CPdfValue* last = c.CreateName(Orv::CString("End"));
    // Object 100 holds the name, 101 a reference to 100, and so on up to 199. The final reference
    // takes 100 steps, so a cycle check that simply gave up after fewer steps would fail here.
    for (int i = 0; i < 100; ++i)
        last = c.CreateRef(doc.AddObject(100 + i, 100 + i, 0, last));
    EXPECT_TRUE(last->AsName(&doc)->IsEqual(Orv::CString("End")));
}

} // namespace
