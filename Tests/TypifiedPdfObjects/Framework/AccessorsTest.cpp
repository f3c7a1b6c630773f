/*
 * Checks the getters and setters of a typed dictionary wrapper against small PDF objects written
 * as text. Each test builds its own CKeyFixture, calls accessors on the wrapper of object 1, and
 * compares the answers or the stored value as Describe prints it, where 5,0R is a reference to
 * object 5. Output arguments are often preset, so a failed read that overwrites them shows up.
 * Unusable file content mostly reads as absent, whereas misuse by the calling code raises an
 * internal error. Since no fixture is shared, the tests may run in any order.
 */
#include "KeyFixture.h"

#include "PdfErrors.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace TypedTesting;

namespace
{

// Expected instants come from python3's datetime: 100-ns ticks since 1601-01-01 UTC.
struct CDateCase
{
    const char* text;
    bool ok;
    // UTC ticks after the offset is applied. Compared only when ok is true; a refused text must
    // leave the caller's time alone.
    long long ticks;
};

// The offset is subtracted to reach UTC: 03:04:05+05'30' is 21:34:05 UTC on the day before, which
// is 19800 seconds, or 198000000000 ticks, less than the same text with Z. The prefix may be
// missing or lower case and blanks around the text are skipped, but a full four-digit year is
// required.
TEST(Dates, ParseToUniversalTime)
{
    const CDateCase cases[] = {
        {"D:20240102030405+05'30'", true, 133486184450000000}, // local time 5h30 ahead of UTC
        {"D:20240102030405-08'00'", true, 133486670450000000},
        {"D:20240102030405Z", true, 133486382450000000},
        {"D:20240102030405Z00'00'", true, 133486382450000000},
        {"D:20240102030405'", true, 133486382450000000},
        {"d:20240102", true, 133486272000000000},
        {"  20240102  ", true, 133486272000000000},
        {"D:2024", true, 133485408000000000},   // missing month and day are 1
        {"D:202403", true, 133537248000000000}, // missing day is 1
        {"D:19991231235959+01'00'", true, 125911547990000000},
        {"D:202401020304+05'30'", true, 133486184400000000},     // no seconds before the offset
        {"D:20240102030405+05", true, 133486202450000000},       // hours only
        {"D:20241302", true, 133485408000000000 + 864000000000}, // month 13 is no month: 1
        {"hello", false, 0},
        {"D:", false, 0},
        {"D:20", false, 0},
        {"", false, 0},
    };
    for (const CDateCase& c : cases)
    {
        CKeyFixture f("<<>>");
        f.item.SetString(Key, c.text);
        // 7 ticks is a value that no case expects, so it proves that a failed parse writes
        // nothing.
        Orv::CTime time(7);
        EXPECT_EQ(f.item.GetDate(Key, time), c.ok) << c.text;
        EXPECT_EQ(time.GetTime(), c.ok ? c.ticks : 7) << c.text;
    }
}

TEST(Dates, NotAStringIsNoDate)
{
    // In order: a name, a missing key, a number, a dangling reference, and a string holding a zero
    // byte. The last starts with a good date, so the zero byte must make the read fail instead of
    // cutting the text short.
    for (const char* dict : {"<</K/D:2024>>", "<<>>", "<</K 2024>>", "<</K 99 0 R>>", "<</K(D:2024\\000)>>"})
    {
        CKeyFixture f(dict);
        Orv::CTime time(7);
        EXPECT_FALSE(f.item.GetDate(Key, time)) << dict;
        EXPECT_EQ(time.GetTime(), 7) << dict;
    }
}

TEST(Dates, WrittenDateReadsBackAsTheSameInstant)
{
    CKeyFixture f("<<>>");
    const Orv::CTime written(134428482150000000); // 2026-12-27 12:30:15 UTC
    f.item.SetDate(Key, written);
    // The writer uses UTC, marked by Z and a closing apostrophe. The reader has to accept that
    // form, or dates written here could not be read back.
    EXPECT_EQ(f.Key(), "(D:20261227123015Z')");
    Orv::CTime read;
    ASSERT_TRUE(f.item.GetDate(Key, read));
    EXPECT_EQ(read, written);
}

struct CRectCase
{
    const char* dict;
    bool ok;
    // The order differs from the PDF array, which holds two corners as x y x y. Thus [0.5 1 2.25
    // 3] is expected as left 0.5, top 3, right 2.25, bottom 1, top being the larger y.
    CFloatRect expected; // left, top, right, bottom
};

// Reading sorts the corners, so whichever two opposite corners the file gives, left is the smaller
// x and bottom the smaller y. The array must hold exactly four numbers once references are
// followed.
TEST(Rectangles, Read)
{
    const std::string more = "2 0 obj 612 endobj\n3 0 obj [0 0 10 20] endobj\n";
    const CFloatRect untouched{-1, -2, -3, -4};
    const CRectCase cases[] = {
        {"<</K[0 0 612 792]>>", true, {0, 792, 612, 0}},
        {"<</K[0.5 1 2.25 3]>>", true, {0.5f, 3, 2.25f, 1}},
        {"<</K[612 792 0 0]>>", true, {0, 792, 612, 0}},   // upper-right corner first
        {"<</K[0 792 612 0]>>", true, {0, 792, 612, 0}},   // upper-left, lower-right
        {"<</K[0 0 2 0 R 792]>>", true, {0, 792, 612, 0}}, // an indirect number
        {"<</K 3 0 R>>", true, {0, 20, 10, 0}},            // an indirect array
        {"<</K[0 0 612]>>", false, untouched},
        {"<</K[0 0 612 792 5]>>", false, untouched},
        {"<</K[0 0 612 /A]>>", false, untouched},
        {"<</K[0 0 99 0 R 792]>>", false, untouched}, // a number that leads nowhere
        {"<</K 99 0 R>>", false, untouched},
        {"<</K/A>>", false, untouched},
        {"<<>>", false, untouched},
    };
    for (const CRectCase& c : cases)
    {
        CKeyFixture f(c.dict, more);
        // A refused array must leave all four sides as they were, even when its first numbers were
        // good, as in [0 0 612 /A].
        CFloatRect rect = untouched;
        EXPECT_EQ(f.item.GetRect(Key, rect), c.ok) << c.dict;
        EXPECT_EQ(rect.left, c.expected.left) << c.dict;
        EXPECT_EQ(rect.bottom, c.expected.bottom) << c.dict;
        EXPECT_EQ(rect.right, c.expected.right) << c.dict;
        EXPECT_EQ(rect.top, c.expected.top) << c.dict;
    }
}

TEST(Rectangles, WrittenAsGiven)
{
    CKeyFixture f("<<>>");
    // Writing does not sort the corners as reading does. Left 10, top 5, right 2, bottom 7.5 goes
    // out as left, bottom, right, top.
    f.item.SetRect(Key, CFloatRect{10, 5, 2, 7.5f});
    EXPECT_EQ(f.Key(), "[10 7.5 2 5]");
}

TEST(Arrays, SingleNameReadsAsOneItemAndGrowsIntoAnArray)
{
    CKeyFixture f("<</K/FlateDecode>>");
    EXPECT_EQ(f.item.GetArrayCount(Key), 1);
    EXPECT_EQ(f.item.GetArrayName(Key, 0), "FlateDecode");
    // A single value stands for an array of one and answers whatever index is asked for. Once it
    // has become a real array, an index past the end gives an empty name, as the last check shows.
    EXPECT_EQ(f.item.GetArrayName(Key, 5), "FlateDecode");
    // Null tells the caller that the key holds no real array, although the count is 1.
    EXPECT_EQ(f.item.GetArray(Key), nullptr);
    f.item.AddArrayName(Key, "ASCIIHexDecode");
    EXPECT_EQ(f.Key(), "[/FlateDecode /ASCIIHexDecode]");
    EXPECT_EQ(f.item.GetArrayCount(Key), 2);
    EXPECT_EQ(f.item.GetArrayName(Key, 2), "");
}

// An item added through a reference must land in object 5 itself. The key keeps its reference, so
// other users of that object see the longer array too.
TEST(Arrays, IndirectArrayIsReadAndExtendedInPlace)
{
    CKeyFixture f("<</K 5 0 R>>", "5 0 obj [/A 7 (t)] endobj\n");
    EXPECT_EQ(f.item.GetArrayCount(Key), 3);
    EXPECT_EQ(f.item.GetArrayName(Key, 0), "A");
    EXPECT_EQ(f.item.GetArrayInt(Key, 1), 7);
    EXPECT_EQ(f.item.GetArrayTextString(Key, 2), L"t");
    f.item.AddArrayName(Key, "B");
    EXPECT_EQ(f.Key(), "5,0R");
    EXPECT_EQ(f.image.Body(5), "[/A 7 (t) /B]");
}

TEST(Arrays, EmptyAnswersOutsideTheArray)
{
    CKeyFixture f("<</K[1 2.5 null /N]>>");
    EXPECT_EQ(f.item.GetArrayValue(Key, 4), nullptr);
    // Index 4 is one past the end of the four items. The integer getter answers -1 there and the
    // float getter 0, so neither answer alone tells a missing item from a real -1 or 0.
    EXPECT_EQ(f.item.GetArrayInt(Key, 4), -1);
    EXPECT_EQ(f.item.GetArrayFloat(Key, 4), 0);
    EXPECT_EQ(f.item.GetArrayValue(Key, -1), nullptr);
    EXPECT_EQ(f.item.GetArrayFloat(Key, 0), 1);
    EXPECT_EQ(f.item.GetArrayFloat(Key, 1), 2.5f);
    EXPECT_EQ(f.item.GetArrayFloat(Key, 2), 0);
    // 2.5 is not rounded to an integer; it gives the same -1 as an index outside the array.
    EXPECT_EQ(f.item.GetArrayInt(Key, 1), -1);
    // A name where a number belongs is an error in the file and raises, unlike the null at index
    // 2, which reads as 0.
    ORV_EXPECT_CHECK(f.item.GetArrayFloat(Key, 3), ERR_PAGEWRIGHT_INVALID_FILE);
}

// A reference to an existing object counts as one item, but a reference that leads nowhere counts
// as none, so a loop over the count skips it.
TEST(Arrays, SingleReferenceAndDanglingReference)
{
    CKeyFixture f("<</K 6 0 R/D 99 0 R>>", "6 0 obj <</Type/Annot>> endobj\n");
    EXPECT_EQ(f.item.GetArrayCount(Key), 1);
    EXPECT_EQ(f.item.GetArrayPdfObject(Key, 0), f.image.Object(6));
    EXPECT_EQ(f.item.GetArrayPdfObject(Key, 3), f.image.Object(6));
    const Orv::CString dangling("D");
    EXPECT_EQ(f.item.GetArrayCount(dangling), 0);
    EXPECT_EQ(f.item.GetArrayValue(dangling, 0), nullptr);
    EXPECT_EQ(f.item.GetArrayPdfObject(dangling, 0), nullptr);

    CPdfObject* added = f.item.AddArrayPdfObject(Key);
    // With no object passed, the call creates one and returns it. Its number is chosen by the
    // document, so the expected text is built from the object.
    EXPECT_EQ(f.Key(), "[6,0R " + std::to_string(added->GetRefNumber()) + ",0R]");
}

TEST(Arrays, AddingToASingleDirectValueKeepsIt)
{
    CKeyFixture f("<</K<</Type/Filespec/F(a.txt)>>>>", "6 0 obj <<>> endobj\n");
    // The direct dictionary becomes the first array item and the new reference goes behind it. The
    // next call finds a real array and just appends.
    f.item.AddArrayPdfObject(Key, f.image.Object(6));
    EXPECT_EQ(f.Key(), "[<</Type /Filespec /F (a.txt)>> 6,0R]");
    f.item.AddArrayValue(Key, f.item.GetValueCreator()->CreateInt(3));
    EXPECT_EQ(f.Key(), "[<</Type /Filespec /F (a.txt)>> 6,0R 3]");
}

TEST(Arrays, Removing)
{
    CKeyFixture f("<</K/FlateDecode/E[]/R[3 0 R 4 0 R]/M[3 0 R<<>>]>>",
                  "3 0 obj <<>> endobj\n4 0 obj <<>> endobj\n");
    // Index 3 still removes the single value, in line with reading, where a single value answers
    // to any index.
    f.item.RemoveArrayItem(Key, 3);
    EXPECT_EQ(f.Key(), "<none>") << "a single value goes with its key";
    // An index outside a real array is ignored; the empty array and its key stay.
    f.item.RemoveArrayItem("E", 0);
    EXPECT_EQ(f.image.Describe(f.item.Dict()->GetValue("E")), "[]");
    f.item.RemoveAllArrayObjects("R");
    EXPECT_EQ(f.image.Describe(f.item.Dict()->GetValue("R")), "[]");
    EXPECT_EQ(f.image.Body(3), "<<>>") << "the objects stay";
    // M mixes a reference with a direct dictionary. The direct item has no object to remove, so
    // the call raises before it has taken out the reference in front of it.
    ORV_EXPECT_INTERNAL_ERROR(f.item.RemoveAllArrayObjects("M"));
    EXPECT_EQ(f.image.Describe(f.item.Dict()->GetValue("M")), "[3,0R <<>>]") << "all or nothing";
}

// Wrappers are cached by dictionary, so asking twice gives the same pointer. Removing the
// reference must also drop that cache entry, yet the wrapper itself has to outlive the removal
// because callers may still hold it.
TEST(Arrays, RemovingAReferenceDropsTheWrappersOfItsDictionary)
{
    CKeyFixture f("<</K[3 0 R<<>>]>>", "3 0 obj <<>> endobj\n");
    CTestNode* node = f.item.GetArrayDictOrObject<CTestNode>(Key, 0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(f.item.GetArrayDictOrObject<CTestNode>(Key, 0), node);
    f.item.RemoveArrayObject(Key, 1); // a direct dictionary: left alone
    EXPECT_EQ(f.item.GetArrayCount(Key), 2);
    f.item.RemoveArrayObject(Key, 0);
    EXPECT_EQ(f.item.GetArrayCount(Key), 1);
    EXPECT_EQ(f.image.Cache().GetTypifiedItemOf<CTestNode>(f.image.Object(3)->GetObjectBody()->AsDict()),
              nullptr);
    EXPECT_NE(node->Object(), nullptr) << "a caller's pointer stays usable";
}

TEST(Getters, ReferenceToAMissingObjectReadsAsAbsent)
{
    CKeyFixture f("<</K 99 0 R>>");
    // The outputs start with values a reader would not produce by default, so the later checks can
    // tell an untouched variable from one reset to zero or empty.
    long long integer = 5;
    double number = 5;
    bool flag = true;
    Orv::CString text("x");
    Orv::CUnicodeString unicode(L"x");
    Orv::CArray<unsigned char> bytes;
    EXPECT_EQ(f.item.GetValue(Key), nullptr);
    EXPECT_EQ(f.item.GetName(Key), "");
    EXPECT_FALSE(f.item.GetInt(Key, integer));
    EXPECT_EQ(f.item.GetIntDefault(Key, 42), 42);
    EXPECT_FALSE(f.item.GetFloat(Key, number));
    EXPECT_EQ(f.item.GetFloatDefault(Key, 1.5), 1.5);
    EXPECT_FALSE(f.item.GetBool(Key, flag));
    EXPECT_FALSE(f.item.GetString(Key, text));
    EXPECT_FALSE(f.item.GetByteString(Key, bytes));
    EXPECT_FALSE(f.item.GetTextString(Key, unicode));
    EXPECT_EQ(f.item.GetDictionary(Key), nullptr);
    EXPECT_EQ(f.item.GetTypifiedDictOrObject<CTestPlain>(Key), nullptr);
    EXPECT_EQ(f.item.GetEnumName<TFilterType>(Key, PdfNames::FilterTypeTable), -1);
    EXPECT_EQ(integer, 5);
    EXPECT_EQ(text, "x");
    // GetRef returns the raw reference without following it, which lets a caller tell a dangling
    // reference from a missing key.
    EXPECT_EQ(f.item.GetRef(Key) != nullptr, true) << "the reference itself is still there";
}

TEST(Getters, ScalarTypesAreNotConverted)
{
    CKeyFixture f("<</R 3.0/I 7/S(abc)/Z(ab\\000c)/N/Nm>>");
    long long integer = 0;
    double number = 0;
    Orv::CString text;
    // 3.0 is stored as a real and is refused as an integer even though its value is whole. The
    // other direction works: the integer 7 reads as 7.0.
    EXPECT_FALSE(f.item.GetInt("R", integer));
    EXPECT_TRUE(f.item.GetFloat("I", number));
    EXPECT_EQ(number, 7.0);
    EXPECT_EQ(f.item.GetName("S"), "");
    // The result is false because of the zero byte, yet the text before it has been written to the
    // output. Here the return value must be checked; GetByteString gives the full four bytes.
    EXPECT_FALSE(f.item.GetString("Z", text));
    EXPECT_EQ(text, "ab");
    Orv::CArray<unsigned char> bytes;
    EXPECT_TRUE(f.item.GetByteString("Z", bytes));
    EXPECT_EQ(bytes.GetSize(), 4);
}

// Without a mark, byte 80 is a bullet, 84 a long dash and A0 the euro sign, which differs from
// Latin-1. A string that starts with FE FF is read as big-endian UTF-16 instead.
TEST(Getters, TextWithoutByteOrderMarkIsPdfDocEncoding)
{
    CKeyFixture f("<</P<80 84 A0 41>/U<FEFF00E9 20AC>/L(caf\\351)>>");
    Orv::CUnicodeString text;
    ASSERT_TRUE(f.item.GetTextString("P", text));
    EXPECT_EQ(text, L"\u2022\u2014\u20acA");
    ASSERT_TRUE(f.item.GetTextString("U", text));
    EXPECT_EQ(text, L"\u00e9\u20ac");
    ASSERT_TRUE(f.item.GetTextString("L", text));
    EXPECT_EQ(text, L"caf\u00e9");
    // The three texts are plain ASCII, characters that PdfDocEncoding has beyond ASCII, and
    // Chinese characters it lacks, which need UTF-16. Only the round trip is checked, not the
    // bytes chosen.
    for (const wchar_t* written : {L"plain", L"\u2022 \u20ac", L"\u4e2d\u6587"})
    {
        f.item.SetTextString(Key, written);
        ASSERT_TRUE(f.item.GetTextString(Key, text));
        EXPECT_EQ(text, written);
    }
}

TEST(Getters, EnumerationNames)
{
    // F is a name in the table, X a name outside it, and N no name at all. The last two give the
    // same unknown value, -1 unless the caller passes another.
    CKeyFixture f("<</F/FlateDecode/X/Bogus/N 3>>");
    EXPECT_EQ(f.item.GetEnumName<TFilterType>("F", PdfNames::FilterTypeTable), ftFlate);
    // A name of the file's own choosing reads as the caller's unknown value.
    EXPECT_EQ(f.item.GetEnumName<TFilterType>("X", PdfNames::FilterTypeTable), -1);
    EXPECT_EQ(f.item.GetEnumName<TFilterType>("X", PdfNames::FilterTypeTable, static_cast<TFilterType>(-2)),
              -2);
    EXPECT_EQ(f.item.GetEnumName<TFilterType>("N", PdfNames::FilterTypeTable), -1);
    f.item.SetEnumName<TFilterType>(Key, PdfNames::NormalImageFilterTypeWriteTable, ftASCII85);
    EXPECT_EQ(f.Key(), "/ASCII85Decode");
    // A value outside the table can only come from our own code.
    ORV_EXPECT_INTERNAL_ERROR(f.item.SetEnumName<TFilterType>(Key, PdfNames::NormalImageFilterTypeWriteTable,
                                                              static_cast<TFilterType>(77)));
    // The failed write must leave the earlier name in place.
    EXPECT_EQ(f.Key(), "/ASCII85Decode");
}

} // namespace

namespace
{

// Fields beyond the calendar still give a time. In the second case the offset of 99 hours 99
// minutes is 4 days 4:39, added because the sign is minus, which carries 9999-12-31 23:59:59 over
// to 10000-01-05 04:38:59.
TEST(Dates, ExtremeFieldsGiveAnInstantNotAnError)
{
    const struct
    {
        const char* text;
        const wchar_t* utc;
    } cases[] = {
        {"D:00000101", L"0000-01-01 00:00:00"},
        {"D:99991231235959-99'99'", L"10000-01-05 04:38:59"},
        {"D:20240230", L"2024-03-01 00:00:00"}, // 30 February runs on into March
    };
    for (const auto& c : cases)
    {
        CKeyFixture f("<<>>");
        f.item.SetString(Key, c.text);
        Orv::CTime time;
        ASSERT_TRUE(f.item.GetDate(Key, time)) << c.text;
        EXPECT_EQ(time.UnicodeFormatGmt(L"%Y-%m-%d %H:%M:%S"), c.utc) << c.text;
    }
}

TEST(SubDictionaries, ValuesReferencesAndPositions)
{
    CKeyFixture f("<</D<</A 1/B 3 0 R/C 99 0 R>>/I 4 0 R/N 5>>",
                  "3 0 obj <</T/X>> endobj\n4 0 obj <</Z 2>> endobj\n");
    // The count takes in C, whose reference leads nowhere; it counts keys, not usable values.
    EXPECT_EQ(f.item.GetDictItemsCount("D"), 3);
    EXPECT_EQ(f.item.GetDictItemsCount("I"), 1) << "one reference followed";
    EXPECT_EQ(f.item.GetDictItemsCount("N"), 0);
    EXPECT_EQ(f.image.Describe(f.item.GetDictValue("D", "A")), "1");
    EXPECT_EQ(f.item.GetDictPdfObject("D", Orv::CString("B")), f.image.Object(3));
    EXPECT_EQ(f.item.GetDictPdfObject("D", Orv::CString("C")), nullptr);
    // A holds the integer 1, so asking for a name gives an empty string.
    EXPECT_EQ(f.item.GetDictName(f.item.GetDictionary("D"), "A"), "");
    EXPECT_EQ(f.item.GetObjectName(f.image.Object(3), "T"), "X");
    EXPECT_EQ(f.item.GetObjectName(nullptr, "T"), "");

    std::string walked;
    // A negative position ends the walk, and a key without a dictionary starts at -1, so the loop
    // needs no check beforehand. The star marks keys that lead to an object, so C is visited but
    // not starred.
    for (int p = f.item.GetDictFirstPosition("D"); p >= 0; p = f.item.GetDictNextPosition("D", p))
        walked += std::string(f.item.GetDictKey("D", p).c_str()) +
                  (f.item.GetDictPdfObject("D", p) != nullptr ? "*" : "") + " ";
    EXPECT_EQ(walked, "A B* C ");
    EXPECT_EQ(f.item.GetDictFirstPosition("N"), -1);
    ORV_EXPECT_INTERNAL_ERROR(f.item.GetDictKey("N", 0));

    CPdfObject* created = f.item.GetOrCreateDictPdfObject("D", "C");
    EXPECT_NE(created, nullptr) << "a reference that leads nowhere is replaced";
    EXPECT_EQ(f.item.GetDictPdfObject("D", Orv::CString("C")), created);
    EXPECT_EQ(f.item.GetOrCreateDictPdfObject("D", "B"), f.image.Object(3));
    // N held the number 5; setting an entry under it replaces the number with a new dictionary.
    f.item.SetDictValue("N", "A", f.item.GetValueCreator()->CreateInt(1));
    EXPECT_EQ(f.image.Describe(f.item.Dict()->GetValue("N")), "<</A 1>>");
    // With no dictionary under the key, this call does nothing and does not create one.
    f.item.SetDictRef("Absent", "A", f.image.Object(3));
    EXPECT_EQ(f.item.Dict()->GetValue("Absent"), nullptr);
}

TEST(Setters, ReplaceWhateverWasThere)
{
    CKeyFixture f("<</K[1 2]>>");
    // The last argument stores the value as an object of its own, so K ends up holding a
    // reference, which GetInt then follows.
    f.item.SetValue(Key, f.item.GetValueCreator()->CreateInt(5), true);
    CPdfObjRef* ref = f.item.GetRef(Key);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(f.image.Describe(ref->GetObjectW(&f.image.Document())->GetObjectBody()), "5");
    long long value = 0;
    EXPECT_TRUE(f.item.GetInt(Key, value));
    EXPECT_EQ(value, 5);
    // Setting null removes the key, and the DeleteValue after it shows that deleting a missing key
    // is no error.
    f.item.SetValue(Key, nullptr);
    EXPECT_EQ(f.Key(), "<none>");
    f.item.DeleteValue(Key);
    // The length 3 is given because the literal would otherwise end at its zero byte. Such data
    // must go through SetByteString, which keeps zero bytes.
    ORV_EXPECT_INTERNAL_ERROR(f.item.SetString(Key, Orv::CString("a\0b", 3)));
    Orv::CArray<unsigned char> bytes;
    bytes.Add(0);
    bytes.Add(0xFF);
    f.item.SetByteString(Key, bytes);
    Orv::CArray<unsigned char> read;
    ASSERT_TRUE(f.item.GetByteString(Key, read));
    EXPECT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[1], 0xFF);

    // A wrapper without a dictionary can be read, and everything looks absent, but writing to it
    // or deleting from it raises.
    CTestPlain orphan(nullptr, f.image.Cache());
    EXPECT_EQ(orphan.GetValue(Key), nullptr);
    EXPECT_EQ(orphan.GetArrayCount(Key), 0);
    ORV_EXPECT_INTERNAL_ERROR(orphan.SetInt(Key, 1));
    ORV_EXPECT_INTERNAL_ERROR(orphan.DeleteValue(Key));
}

} // namespace
