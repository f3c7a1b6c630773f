/*
 * Checks the creator that makes values and keeps their memory: defaults, unique ids, copying of
 * targets, and the blocks it allocates. Values come back as plain pointers that are valid only
 * while the creator exists. The last test builds a large tree and destroys the creator, so that a
 * leak check can find memory it did not own.
 */
#include "PdfValueCreator.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace Pagewright;

TEST(PdfValueCreatorTest, DefaultValueOfEveryTag)
{
    CPdfValueCreator creator;
    // Relies on the tags being consecutive from pdfNull to pdfBool.
    for (int tag = pdfNull; tag <= pdfBool; ++tag)
    {
        CPdfValue* value = creator.CreateValueByType(static_cast<TPdfValueType>(tag));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetValueType(), tag);
    }
    // The default integer is -1, not 0, both by tag and by the direct call.
    EXPECT_EQ(creator.CreateValueByType(pdfInt)->AsInt()->GetValue(), -1);
    EXPECT_EQ(creator.CreateInt()->GetValue(), -1);
    EXPECT_EQ(creator.CreateFloat()->GetValue(), 0.0f);
    EXPECT_FALSE(creator.CreateBool()->GetValue());
    // Target id -1 means that the reference has no target.
    EXPECT_EQ(creator.CreateRef()->GetTargetId(), -1);
    EXPECT_EQ(creator.CreateName()->GetName(), "");
    EXPECT_EQ(creator.CreateString()->GetBytes().GetSize(), 0);
    EXPECT_FALSE(creator.CreateDictionary()->IsActiveSignature());
    EXPECT_EQ(creator.CreateArray()->GetSize(), 0);
    // A tag outside the range is an internal error, so code that reads tags from data has to check
    // them first.
    ORV_EXPECT_INTERNAL_ERROR(creator.CreateValueByType(static_cast<TPdfValueType>(9)));
    ORV_EXPECT_INTERNAL_ERROR(creator.CreateValueByType(static_cast<TPdfValueType>(-1)));
}

TEST(PdfValueCreatorTest, DoubleIsNarrowedToFloat)
{
    CPdfValueCreator creator;
    // Compared with 0.1f because the nearest float to 0.1 differs from the double 0.1.
    EXPECT_EQ(creator.CreateFloat(0.1)->GetValue(), 0.1f);
    EXPECT_EQ(CPdfFloat(0.1).GetValue(), 0.1f);
}

TEST(PdfValueCreatorTest, UniqueIdsGrowByOneAndCopiesKeepThem)
{
    CPdfValueCreator creator;
    CPdfDictionary* first = creator.CreateDictionary();
    CPdfRefTarget* target = creator.CreateRefTarget(7, 0);
    CPdfDictionary* third = creator.CreateDictionary();
    // Dictionaries and targets draw from one counter: if the first id is n, the target gets n + 1
    // and the next dictionary n + 2.
    EXPECT_EQ(target->GetUniqueId(), first->GetUniqueId() + 1);
    EXPECT_EQ(third->GetUniqueId(), first->GetUniqueId() + 2);

    target->AttachObject(42);
    CPdfRefTarget* copy = creator.CreateRefTarget(*target);
    EXPECT_EQ(copy->GetUniqueId(), target->GetUniqueId());
    EXPECT_EQ(copy->GetStoredNumber(), 7);
    EXPECT_EQ(copy->GetStoredGeneration(), 0);
    EXPECT_TRUE(copy->IsAttached());
    EXPECT_EQ(copy->GetAttachedObjectId(), 42);
    // The attachment belongs to the target that was copied, not to its numbers, so a new target
    // for 7 0 starts without one.
    EXPECT_FALSE(creator.CreateRefTarget(7, 0)->IsAttached());

    // A reference made for the source target points at the copy just as well: both share the id.
    EXPECT_EQ(creator.CreateRef(*target)->GetTargetId(), copy->GetUniqueId());
}

TEST(PdfValueCreatorTest, CloneOfNullIsNull)
{
    CPdfValueCreator creator;
    EXPECT_EQ(creator.Clone(nullptr), nullptr);
    // Cloning null is allowed, but cloning a value needs a creator to hold the copy.
    ORV_EXPECT_INTERNAL_ERROR(creator.CreateInt(1)->Clone(nullptr));
}

TEST(PdfValueCreatorTest, LongStringGetsABlockOfItsOwn)
{
    CPdfValueCreator creator;
    creator.CreateInt(1);
    // Counted after a first small value, so that the increase below comes from the long string.
    const int blocks = creator.GetBlockCount();
    Orv::CArray<unsigned char> bytes;
    bytes.SetSize(100000);
    // Marks the last byte, to show that the string was copied to its full length.
    bytes[99999] = 7;
    CPdfString* string = creator.CreateString(bytes);
    EXPECT_GT(creator.GetBlockCount(), blocks);
    ASSERT_EQ(string->GetBytes().GetSize(), 100000);
    EXPECT_EQ(string->GetBytes()[99999], 7);
}

// Nothing a value allocates may live outside its creator: with leak detection on, any buffer, map node
// or key taken from the heap would be reported once the creator is gone, since no value destructor runs.
TEST(PdfValueCreatorTest, DestroyingTheCreatorReleasesEverything)
{
    const Orv::CUnicodeString text(L"Gr\u00fc\u00dfe \u4e2d\u6587 \U0001F600");
    auto creator = std::make_unique<CPdfValueCreator>();
    CPdfArray* root = creator->CreateArray();
    for (int i = 0; i < 3000; ++i)
    {
        CPdfDictionary* dict = creator->CreateDictionary();
        for (int k = 0; k < 12; ++k)
        {
            // The twelve long keys end in 'A' to 'L'. Their length matters, as short texts might
            // never need memory of their own.
            Orv::CString key("AVeryLongDictionaryKeyNumber");
            key += char('A' + k);
            dict->SetValue(key, creator->CreateInt(i * k));
        }
        dict->SetValue(Orv::CString("Name"), creator->CreateName(Orv::CString("SomeRatherLongNameValue")));
        dict->SetValue(Orv::CString("Text"), creator->CreateString(text));
        CPdfArray* items = creator->CreateArray();
        for (int k = 0; k < 40; ++k)
            items->Add(creator->CreateFloat(k * 0.5f));
        // Inserting at the front shifts the forty items already there and makes the array grow
        // once more.
        items->InsertItem(0, creator->CreateBool(true));
        dict->SetValue(Orv::CString("Items"), items);
        // Setting null removes the entry, so the dictionary ends with 12 + 3 - 1 = 14 entries.
        dict->SetValue(Orv::CString("AVeryLongDictionaryKeyNumberA"), nullptr);
        root->Add(dict);
        // The clone goes into the same creator, so the root gains two dictionaries per round, 6000
        // in all.
        root->Add(dict->Clone(creator.get()));
    }
    EXPECT_EQ(root->GetSize(), 6000);
    // Item 5999 is the clone from the last round, so this also shows that a clone does not bring
    // back the removed key.
    EXPECT_EQ(root->GetItem(5999)->AsDict()->GetSize(), 14);
    EXPECT_GT(creator->GetBlockCount(), 10);
    // From here on root and the other value pointers must not be used.
    creator.reset();
}

} // namespace
