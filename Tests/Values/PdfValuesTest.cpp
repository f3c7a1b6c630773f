/*
 * Exercises the in-memory PDF values: dictionaries, arrays, numbers, names and strings. Most tests
 * set up a CPdfValueCreator and take bare pointers from it, which they never delete. Two kinds of
 * failure are kept apart throughout: a wrong index, a null item or a wrong plain cast is an
 * internal error, while a typed getter meeting a value of another kind reports
 * ERR_PAGEWRIGHT_INVALID_FILE. A long run of generated edits compares the dictionary with a simple
 * model after every step.
 */
#include "PdfErrors.h"
#include "PdfValueCreator.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Pagewright;

TEST(PdfValuesTest, DictionaryKeepsOneEntryPerKey)
{
    CPdfValueCreator creator;
    CPdfDictionary* dict = creator.CreateDictionary();
    const Orv::CString key("Count");
    // An absent key gives null, not an error, so callers can probe for optional entries.
    EXPECT_EQ(dict->GetValue(key), nullptr);
    dict->SetValue(key, creator.CreateInt(1));
    CPdfInt* second = creator.CreateInt(2);
    dict->SetValue(key, second);
    EXPECT_EQ(dict->GetSize(), 1);
    EXPECT_EQ(dict->GetValue(key), second);

    dict->SetValue(Orv::CString("Kids"), creator.CreateArray());
    // Setting null removes the entry instead of storing an empty one: the size falls from 2 to 1
    // and only Kids is left.
    dict->SetValue(key, nullptr);
    EXPECT_EQ(dict->GetValue(key), nullptr);
    EXPECT_EQ(dict->GetSize(), 1);
    // Removing an absent key, by either route, must change nothing and raise nothing.
    dict->SetValue(key, nullptr);
    dict->DeleteValue(Orv::CString("Absent"));
    EXPECT_EQ(dict->GetSize(), 1);

    // Keys are bytes: case and zero bytes count.
    dict->SetValue(Orv::CString("kids"), creator.CreateNull());
    // The explicit length 4 carries the zero byte into the key; without it the text would end at
    // "K". Kids, kids and this key make the three entries.
    dict->SetValue(Orv::CString("K\0ds", 4), creator.CreateNull());
    EXPECT_EQ(dict->GetSize(), 3);
    dict->Empty();
    EXPECT_EQ(dict->GetSize(), 0);
    // -1 is also what ends a walk over positions, so a loop over an empty dictionary runs zero
    // times.
    EXPECT_EQ(dict->GetFirstPosition(), -1);
}

TEST(PdfValuesTest, DictionaryPositionsVisitEveryEntryOnce)
{
    CPdfValueCreator creator;
    CPdfDictionary* dict = creator.CreateDictionary();
    // Each value equals the number in its key, so a pair can be checked on its own at whatever
    // position it turns up.
    for (int i = 0; i < 50; ++i)
        dict->SetValue(Orv::CString("K") + Orv::CString(std::to_string(i).c_str()), creator.CreateInt(i));
    long long sum = 0;
    int visited = 0;
    for (int p = dict->GetFirstPosition(); p != -1; p = dict->GetNextPosition(p))
    {
        Orv::CString key;
        const CPdfValue* value = nullptr;
        dict->GetKeyAndValue(p, key, value);
        EXPECT_EQ(key, Orv::CString("K") + Orv::CString(std::to_string(value->AsInt()->GetValue()).c_str()));
        EXPECT_EQ(dict->GetValue(p), value);
        sum += value->AsInt()->GetValue();
        ++visited;
    }
    // The sum of 0 to 49 is 1225. Count and sum together can show one entry skipped and another
    // visited twice, which the count alone would miss.
    EXPECT_EQ(visited, 50);
    EXPECT_EQ(sum, 49 * 50 / 2);
}

