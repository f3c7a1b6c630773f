/*
 * Exercises the templates that turn a dictionary entry into a typed wrapper and, in their creating
 * forms, put a usable dictionary where the entry is absent or unfit. A fixture is built from the
 * text of one dictionary plus optional numbered objects, and the templates are called on its item.
 * The outcome is judged by the printed text of the dictionary, the address of the returned wrapper
 * and its fill counter. The document's cache links the calls: a repeated request for the same
 * dictionary and class has to give the same address. The later tests cover the compile-time
 * declarations on top: child slots, subtype rows and scalar keys.
 */
#include "KeyFixture.h"

#include "ChildSlot.h"
#include "SubtypeFactory.h"
#include "TypedKeys.h"

#include "Orv/Format.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace TypedTesting;

namespace
{

// One starting dictionary and the state required after K has been requested as an indirect object.
struct CGetOrCreateCase
{
    const char* dict;
    const char* newBody; // of the object the key references afterwards
    // 1 when the body had to be made, 0 when a dictionary that already existed was kept.
    int fills;
    int expectedNumber; // -1: a new object
};

TEST(Templates, GetOrCreateObjectByKey)
{
    // The numbers here end at 4, so a number above 4 marks an object made by the call.
    const std::string more = "3 0 obj <</Type/X>> endobj\n4 0 obj 7 endobj\n";
    const CGetOrCreateCase cases[] = {
        {"<<>>", "<<>>", 1, -1},
        {"<</K 5>>", "<<>>", 1, -1},
        {"<</K 99 0 R>>", "<<>>", 1, -1},
        {"<</K<</F(a.txt)/N 2>>>>", "<</F (a.txt) /N 2>>", 0, -1}, // moved, content kept
        {"<</K 3 0 R>>", "<</Type /X>>", 0, 3},
        {"<</K 4 0 R>>", "<<>>", 1, 4},
    };
    for (const CGetOrCreateCase& c : cases)
    {
        CKeyFixture f(c.dict, more);
        // Read before the call, because a direct dictionary under K is replaced by a reference. It
        // is null when K is absent.
        CPdfValue* before = f.item.Dict()->GetValue(Key);
        // What happens depends on the target. A number or dangling reference under K gives way to
        // a new object, while 4 0 R keeps its number and only the body 7 is replaced by an empty
        // dictionary.
        CTestNode& node = f.item.GetOrCreateTypifiedObject<CTestNode>(Key);
        CPdfObject* object = node.Object();
        if (c.expectedNumber > 0)
        {
            EXPECT_EQ(object->GetRefNumber(), c.expectedNumber) << c.dict;
        }
        else
        {
            EXPECT_GT(object->GetRefNumber(), 4) << c.dict;
        }
        EXPECT_EQ(f.Key(), std::to_string(object->GetRefNumber()) + ",0R") << c.dict;
        EXPECT_EQ(f.image.Describe(object->GetObjectBody()), c.newBody) << c.dict;
        if (before != nullptr && before->GetValueType() == pdfDict)
        {
            // Compares pointers, since a copy with equal text would pass the check above and leave
            // earlier holders of the dictionary with a different one.
            EXPECT_EQ(object->GetObjectBody(), before) << "the very dictionary moves";
        }
        EXPECT_EQ(node.fills, c.fills) << c.dict;
        EXPECT_EQ(&f.item.GetOrCreateTypifiedObject<CTestNode>(Key), &node) << c.dict;
        EXPECT_EQ(node.fills, c.fills) << "filled once at most";
    }
}

// Takes one direct dictionary through both modes of the call. With false, the child and its
// wrapper come back as they are. With true, the dictionary becomes the body of a new object, K
// becomes a reference, and a wrapper that knows its object replaces the old one in the cache.
TEST(Templates, MovingADirectDictionaryDropsItsDirectWrappers)
{
    CKeyFixture f("<</K<</F(a.txt)>>>>");
    CPdfDictionary* direct = f.item.Dict()->GetValue(Key)->AsDict();
    CTestFileSpec* directSpec = f.item.GetTypifiedDictOrObject<CTestFileSpec>(Key);
    ASSERT_NE(directSpec, nullptr);
    EXPECT_EQ(directSpec->GetObjectW(), nullptr);
    EXPECT_EQ(&f.item.GetOrCreateTypifiedDictOrObject<CTestFileSpec>(Key, false), directSpec);
    EXPECT_EQ(f.Key(), "<</F (a.txt)>>") << "a direct child asked for as direct stays";

    CTestFileSpec& spec = f.item.GetOrCreateTypifiedDictOrObject<CTestFileSpec>(Key, true);
    ASSERT_NE(spec.GetObjectW(), nullptr);
    EXPECT_EQ(spec.Dict(), direct) << "same dictionary, same unique id";
    EXPECT_EQ(f.image.Describe(spec.GetObjectW()->GetObjectBody()), "<</F (a.txt)>>");
    EXPECT_EQ(f.Key(), std::to_string(spec.GetObjectW()->GetRefNumber()) + ",0R");
    // The wrapper is new but the dictionary is not, so nothing is filled in.
    EXPECT_EQ(spec.fills, 0);
    EXPECT_NE(&spec, directSpec);
    EXPECT_EQ(f.image.Cache().GetTypifiedItemOf<CTestFileSpec>(direct), &spec);
    EXPECT_EQ(directSpec->Dict(), direct) << "the dropped wrapper is still alive for its holders";
    EXPECT_EQ(&f.item.GetOrCreateTypifiedDictOrObject<CTestFileSpec>(Key, true), &spec);
}

// For an absent key the flag decides the storage: false writes the dictionary in place, true makes
// an object and a reference to it. Filling adds /Type /Filespec either way.
TEST(Templates, DictOrObjectCreatesAsAsked)
{
    CKeyFixture f("<<>>");
    CTestFileSpec& direct = f.item.GetOrCreateTypifiedDictOrObject<CTestFileSpec>(Key, false);
    EXPECT_EQ(f.Key(), "<</Type /Filespec>>");
    EXPECT_EQ(direct.fills, 1);
    CTestFileSpec& indirect = f.item.GetOrCreateTypifiedDictOrObject<CTestFileSpec>("L", true);
    ASSERT_NE(indirect.GetObjectW(), nullptr);
    EXPECT_EQ(f.image.Describe(indirect.GetObjectW()->GetObjectBody()), "<</Type /Filespec>>");
    EXPECT_EQ(indirect.fills, 1);
}

// A cached wrapper is identified by dictionary and class together. One dictionary can therefore
// carry a CTestPlain and a CTestFileSpec at the same time, which gives the count of 2.
TEST(Templates, OneWrapperPerDictionaryAndClass)
{
    CKeyFixture f("<</K<<>>>>");
    CPdfDictionary* dict = f.item.GetDictionary(Key);
    CTestPlain& plain = f.item.GetTypifiedDict<CTestPlain>(dict, false);
    // The second argument asks for the required fields to be filled when the wrapper is made:
    // plain got false and stays at 0, spec gets true and reaches 1.
    CTestFileSpec& spec = f.item.GetTypifiedDict<CTestFileSpec>(dict, true);
    EXPECT_EQ(spec.fills, 1);
    EXPECT_EQ(f.item.GetTypifiedDict<CTestPlain>(Key), &plain);
    EXPECT_EQ(&f.item.GetTypifiedDict<CTestFileSpec>(dict, true), &spec);
    EXPECT_EQ(spec.fills, 1) << "a cached wrapper is not filled again";
    EXPECT_EQ(plain.fills, 0);
    EXPECT_EQ(f.image.Cache().GetCount(), 2);
    for (int i = 0; i < 3; ++i)
        f.item.GetTypifiedDict<CTestFileSpec>(Key);
    EXPECT_EQ(f.image.Cache().GetCount(), 2) << "asking again adds nothing";
}

// A plain lookup answers null for an array, a null body, an object with a broken header and a null
// pointer, and it neither caches anything nor touches the body. The creating call on object 6 does
// write: the 7 becomes an empty dictionary.
TEST(Templates, ObjectsThatGiveNoWrapper)
{
    CKeyFixture f("<<>>", "3 0 obj [1 2] endobj\n4 0 obj null endobj\n5 0 objx <</A 1>> endobj\n"
                          "6 0 obj 7 endobj\n");
    for (int number : {3, 4, 5})
        EXPECT_EQ(f.item.GetTypifiedObject<CTestNode>(f.image.Object(number)), nullptr) << number;
    EXPECT_EQ(f.item.GetTypifiedObject<CTestNode>(nullptr), nullptr);
    EXPECT_EQ(f.image.Cache().GetCount(), 0);
    EXPECT_EQ(f.image.Body(3), "[1 2]");

    CTestNode& node = f.item.GetOrCreateTypifiedObject<CTestNode>(f.image.Object(6));
    EXPECT_EQ(f.image.Body(6), "<<>>");
    EXPECT_EQ(node.fills, 1);
    EXPECT_EQ(&f.item.GetOrCreateTypifiedObject<CTestNode>(f.image.Object(6)), &node);
    EXPECT_EQ(node.fills, 1);
}

TEST(Templates, ArrayChildren)
{
    // A holds a reference, a direct dictionary and a number. Index 2 gives null because 5 is no
    // dictionary, index 3 because it is past the end.
    CKeyFixture f("<</A[3 0 R<</F(b)>>5]>>", "3 0 obj <</F(a)>> endobj\n");
    EXPECT_NE(f.item.GetArrayDictOrObject<CTestFileSpec>("A", 0), nullptr);
    CTestFileSpec* second = f.item.GetArrayDictOrObject<CTestFileSpec>("A", 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetObjectW(), nullptr);
    EXPECT_EQ(f.item.GetArrayDictOrObject<CTestFileSpec>("A", 2), nullptr);
    EXPECT_EQ(f.item.GetArrayDictOrObject<CTestFileSpec>("A", 3), nullptr);

    // K is absent, so the first add also makes the array. The flag chooses between an element
    // stored in place and a reference to a new object.
    CTestFileSpec& added = f.item.AddArrayDictOrObject<CTestFileSpec>(Key, false);
    EXPECT_EQ(f.Key(), "[<</Type /Filespec>>]");
    EXPECT_EQ(added.fills, 1);
    CTestNode& node = f.item.AddArrayDictOrObject<CTestNode>(Key, true);
    EXPECT_EQ(f.Key(), "[<</Type /Filespec>> " + std::to_string(node.Object()->GetRefNumber()) + ",0R]");
    EXPECT_EQ(node.fills, 1);

    // Adding an existing wrapper stores a reference to its object and returns that same wrapper,
    // so A grows from 3 elements to 4.
    CTestNode& referenced = f.item.AddArrayObject<CTestNode>("A", node);
    EXPECT_EQ(&referenced, &node);
    EXPECT_EQ(f.item.GetArrayCount("A"), 4);
    f.item.InsertArrayObject<CTestNode>("A", node, 0);
    EXPECT_EQ(f.item.GetArrayPdfObject("A", 0), node.Object());
    // Unlike adding, inserting needs the array to be there already and raises an internal error
    // otherwise.
    ORV_EXPECT_INTERNAL_ERROR(f.item.InsertArrayObject<CTestNode>("Missing", node, 0));
}

// A copy is a new object with the same entries, and references inside it still lead to the same
// targets, here 4,0R. Its wrapper is not registered, so looking up the copied object makes a
// second wrapper beside the one the caller holds.
TEST(Templates, CopiesAreNotCached)
{
    CKeyFixture f("<<>>", "3 0 obj <</Type/Catalog/Pages 4 0 R>> endobj\n");
    CTestCatalog* catalog = f.item.GetTypifiedObject<CTestCatalog>(f.image.Object(3));
    ASSERT_NE(catalog, nullptr);
    Orv::CPtr<IPdfTypifiedObject> copy = catalog->CreateCopy();
    CPdfObject* copied = dynamic_cast<CPdfObject*>(copy->GetObjectW());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->GetRefNumber(), 3);
    EXPECT_EQ(f.image.Describe(copied->GetObjectBody()), "<</Type /Catalog /Pages 4,0R>>");
    // Edits the copy to show that the two bodies are separate; object 3 must print as before.
    dynamic_cast<CTestCatalog&>(*copy).SetInt("Extra", 1);
    EXPECT_EQ(f.image.Body(3), "<</Type /Catalog /Pages 4,0R>>");
    CTestCatalog* later = f.item.GetTypifiedObject<CTestCatalog>(copied);
    EXPECT_NE(later, copy.Get());
    EXPECT_EQ(later->GetDictIdentificator(),
              Orv::CUnicodeString(L"Object: ") + Orv::UnicodeStr(copied->GetRefNumber()) + L" 0 obj");
}

