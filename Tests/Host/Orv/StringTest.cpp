#include "Orv/String.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace
{

using Orv::CString;
using Orv::CUnicodeString;

const char ZeroInside[] = {'a', '\0', 'b', '\0', 'c'};

TEST(String, ZeroBytesArePartOfTheString)
{
    const CString s(ZeroInside, 5);
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s.Find('\0'), 1);
    EXPECT_EQ(s.Find('\0', 2), 3);
    EXPECT_EQ(s.ReverseFind('\0'), 3);
    EXPECT_EQ(s.Find('c'), 4);
    EXPECT_EQ(s.Mid(2), CString(ZeroInside + 2, 3));
    EXPECT_NE(s, CString("a")); // a comparison does not stop at the zero byte
    EXPECT_NE(s, "a");
    EXPECT_LT(CString("a"), s);
    const CString doubled = s + s;
    EXPECT_EQ(doubled.GetLength(), 10);
    EXPECT_EQ(doubled.Find(CString(ZeroInside + 4, 1) + CString(ZeroInside, 2)), 4);
    CString copy = s;
    EXPECT_EQ(copy.Replace('\0', '-'), 2);
    EXPECT_EQ(copy, "a-b-c");
    CString trimmed = CString(ZeroInside, 2);
    EXPECT_EQ(trimmed.Trim().GetLength(), 2); // a zero byte is not white space
}

TEST(String, EmptyAndNullTexts)
{
    const CString empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_STREQ(empty.c_str(), "");
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)), empty);
    EXPECT_EQ(CString(nullptr, 5), empty);
    EXPECT_EQ(CString("abc", 0), empty);
    EXPECT_EQ(CString("abc", -1), empty);
    EXPECT_EQ(empty.Mid(0), empty);
    EXPECT_EQ(empty.Left(3), empty);
    EXPECT_EQ(empty.Right(3), empty);
    EXPECT_EQ(empty.Find('a'), -1);
    EXPECT_EQ(empty.Find(""), 0);
    EXPECT_EQ(CString("ab").Find("", 2), 2);
    EXPECT_EQ(CString("ab").Find("", 3), -1);
    EXPECT_EQ(empty.ReverseFind('a'), -1);
    CString e;
    EXPECT_EQ(e.Trim(), empty);
    EXPECT_EQ(e.ReplaceAll("", "x"), 0);
    EXPECT_EQ(e.StrDel(0, 5), 0);
    EXPECT_EQ(empty + "", empty);
    EXPECT_EQ(empty.Compare(CString()), 0);
}

TEST(String, RepetitionOfACharacter)
{
    EXPECT_EQ(CString('-', 3), "---");
    EXPECT_EQ(CString('-', 0), "");
    EXPECT_EQ(CString('-', -4), "");
    EXPECT_EQ(CString('\0', 2).GetLength(), 2);
    EXPECT_EQ(CUnicodeString(L'\u00e9', 2), L"\u00e9\u00e9");
}

struct CMidCase
{
    int first;
    int count; // INT_MIN: Mid(first) without a count
    const char* expected;
};

TEST(String, MidLeftRightCutTheRangeToTheString)
{
    const CString s("abcdef");
    const CMidCase cases[] = {
        {0, 3, "abc"},
        {2, 2, "cd"},
        {4, 10, "ef"},
        {6, 1, ""},
        {7, 1, ""},
        {-2, 3, "abc"},
        {2, 0, ""},
        {2, -1, ""},
        {0, INT_MAX, "abcdef"},
        {INT_MAX, INT_MAX, ""},
        {INT_MIN, 2, "ab"},
        {3, INT_MIN, "def"},
        {-1, INT_MIN, "abcdef"},
        {9, INT_MIN, ""},
    };
    for (const CMidCase& c : cases)
    {
        const CString got = c.count == INT_MIN ? s.Mid(c.first) : s.Mid(c.first, c.count);
        EXPECT_EQ(got, c.expected) << "Mid(" << c.first << ", " << c.count << ")";
    }
    EXPECT_EQ(s.Left(2), "ab");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(99), "abcdef");
    EXPECT_EQ(s.Right(2), "ef");
    EXPECT_EQ(s.Right(0), "");
    EXPECT_EQ(s.Right(99), "abcdef");
    EXPECT_EQ(CUnicodeString(L"\u4e2d\u6587x").Mid(1, 1), L"\u6587");
}

TEST(String, FindAndReverseFind)
{
    const CString s("abcabc");
    EXPECT_EQ(s.Find('b'), 1);
    EXPECT_EQ(s.Find('b', 2), 4);
    EXPECT_EQ(s.Find('b', -5), 1);
    EXPECT_EQ(s.Find('b', 99), -1);
    EXPECT_EQ(s.Find("ca"), 2);
    EXPECT_EQ(s.Find(CString("bc"), 2), 4);
    EXPECT_EQ(s.Find("abcabcx"), -1);
    EXPECT_EQ(s.ReverseFind('a'), 3);
    EXPECT_EQ(s.ReverseFind('z'), -1);
}