TEST(PdfValuesTest, ArrayEditing)
{
    CPdfValueCreator creator;
    CPdfArray* array = creator.CreateArray();
    CPdfValue* a = creator.CreateInt(1);
    CPdfValue* b = creator.CreateInt(2);
    CPdfValue* c = creator.CreateInt(3);
    array->Add(b);
    // Inserting at 0 turns [b] into [a, b]; inserting at 2, the current size, is allowed and
    // appends, giving [a, b, c].
    array->InsertItem(0, a);
    array->InsertItem(2, c);
    ASSERT_EQ(array->GetSize(), 3);
    EXPECT_EQ(array->GetItem(0), a);
    EXPECT_EQ(array->GetItem(2), c);
    // The same value may stand in an array twice: this gives [a, c, c], and removing item 0 leaves
    // [c, c].
    array->SetItem(1, c);
    array->RemoveItem(0);
    ASSERT_EQ(array->GetSize(), 2);
    EXPECT_EQ(array->GetItem(0), c);
    array->RemoveAll();
    EXPECT_EQ(array->GetSize(), 0);

    ORV_EXPECT_INTERNAL_ERROR(array->Add(nullptr));
    ORV_EXPECT_INTERNAL_ERROR(array->InsertItem(0, nullptr));
    // The array is empty here, so 0 is the only valid place to insert and 1 is already past it.
    ORV_EXPECT_INTERNAL_ERROR(array->InsertItem(1, a));
    array->Add(a);
    ORV_EXPECT_INTERNAL_ERROR(array->SetItem(0, nullptr));
    // With one item held, 1 and -1 are both out of range, which is the caller's mistake. The name
    // getter below uses a valid index but finds an integer, which is blamed on the file instead.
    ORV_EXPECT_INTERNAL_ERROR(array->GetItemInt(1));
    ORV_EXPECT_INTERNAL_ERROR(array->GetItemFloat(-1));
    ORV_EXPECT_CHECK(array->GetItemName(0), ERR_PAGEWRIGHT_INVALID_FILE);
}

TEST(PdfValuesTest, TypedItemGetters)
{
    CPdfValueCreator creator;
    CPdfArray* array = creator.CreateArray();
    struct Case
    {
        CPdfValue* value;
        int asInt;
        float asFloat;
    };
    // Halves round away from zero (2.5 gives 3, -2.5 gives -3), floats beyond the range of int
    // stop at its limits, and NaN gives 0. An oversized integer is not clamped but keeps its low
    // 32 bits: 0x100000005 gives 5, while as a float it keeps its magnitude.
    const Case cases[] = {
        {creator.CreateNull(), 0, 0.0f},
        {creator.CreateInt(7), 7, 7.0f},
        {creator.CreateInt(0x100000005LL), 5, float(0x100000005LL)},
        {creator.CreateFloat(2.5f), 3, 2.5f},
        {creator.CreateFloat(-2.5f), -3, -2.5f},
        {creator.CreateFloat(2.4f), 2, 2.4f},
        {creator.CreateFloat(-0.4f), 0, -0.4f},
        {creator.CreateFloat(1e20f), std::numeric_limits<int>::max(), 1e20f},
        {creator.CreateFloat(-1e20f), std::numeric_limits<int>::min(), -1e20f},
        {creator.CreateFloat(std::numeric_limits<float>::quiet_NaN()), 0, 0.0f},
    };
    for (const Case& c : cases)
        array->Add(c.value);
    for (int i = 0; i < array->GetSize(); ++i)
    {
        SCOPED_TRACE(i);
        // This holds for the null in the first row too: null counts as a number and reads as 0.
        EXPECT_TRUE(array->GetItem(i)->IsNumber());
        EXPECT_EQ(array->GetItemInt(i), cases[i].asInt);
        EXPECT_EQ(cases[i].value->GetAsInt(), cases[i].asInt);
        // The last row holds the NaN, and its float result is not compared, so its asFloat says
        // nothing about what the getter returns. Add new rows before it, or they lose their float
        // comparison.
        if (i + 1 < array->GetSize())
        {
            EXPECT_EQ(array->GetItemFloat(i), cases[i].asFloat);
        }
    }

    // Added only after the loop, which uses one index for both the array and the table of cases.
    array->Add(creator.CreateName(Orv::CString("Fit")));
    EXPECT_EQ(array->GetItemName(array->GetSize() - 1), "Fit");
    ORV_EXPECT_CHECK(array->GetItemInt(array->GetSize() - 1), ERR_PAGEWRIGHT_INVALID_FILE);
    ORV_EXPECT_CHECK(array->GetItemName(0), ERR_PAGEWRIGHT_INVALID_FILE);
    CPdfValue* notNumbers[] = {creator.CreateName(Orv::CString("N")),
                               creator.CreateRef(),
                               creator.CreateBool(true),
                               creator.CreateString(),
                               creator.CreateArray(),
                               creator.CreateDictionary()};
    for (CPdfValue* v : notNumbers)
    {
        EXPECT_FALSE(v->IsNumber());
        // A name or reference where a number belongs is a damaged file, not a fault of ours.
        ORV_EXPECT_CHECK(v->GetAsInt(), ERR_PAGEWRIGHT_INVALID_FILE);
        ORV_EXPECT_CHECK(v->GetAsFloat(), ERR_PAGEWRIGHT_INVALID_FILE);
    }
}