// A slot binds class, key and storage kind in one type, and its static functions take the parent
// item. ChildObject stores a reference and ChildDict a dictionary in place, as the printed text
// below shows.
TEST(Templates, ChildSlot)
{
    using Metadata = TChildSlot<CTestNode, PdfNames::Metadata, ChildObject>;
    using Names = TChildSlot<CTestPlain, PdfNames::Names, ChildDict>;
    CKeyFixture f("<<>>");
    EXPECT_EQ(Metadata::Get(f.item), nullptr);
    CTestNode& metadata = Metadata::GetOrCreate(f.item);
    EXPECT_EQ(Metadata::Get(f.item), &metadata);
    CTestPlain& names = Names::GetOrCreate(f.item);
    EXPECT_EQ(Names::Get(f.item), &names);
    EXPECT_EQ(f.image.Describe(f.item.Dict()),
              "<</Metadata " + std::to_string(metadata.Object()->GetRefNumber()) + ",0R /Names <<>>>>");
    Names::Remove(f.item);
    Metadata::Remove(f.item);
    EXPECT_EQ(f.image.Describe(f.item.Dict()), "<<>>");
    EXPECT_EQ(Metadata::Get(f.item), nullptr);
    // Remove takes the wrapper out of the cache as well as the entry out of the dictionary. The
    // metadata reference is still used here, so the dropped wrapper has to outlive its cache
    // entry.
    EXPECT_EQ(f.image.Cache().GetTypifiedItemOf<CTestNode>(metadata.Dict()), nullptr);

    CKeyFixture other("<<>>", "3 0 obj <<>> endobj\n");
    CTestNode* node = other.item.GetTypifiedObject<CTestNode>(other.image.Object(3));
    EXPECT_EQ(&Metadata::Set(other.item, *node), node);
    EXPECT_EQ(other.image.Describe(other.item.Dict()), "<</Metadata 3,0R>>");
}