TEST(String, ReplaceDoesNotRescanWhatItPutIn)
{
    CString s("aXbXX");
    EXPECT_EQ(s.ReplaceAll("X", "XX"), 3);
    EXPECT_EQ(s, "aXXbXXXX");
    EXPECT_EQ(s.ReplaceAll("XX", ""), 3);
    EXPECT_EQ(s, "ab");
    EXPECT_EQ(s.ReplaceAll("zz", "y"), 0);
    EXPECT_EQ(s, "ab");
    CString overlap("aaaa");
    EXPECT_EQ(overlap.Replace(CString("aa"), CString("b")), 2);
    EXPECT_EQ(overlap, "bb");
    CUnicodeString w(L"\\a\\b");
    EXPECT_EQ(w.ReplaceAll(L"\\", L"/"), 2);
    EXPECT_EQ(w, L"/a/b");
}

TEST(String, StrDelCutsToTheString)
{
    struct
    {
        int index, count;
        const char* expected;
    } cases[] = {{0, 1, "bcde"},   {1, 2, "ade"},   {3, 10, "abc"},   {5, 1, "abcde"},
                 {-1, 2, "abcde"}, {2, 0, "abcde"}, {2, -3, "abcde"}, {0, INT_MAX, ""}};
    for (const auto& c : cases)
    {
        CString s("abcde");
        EXPECT_EQ(s.StrDel(c.index, c.count), int(std::strlen(c.expected)));
        EXPECT_EQ(s, c.expected) << "StrDel(" << c.index << ", " << c.count << ")";
    }
}

TEST(String, TrimRemovesAsciiOrUnicodeWhiteSpace)
{
    CString s(" \t\r\n\v\fa b\f\v\n\r\t ");
    EXPECT_EQ(s.Trim(), "a b");
    CString high("\xA0x\xA0"); // no-break space of code page 1252 is a byte like any other
    EXPECT_EQ(high.Trim(), "\xA0x\xA0");
    CUnicodeString w(L"\u3000\u00a0\u2028 x\u200a\u0085\u202f\u205f\u1680");
    EXPECT_EQ(w.Trim(), L"x");
    CUnicodeString kept(L"\u200bx\u200b"); // zero-width space is not white space
    EXPECT_EQ(kept.Trim(), L"\u200bx\u200b");
    CUnicodeString left(L"  x  ");
    EXPECT_EQ(left.TrimLeft(), L"x  ");
    EXPECT_EQ(left.TrimRight(), L"x");
}

TEST(String, CaseChangesTouchAsciiOnly)
{
    CString s("aZ\xE9\xC9-q");
    EXPECT_EQ(s.MakeUpper(), "AZ\xE9\xC9-Q");
    EXPECT_EQ(s.MakeLower(), "az\xE9\xC9-q");
    CUnicodeString w(L"a\u00e9\u0101Z");
    EXPECT_EQ(w.MakeUpper(), L"A\u00e9\u0101Z");
    EXPECT_EQ(CString("ABC").CompareNoCase(CString("abc")), 0);
    EXPECT_EQ(CString("\xC9").CompareNoCase(CString("\xE9")), -1);
    EXPECT_EQ(CString("ab").CompareNoCase(CString("ABC")), -1);
    EXPECT_EQ(CUnicodeString(L"Straße").CompareNoCase(CUnicodeString(L"STRAßE")), 0);
}

TEST(String, ComparisonOrdersBytesAsUnsigned)
{
    EXPECT_LT(CString("a"), CString("\x80"));
    EXPECT_EQ(CString("a").Compare(CString("\x80")), -1);
    EXPECT_EQ(CString("b").Compare(CString("a")), 1);
    EXPECT_EQ(CString("ab").Compare(CString("abc")), -1);
    EXPECT_TRUE("abc" == CString("abc"));
    EXPECT_TRUE(CString("abd") > "abc");
}

TEST(String, ConcatenationAndAppending)
{
    CString s = "x" + CString("y") + 'z';
    EXPECT_EQ(s, "xyz");
    s += 'w';
    s += static_cast<const char*>(nullptr);
    s.Append("12345", 2);
    EXPECT_EQ(s, "xyzw12");
    EXPECT_EQ('<' + s + ">", "<xyzw12>");
    EXPECT_EQ(s.Insert(1, CString("--")), 8);
    EXPECT_EQ(s, "x--yzw12");
    char* p = s.GetBufferSetLength(3);
    p[2] = '!';
    EXPECT_EQ(s, "x-!");
}