TEST(PdfValuesTest, PlainCastsAcceptOnlyTheirOwnKind)
{
    CPdfValueCreator creator;
    // The order must follow the numbers of the value types, because the index is compared with
    // GetValueType below. The float, integer, string and the rest are made with default contents,
    // as only their kind matters.
    CPdfValue* values[] = {creator.CreateNull(),  creator.CreateRef(),    creator.CreateDictionary(),
                           creator.CreateArray(), creator.CreateString(), creator.CreateFloat(),
                           creator.CreateInt(),   creator.CreateName(),   creator.CreateBool()};
    for (int tag = 0; tag < 9; ++tag)
    {
        CPdfValue* v = values[tag];
        SCOPED_TRACE(tag);
        ASSERT_EQ(v->GetValueType(), tag);
        // Takes the cast as a callable so that it runs inside the error macro when it is expected
        // to fail. Each of the 9 values goes through all 9 casts: one must return the same object,
        // the other eight must raise.
        const auto check = [&](int kind, auto cast)
        {
            if (kind == tag)
            {
                // Going through void* lets one comparison serve nine different pointer types.
                EXPECT_EQ(static_cast<void*>(cast()), static_cast<void*>(v));
            }
            else
            {
                ORV_EXPECT_INTERNAL_ERROR(cast());
            }
        };
        check(pdfNull, [&] { return v->AsNull(); });
        check(pdfRef, [&] { return v->AsRef(); });
        check(pdfDict, [&] { return v->AsDict(); });
        check(pdfArray, [&] { return v->AsArray(); });
        check(pdfString, [&] { return v->AsString(); });
        check(pdfFloat, [&] { return v->AsFloat(); });
        check(pdfInt, [&] { return v->AsInt(); });
        check(pdfName, [&] { return v->AsName(); });
        check(pdfBool, [&] { return v->AsBool(); });
    }
}

TEST(PdfValuesTest, NamesKeepTheirBytes)
{
    CPdfValueCreator creator;
    // Holds a zero byte and a '#'. Both must come back as given: the name neither ends at the zero
    // nor treats '#' as the start of an escape.
    const Orv::CString bytes("A\0B#", 4);
    CPdfName* name = creator.CreateName(bytes);
    EXPECT_EQ(name->GetName(), bytes);
    EXPECT_TRUE(name->IsEqual(bytes));
    // "A" is what remains if the comparison stops at the zero byte, so it must not match.
    EXPECT_FALSE(name->IsEqual(Orv::CString("A")));
    name->SetName(Orv::CString("Type"));
    EXPECT_EQ(name->GetName(), "Type");
}

// Names and keys of one creator share their text; changing one name leaves the others alone, and a copy
// into another creator takes that creator's keys.
TEST(PdfValuesTest, NamesAndKeysShareTheirText)
{
    CPdfValueCreator creator, other;
    const Orv::CString type("Type");
    CPdfName* first = creator.CreateName(type);
    CPdfName* second = creator.CreateName(type);
    EXPECT_NE(first, second);
    // Addresses are compared, not texts: two separate name values refer to one key object held for
    // the creator.
    EXPECT_EQ(&first->GetKey(), &second->GetKey());
    EXPECT_EQ(&first->GetKey(), &creator.GetKey(type));
    EXPECT_NE(&other.GetKey(type), &creator.GetKey(type));

    // The name must move to another key. Writing into the shared text would turn the second name
    // into Font as well.
    first->SetName(Orv::CString("Font"));
    EXPECT_EQ(first->GetName(), "Font");
    EXPECT_EQ(second->GetName(), "Type");

    CPdfDictionary* dict = creator.CreateDictionary();
    dict->SetValue(type, second);
    dict->SetValue(first->GetKey(), creator.CreateInt(1));
    // The dictionary hands out the text inside the shared key, not a copy of it. Type is at
    // position 0 because it was set first.
    EXPECT_EQ(&dict->GetKey(0), &second->GetKey().Text);
    // Cloning must exchange the keys at both levels, the dictionary's own and that of the name
    // stored in it, so that the copy refers to nothing of the first creator.
    const CPdfDictionary* copy = dict->Clone(&other)->AsDict();
    ASSERT_EQ(copy->GetSize(), 2);
    EXPECT_EQ(&copy->GetKey(0), &other.GetKey(type).Text);
    EXPECT_EQ(&copy->GetValue(0)->AsName()->GetKey(), &other.GetKey(type));
    EXPECT_EQ(copy->GetValue(Orv::CString("Font"))->AsInt()->GetValue(), 1);
    // A key of another creator is taken by its text.
    dict->SetValue(other.GetKey(Orv::CString("Font")), creator.CreateInt(2));
    // The foreign key has another address but equal text, so it must find the existing Font entry
    // and replace 1 with 2. Matching by address alone would add a third entry.
    EXPECT_EQ(dict->GetSize(), 2);
    EXPECT_EQ(dict->GetValue(Orv::CString("Font"))->AsInt()->GetValue(), 2);
}