// The number passed in selects the row and with it the class to create. For 7, which no row names,
// the fallback gives a CTestPlain, and a null fallback gives null.
TEST(Templates, SubtypeRows)
{
    static constexpr TSubtypeRow<ITestItem> rows[] = {SubtypeRow<ITestItem, CTestUriAction>(1),
                                                      SubtypeRow<ITestItem, CTestFileSpec>(2)};
    static constexpr TSubtypeRow<ITestItem> fallback = SubtypeRow<ITestItem, CTestPlain>(-1);
    CKeyFixture f("<</K<<>>/A[<<>> 3 0 R]>>", "3 0 obj <<>> endobj\n");
    EXPECT_NE(dynamic_cast<CTestUriAction*>(CreateBySubtype<ITestItem>(rows, &fallback, 1, f.item, Key)),
              nullptr);
    // With an index, the child comes from the array under the key: element 1 of A is the reference
    // 3 0 R, element 0 the direct dictionary.
    EXPECT_NE(dynamic_cast<CTestFileSpec*>(CreateBySubtype<ITestItem>(rows, &fallback, 2, f.item, "A", 1)),
              nullptr);
    EXPECT_NE(dynamic_cast<CTestPlain*>(CreateBySubtype<ITestItem>(rows, &fallback, 7, f.item, "A", 0)),
              nullptr);
    EXPECT_EQ(CreateBySubtype<ITestItem>(rows, nullptr, 7, f.item, Key), nullptr);
    // A matching row is not enough; without an entry there is nothing to wrap and the answer is
    // null.
    EXPECT_EQ(CreateBySubtype<ITestItem>(rows, &fallback, 1, f.item, "Absent"), nullptr);
}

