// The character and URI tools against the tables of their behaviour and against Python's urllib.parse.

#include "StringTools.h"
#include "CharacterTools.h"

#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(CharacterTools, EscapesCharacters)
{
    const struct
    {
        char C;
        const char* Escaped;
    } narrow[] = {{'\t', "\\t"}, {'\x01', "\\x01"}, {'\xC8', "\\xC8"},
                  {'?', "\\?"},  {'A', "A"},        {'\0', "\\0"}};
    for (const auto& c : narrow)
        EXPECT_EQ(OrvExt::EscapeChar(c.C), Orv::CString(c.Escaped));
    const struct
    {
        wchar_t C;
        const char* Escaped;
    } wide[] = {{L'\xE9', "\\x00E9"}, {L'\x7F', "\x7F"}, {L'"', "\\\""}, {L'\U0001F600', "\\xD83D\\xDE00"}};
    for (const auto& c : wide)
        EXPECT_EQ(OrvExt::EscapeChar(c.C), Orv::CString(c.Escaped));
    EXPECT_EQ(OrvExt::EscapeString(Orv::CUnicodeString(L"a\n\U0001F600")),
              Orv::CString("a\\n\\xD83D\\xDE00"));
    EXPECT_EQ(OrvExt::EscapeString(Orv::CString("a\\")), Orv::CString("a\\\\"));
    EXPECT_EQ(OrvExt::CharacterToString(0x1F600), Orv::CUnicodeString(L"\xD83D\xDE00"));
    ORV_EXPECT_INTERNAL_ERROR(OrvExt::CharacterToString(0x110000));
}

TEST(CharacterTools, Classifies)
{
    EXPECT_TRUE(OrvExt::IsAsciiNonControl('\x7F'));
    EXPECT_FALSE(OrvExt::IsAsciiNonControl('\x1F'));
    EXPECT_TRUE(OrvExt::IsAscii(static_cast<wchar_t>(0x10041))); // low 16 bits
    EXPECT_FALSE(OrvExt::IsAsciiLetter(static_cast<wchar_t>(0x10041)));
    EXPECT_TRUE(OrvExt::IsHexDigit(L'f'));
    EXPECT_FALSE(OrvExt::IsHexDigit('g'));
    for (wchar_t c : {L'\n', L'\v', L'\f', L'\r', L'\x2028', L'\x2029'})
        EXPECT_TRUE(OrvExt::IsLineBreak(c));
    EXPECT_FALSE(OrvExt::IsLineBreak(L'\t'));
}

TEST(StringTools, EncodesUris)
{
    const struct
    {
        const wchar_t* Text;
        const char* Encoded;
    } cases[] = {
        {L"azAZ09!#$&'()*+,-./:;=?@_~", "azAZ09!#$&'()*+,-./:;=?@_~"},
        {L"100% a\tb", "100%25%20a%09b"},
        {L"\xE9", "%C3%A9"},
        {L"\U0001F600", "%F0%9F%98%80"},
        {L"", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(OrvExt::EncodeStringAsUri(c.Text), Orv::CString(c.Encoded));
        EXPECT_TRUE(OrvExt::IsCorrectUriEncodedString(c.Encoded));
        EXPECT_EQ(OrvExt::DecodeStringAsUri(c.Encoded), Orv::CUnicodeString(c.Text));
    }
    EXPECT_EQ(OrvExt::DecodeStringAsUri("%c3%a9"), Orv::CUnicodeString(L"\xE9"));
    EXPECT_FALSE(OrvExt::IsCorrectUriEncodedString("a b"));
    // Text without an escape is taken as it is; with one, every character must be right.
    EXPECT_EQ(OrvExt::DecodeStringAsUri("a b"), Orv::CUnicodeString(L"a b"));
    for (const char* bad : {"%4", "a%", "%G0", "a b%20", "%%"})
    {
        EXPECT_FALSE(OrvExt::IsCorrectUriEncodedString(bad)) << bad;
        ORV_EXPECT_CHECK(OrvExt::DecodeStringAsUri(bad), OrvExt::ERR_TOOLS_URI_BAD_ESCAPE);
    }
}

TEST(StringTools, AgreesWithPython)
{
    if (!SecurityTest::HasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    const Orv::CUnicodeString text = L"a b/c?d=%e&f\xE9\x20AC\U0001F600~\"<>";
    int status = -1;
    const std::string quoted =
        SecurityTest::RunTool({"python3", "-c",
                               "import sys, urllib.parse as u\n"
                               "sys.stdout.write(u.quote(sys.argv[1], safe=\"!#$&'()*+,-./:;=?@_~\"))",
                               OrvTesting::Utf8(text)},
                              status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(std::string(OrvExt::EncodeStringAsUri(text).c_str()), quoted);
    const std::string unquoted = SecurityTest::RunTool(
        {"python3", "-c",
         "import sys, urllib.parse as u\nsys.stdout.buffer.write(u.unquote(sys.argv[1]).encode())", quoted},
        status);
    EXPECT_EQ(OrvTesting::Utf8(OrvExt::DecodeStringAsUri(Orv::CString(quoted.c_str()))), unquoted);
}

TEST(StringTools, FindsSplitsIndentsAndWraps)
{
    int at = 0;
    EXPECT_EQ(OrvExt::FindNextLine(L"abc\r\nd", 0, &at), 5);
    EXPECT_EQ(at, 3);
    EXPECT_EQ(OrvExt::FindNextLine(L"abc", 0, &at), -1);
    EXPECT_EQ(at, -1);
    EXPECT_EQ(OrvExt::FindPrevLine(L"abc\r\nd", 5, &at), 3);
    EXPECT_EQ(at, 5);
    EXPECT_EQ(OrvExt::FindPrevLine(L"abc", 0, &at), -1);
    EXPECT_EQ(at, -1);
    ORV_EXPECT_INTERNAL_ERROR(OrvExt::FindNextLine(nullptr, 0));
    ORV_EXPECT_INTERNAL_ERROR(OrvExt::FindPrevLine(L"a", -1));

    const struct
    {
        const wchar_t* Text;
        std::vector<Orv::CUnicodeString> Lines;
    } splits[] = {
        {L"a\r\nb", {L"a", L"b"}}, {L"a\n", {L"a", L""}}, {L"", {L""}}, {L"a\rb\x2028", {L"a", L"b", L""}}};
    Orv::CArray<Orv::CUnicodeString> lines;
    for (const auto& c : splits)
    {
        OrvExt::SplitIntoLines(c.Text, lines);
        EXPECT_EQ(std::vector<Orv::CUnicodeString>(lines.begin(), lines.end()), c.Lines) << c.Text;
    }
    EXPECT_EQ(OrvExt::IndentText(L"a\n\nb", L"  "), Orv::CUnicodeString(L"  a\n  \n  b"));
    EXPECT_EQ(OrvExt::IndentText(L"a\r\n", L"  "), Orv::CUnicodeString(L"  a\r\n"));
    EXPECT_EQ(OrvExt::WrapText(L"aaa bbb ccc", L"\n", 7), Orv::CUnicodeString(L"aaa bbb\nccc"));
    EXPECT_EQ(OrvExt::WrapText(L"abcdefghij", L"\n", 4), Orv::CUnicodeString(L"abcd\nefgh\nij"));
    EXPECT_EQ(OrvExt::WrapText(L"  ab\n cd", L"|", 20), Orv::CUnicodeString(L"ab\n cd"));
    ORV_EXPECT_INTERNAL_ERROR(OrvExt::WrapText(L"a", L"\n", 0));
}

} // namespace