// Edits of every kind, against a model that keeps the positions as the dictionary gives them: insertion
// order, the last entry moving into a deleted one's place. The sizes pass the count up to which keys are
// searched one by one, in both directions, with and without room reserved.
TEST(PdfValuesTest, DictionaryEditsMatchAModel)
{
    CPdfValueCreator creator;
    CPdfDictionary* dict = creator.CreateDictionary();
    // The index in this vector is the position expected in the dictionary, so order is checked as
    // well as content.
    std::vector<std::pair<std::string, long long>> model;
    // Only 37 different keys exist, so edits often meet a key that is already present.
    auto keyOf = [](unsigned n) { return "Key" + std::to_string(n % 37); };
    unsigned seed = 7;
    for (int step = 0; step < 6000; ++step)
    {
        // A fixed seed and wrapping unsigned arithmetic repeat the same edits on every run. Key
        // and operation come from higher bits, as the low bits of such a generator repeat after
        // short periods.
        seed = seed * 1103515245u + 12345u;
        const std::string key = keyOf(seed >> 8);
        auto at = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
        // Of 16 outcomes, 0 to 8 set a value and 9 to 14 delete one, 14 by setting null. 15
        // empties the dictionary, but only on every fifth step; otherwise the step edits nothing,
        // which gives the dictionary time to grow.
        const unsigned op = (seed >> 20) % 16;
        if (op < 9)
        {
            dict->SetValue(Orv::CString(key.c_str()), creator.CreateInt(step));
            if (at != model.end())
                at->second = step;
            else
                model.emplace_back(key, step);
        }
        else if (op < 15)
        {
            if (op == 14)
                dict->SetValue(Orv::CString(key.c_str()), nullptr);
            else
                dict->DeleteValue(Orv::CString(key.c_str()));
            // Deletes as the dictionary is expected to: from [A, B, C], deleting A leaves [C, B].
            // If the entry is the last one, it is copied onto itself and then dropped.
            if (at != model.end())
            {
                *at = model.back();
                model.pop_back();
            }
        }
        else if (step % 5 == 0)
        {
            dict->Empty();
            model.clear();
            // The top five bits give 0 to 31, fewer than the 37 keys, so the dictionary can also
            // outgrow the room reserved.
            dict->Reserve(int(seed >> 27));
        }
        ASSERT_EQ(dict->GetSize(), int(model.size()));
        for (int p = 0; p < int(model.size()); ++p)
        {
            ASSERT_EQ(std::string(dict->GetKey(p).GetStd()), model[size_t(p)].first) << "step " << step;
            ASSERT_EQ(dict->GetValue(p)->AsInt()->GetValue(), model[size_t(p)].second);
        }
        // Looks up every possible key, not just those present, so a deleted key that can still be
        // found is noticed.
        for (unsigned k = 0; k < 37; ++k)
        {
            auto found =
                std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == keyOf(k); });
            const CPdfValue* value = dict->GetValue(Orv::CString(keyOf(k).c_str()));
            ASSERT_EQ(value != nullptr, found != model.end()) << keyOf(k) << " at step " << step;
            if (value != nullptr)
            {
                ASSERT_EQ(value->AsInt()->GetValue(), found->second);
            }
        }
    }
    // The size is one past the last position. Unlike an absent key, which gives null, a bad
    // position is an error.
    ORV_EXPECT_INTERNAL_ERROR(dict->GetValue(dict->GetSize()));
}