TEST(Templates, DeclaredScalarKeys)
{
    using Predictor = TInt32Key<PdfNames::Predictor, 1>;
    using Columns = TIntKey<PdfNames::Columns, 1728>;
    using Ratio = TFloatKey<PdfNames::CA, 1>;
    using Open = TBoolKey<PdfNames::Open, false>;
    using Title = TTextKey<PdfNames::Title>;
    using Filter = TEnumKey<PdfNames::Filter, TFilterType, PdfNames::FilterTypeTable>;
    // Entries that do not fit their declared type read as the default: 99999999999 exceeds
    // 2147483647 and gives 1, and (true) is a string, not a boolean, and gives false. Columns is
    // read through its reference, and an unknown filter name gives -1.
    CKeyFixture f("<</Predictor 99999999999/Columns 3 0 R/CA 2/Open(true)/Title<FEFF0041>/Filter/Bogus>>",
                  "3 0 obj 40 endobj\n");
    EXPECT_EQ(Predictor::Get(f.item), 1) << "out of 32 bits";
    EXPECT_EQ(Columns::Get(f.item), 40);
    EXPECT_EQ(Ratio::Get(f.item), 2.0);
    EXPECT_FALSE(Open::Get(f.item));
    EXPECT_EQ(Title::Get(f.item), L"A");
    EXPECT_EQ(Filter::Get(f.item), -1);
    // Set replaces the entries that could not be read, after which Get returns the stored values.
    Predictor::Set(f.item, 12);
    Open::Set(f.item, true);
    EXPECT_EQ(Predictor::Get(f.item), 12);
    EXPECT_TRUE(Open::Get(f.item));
    CKeyFixture empty("<<>>");
    EXPECT_EQ(Columns::Get(empty.item), 1728);
    EXPECT_EQ(Ratio::Get(empty.item), 1.0);
}

} // namespace