TEST(String, SubstParamIsSinglePass)
{
    struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"%0 and %1", "<%1> and B"}, // text from a parameter is not scanned again
        {"%1%0", "B<%1>"},
        {"%5 stays", "%5 stays"}, // no parameter %5
        {"%%0", "%<%1>"},
        {"100%", "100%"},
        {"%", "%"},
        {"%x%", "%x%"},
        {"%2", ""}, // an empty parameter was given
        {"", ""},
    };
    for (const auto& c : cases)
    {
        CString s(c.text);
        EXPECT_EQ(s.SubstParam("<%1>", CString("B"), ""), c.expected) << c.text;
    }
    CString none("%0");
    EXPECT_EQ(none.SubstParam(), "%0");
    CString ten("%9%0");
    EXPECT_EQ(ten.SubstParam("0", "1", "2", "3", "4", "5", "6", "7", "8", "9"), "90");
    CUnicodeString w(L"\u00ab%0\u00bb %1");
    EXPECT_EQ(w.SubstParam(L"%0", CUnicodeString(L"\u4e2d")), L"\u00ab%0\u00bb \u4e2d");
    CString zero("%0");
    EXPECT_EQ(zero.SubstParam(CString(ZeroInside, 5)).GetLength(), 5);
}

template <class T>
struct CValueCase
{
    const char* text;
    int radix;
    bool ok;
    T value;
};

TEST(String, ValueParsesTheWholeTextOrFails)
{
    const CValueCase<int> ints[] = {
        {"0", 10, true, 0},
        {"-0", 10, true, 0},
        {"+17", 10, true, 17},
        {"-2147483648", 10, true, INT_MIN},
        {"2147483647", 10, true, INT_MAX},
        {"2147483648", 10, false, 0},
        {"-2147483649", 10, false, 0},
        {"99999999999999999999999", 10, false, 0},
        {"", 10, false, 0},
        {"-", 10, false, 0},
        {"+", 10, false, 0},
        {" 5", 10, false, 0},
        {"5 ", 10, false, 0},
        {"5x", 10, false, 0},
        {"1.5", 10, false, 0},
        {"0x10", 10, false, 0},
        {"0x10", 16, false, 0},
        {"ff", 16, true, 255},
        {"-FF", 16, true, -255},
        {"7fffffff", 16, true, INT_MAX},
        {"80000000", 16, false, 0},
        {"102", 2, false, 0},
        {"zz", 36, true, 1295},
        {"5", 1, false, 0},
        {"5", 37, false, 0},
    };
    for (const auto& c : ints)
    {
        int v = 12345;
        EXPECT_EQ(CString(c.text).Value(v, c.radix), c.ok) << c.text << " radix " << c.radix;
        EXPECT_EQ(v, c.ok ? c.value : 12345) << c.text; // untouched on failure
        int w = 12345;
        EXPECT_EQ(CString(c.text).CreateUnicodeString().Value(w, c.radix), c.ok) << c.text;
        EXPECT_EQ(w, c.ok ? c.value : 12345) << c.text;
    }
    const CValueCase<unsigned> unsigneds[] = {
        {"ffffffff", 16, true, 0xFFFFFFFFu},
        {"100000000", 16, false, 0},
        {"4294967295", 10, true, 4294967295u},
        {"-1", 10, false, 0},
        {"-0", 10, true, 0},
        {"+1F", 16, true, 31},
    };
    for (const auto& c : unsigneds)
    {
        unsigned v = 7;
        EXPECT_EQ(CString(c.text).Value(v, c.radix), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 7u) << c.text;
    }
    long long big = 0;
    EXPECT_TRUE(CString("-9223372036854775808").Value(big));
    EXPECT_EQ(big, LLONG_MIN);
    EXPECT_FALSE(CString("9223372036854775808").Value(big));
    unsigned long long ubig = 0;
    EXPECT_TRUE(CString("18446744073709551615").Value(ubig));
    EXPECT_EQ(ubig, ULLONG_MAX);
    EXPECT_FALSE(CString("18446744073709551616").Value(ubig));
    int withZero = 3;
    EXPECT_FALSE(CString("1\0"
                         "2",
                         3)
                     .Value(withZero));
    EXPECT_FALSE(CUnicodeString(L"\uff11").Value(withZero)); // a full-width digit is not a digit
    EXPECT_EQ(withZero, 3);
}

TEST(String, ValueOfReals)
{
    struct
    {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"1.5", true, 1.5},  {"-0.25", true, -0.25}, {"+2", true, 2.0},   {"1e3", true, 1000.0},
                 {".5", true, 0.5},   {"", false, 0},         {"1.5x", false, 0},  {" 1", false, 0},
                 {"nan", false, 0},   {"inf", false, 0},      {"1e999", false, 0}, {"+-1", false, 0},
                 {"0x1p3", false, 0}, {"1,5", false, 0}};
    for (const auto& c : cases)
    {
        double v = 42;
        EXPECT_EQ(CString(c.text).Value(v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 42) << c.text;
    }
}

} // namespace