std::string bytesOf(const CPdfString& string)
{
    // The size is passed on explicitly, so zero bytes inside a string do not cut it short.
    const CPdfStringBytes bytes = string.GetBytes();
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetSize()));
}

// Each replacement of a string's bytes gives exactly the new bytes, shorter or longer, also when they
// are taken from the string itself; the Unicode flag goes with text and copies.
TEST(PdfValuesTest, StringBytesAreReplacedWhole)
{
    CPdfValueCreator creator;
    CPdfString* string = creator.CreateString();
    EXPECT_EQ(bytesOf(*string), "");
    auto set = [&](const std::string& text)
    { string->SetBytes(reinterpret_cast<const unsigned char*>(text.data()), int(text.size())); };
    set("abcdef");
    EXPECT_EQ(bytesOf(*string), "abcdef");
    set("xy");
    EXPECT_EQ(bytesOf(*string), "xy");
    set("0123456789");
    // The source lies inside the string being replaced: five bytes from offset 2 of 0123456789 are
    // 23456. Releasing or overwriting the old bytes before they are copied would spoil the result.
    string->SetBytes(string->GetBytes().GetData() + 2, 5);
    EXPECT_EQ(bytesOf(*string), "23456");
    const std::string longer(300, 'q');
    set(longer);
    EXPECT_EQ(bytesOf(*string), longer);
    EXPECT_EQ(string->GetBytes()[299], 'q');
    set("");
    EXPECT_EQ(string->GetBytes().GetSize(), 0);

    // The character does not fit one byte, so the text is stored as big-endian UTF-16 behind the
    // mark FE FF, four bytes in all.
    string->SetTextString(Orv::CUnicodeString(L"\u4e2d"), false);
    EXPECT_TRUE(string->IsUnicode());
    EXPECT_EQ(bytesOf(*string), "\xFE\xFF\x4E\x2D");
    const CPdfString* copy = string->Clone(&creator)->AsString();
    EXPECT_TRUE(copy->IsUnicode());
    EXPECT_EQ(bytesOf(*copy), bytesOf(*string));
    // Raw bytes clear the Unicode flag, since they need not be text. The copy made earlier must
    // keep both its bytes and its flag.
    string->SetBytes(reinterpret_cast<const unsigned char*>("ab"), 2);
    EXPECT_FALSE(string->IsUnicode());
    EXPECT_EQ(bytesOf(*copy), "\xFE\xFF\x4E\x2D");
    const Orv::CFastArray<unsigned char, 32> asArray = copy->GetBytes();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(asArray.GetData()), size_t(asArray.GetSize())),
              bytesOf(*copy));
}

// A container or string made without a creator keeps what it takes on its own and frees it with itself (leak
// detection reports anything left).
TEST(PdfValuesTest, ContainersWithoutACreatorFreeWhatTheyTake)
{
    CPdfValueCreator creator;
    CPdfName* name = creator.CreateName(Orv::CString("Shared"));
    {
        // The inner block ends the life of the containers while the creator and its name live on,
        // so the last check can tell whether they left the name alone.
        CPdfDictionary dict(nullptr);
        CPdfArray array(nullptr);
        for (int i = 0; i < 40; ++i)
        {
            dict.SetValue(Orv::CString(("AKeyLongerThanTheInlineText" + std::to_string(i)).c_str()), name);
            array.Add(name);
        }
        // This key comes from a creator the dictionary does not have. It must still be found by
        // its text afterwards, and it makes the 41st entry after the 40 long keys.
        dict.SetValue(name->GetKey(), name);
        EXPECT_EQ(dict.GetSize(), 41);
        EXPECT_EQ(dict.GetValue(Orv::CString("AKeyLongerThanTheInlineText39")), name);
        EXPECT_EQ(dict.GetValue(Orv::CString("Shared")), name);
        EXPECT_EQ(array.GetSize(), 40);
        EXPECT_EQ(array.GetItem(39), name);
        CPdfString string(nullptr);
        string.SetBytes(reinterpret_cast<const unsigned char*>("text"), 4);
        EXPECT_EQ(bytesOf(string), "text");
    }
    EXPECT_EQ(name->GetName(), "Shared");
}

} // namespace
