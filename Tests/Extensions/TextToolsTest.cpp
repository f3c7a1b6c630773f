// The text tools and the range parser: the worked examples as tables, the encodings read back by iconv.

#include "TextTools.h"
#include "RangeParser.h"

#include "Orv/Files.h"
#include "Orv/Format.h"
#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Makes the result comparable with a braced list of lines and printable by gtest.
std::vector<Orv::CUnicodeString> toVector(const Orv::CArray<Orv::CUnicodeString>& a)
{
    return std::vector<Orv::CUnicodeString>(a.begin(), a.end());
}

using Lines = std::vector<Orv::CUnicodeString>;

TEST(TextTools, FindsLines)
{
    int at = 77;
    // The result is where the next line starts, after both characters of the break (3 + 2 = 5),
    // while the out parameter gets the end of the current line, 3. The 77 put in beforehand shows
    // whether a call wrote to it: with no further line the result is -1 and the variable keeps its
    // value.
    EXPECT_EQ(SharedToolset::FindNextLine(L"abc\r\nd", 0, at), 5);
    EXPECT_EQ(at, 3);
    at = 77;
    EXPECT_EQ(SharedToolset::FindNextLine(L"abc", 0, at), -1);
    EXPECT_EQ(at, 77);
    // The literal is in two pieces because a "b" right after \x2029 would be read as one more hex
    // digit.
    EXPECT_EQ(SharedToolset::FindNextLine(L"a\x2029"
                                          L"b",
                                          0, at),
              2);
    int start = 77;
    EXPECT_EQ(SharedToolset::FindPrevLine(L"a\r\nb", 0, start), -1);
    EXPECT_EQ(start, 77);
    // Going back from 3, the start of "b", the previous line ends at 1, in front of the
    // two-character break, and the line holding position 3 starts at 3.
    EXPECT_EQ(SharedToolset::FindPrevLine(L"a\r\nb", 3, start), 1);
    EXPECT_EQ(start, 3);
}

TEST(TextTools, SplitsWrapsAndIndents)
{
    Orv::CArray<Orv::CUnicodeString> lines;
    SharedToolset::SplitIntoLines(L"a\n\nb", lines);
    EXPECT_EQ(toVector(lines), (Lines{L"a", L"", L"b"}));
    // A break ends a line and does not open another, so "a\n" is one line and the empty text none.
    // The same array is passed each time, which also shows that a call replaces the old content
    // instead of adding to it.
    SharedToolset::SplitIntoLines(L"a\n", lines);
    EXPECT_EQ(toVector(lines), (Lines{L"a"}));
    SharedToolset::SplitIntoLines(L"", lines);
    EXPECT_TRUE(lines.IsEmpty());
    SharedToolset::SplitIntoLines(L"a\r\nb\vc", lines);
    EXPECT_EQ(toVector(lines), (Lines{L"a", L"b", L"c"}));

    // Width counts characters, not UTF-16 units: the two emoji count as 2 and stay together within
    // 3, where four units would be split. A word longer than the width is cut, blanks at a break
    // are dropped, and leading blanks that cannot share a line with the next word leave an empty
    // first line. Breaks already in the text are rewritten as the given one.
    const struct
    {
        const wchar_t* Text;
        int Width;
        const wchar_t* Wrapped;
    } wraps[] = {
        {L"aaa bbb ccc", 7, L"aaa bbb\nccc"},
        {L"abcdefghij", 4, L"abcd\nefgh\nij"},
        {L"  abcdefghij", 4, L"\nabcd\nefgh\nij"},
        {L"  ab cd", 10, L"  ab cd"},
        {L"ab   \r\ncd", 4, L"ab\ncd"},
        {L"a\r\n", 4, L"a\n"},
        {L"", 4, L""},
        {L"x \U0001F600\U0001F600 y", 3, L"x\n\U0001F600\U0001F600\ny"},
    };
    for (const auto& w : wraps)
        EXPECT_EQ(SharedToolset::Wrap(w.Text, L"\n", w.Width), Orv::CUnicodeString(w.Wrapped)) << w.Text;
    ORV_EXPECT_INTERNAL_ERROR(SharedToolset::Wrap(L"a", L"\n", 0));
    ORV_EXPECT_INTERNAL_ERROR(SharedToolset::Wrap(nullptr, L"\n", 1));

    // The prefix goes in front of lines that exist, so none follows the final break.
    EXPECT_EQ(SharedToolset::Indent(L"a\nb\n", L"  "), Orv::CUnicodeString(L"  a\n  b\n"));
    EXPECT_EQ(SharedToolset::Indent(L"", L"  "), Orv::CUnicodeString());
    EXPECT_EQ(SharedToolset::Trim(L" \t x \x3000"), Orv::CUnicodeString(L"x"));
}

TEST(TextTools, SplitsAndJoins)
{
    const struct
    {
        const wchar_t* Text;
        unsigned Flags;
        Lines Parts;
    } cases[] = {
        {L"a,,b", 0, {L"a", L"", L"b"}},
        {L"a,,b", SharedToolset::SplitSkipEmpty, {L"a", L"b"}},
        {L"", 0, {L""}},
        {L"", SharedToolset::SplitSkipEmpty, {}},
        {L"a, ,b,", SharedToolset::SplitTrim | SharedToolset::SplitSkipEmpty, {L"a", L"b"}},
        {L"a ,b,", SharedToolset::SplitTrim, {L"a", L"b", L""}},
    };
    Orv::CArray<Orv::CUnicodeString> parts;
    for (const auto& c : cases)
    {
        SharedToolset::Split(c.Text, L",", parts, c.Flags);
        EXPECT_EQ(toVector(parts), c.Parts) << c.Text << " " << c.Flags;
    }
    SharedToolset::Split(L"a::b", L"::", parts, 0);
    EXPECT_EQ(SharedToolset::Join(parts, L" + "), Orv::CUnicodeString(L"a + b"));
    EXPECT_EQ(SharedToolset::Join(Orv::CArray<Orv::CUnicodeString>(), L","), Orv::CUnicodeString());
    // An empty separator is refused as a misuse by the caller, not treated as "no split".
    ORV_EXPECT_INTERNAL_ERROR(SharedToolset::Split(L"a", L"", parts, 0));
}

TEST(TextTools, CoversSpecialCharacters)
{
    const struct
    {
        const wchar_t* Text;
        const wchar_t* Covered;
    } cases[] = {
        {L"\t;%", L"%0009%003B%0025"},
        {L"plain \U0001F600", L"plain \U0001F600"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(SharedToolset::CoverSpecialCharacters(c.Text, L";", L'%'), Orv::CUnicodeString(c.Covered));
        EXPECT_EQ(SharedToolset::UncoverSpecialCharacters(c.Covered, L'%'), Orv::CUnicodeString(c.Text));
    }
    // What is not an escape stays as it stands: a code of zero, digits that are not hexadecimal,
    // and fewer than four digits.
    for (const wchar_t* kept : {L"%0000", L"%ZZZZ", L"a%12"})
        EXPECT_EQ(SharedToolset::UncoverSpecialCharacters(kept, L'%'), Orv::CUnicodeString(kept));
}

TEST(TextTools, DecodesText)
{
    // The last argument is the answer for bytes without a complete mark. A mark beats it, and one
    // 0xFF byte is not yet a mark.
    EXPECT_EQ(SharedToolset::DetectTextEncoding("\xFF\xFE\x41\x00", 4, 0), 1200u);
    EXPECT_EQ(SharedToolset::DetectTextEncoding("\xFE\xFF", 2, 0), 1201u);
    EXPECT_EQ(SharedToolset::DetectTextEncoding("\xFF", 1, 65001), 65001u);

    const struct
    {
        // Texts with zero bytes are given an explicit length, because a std::string made from a
        // plain literal stops at the first zero.
        std::string Bytes;
        unsigned CodePage;
        const wchar_t* Text;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "abc",
         65001, L"abc"},
        {"\xF0\x9F\x98\x80", 65001, L"\U0001F600"},
        {std::string("\xFF\xFE"
                     "a\0\x3D\xD8\x00\xDE",
                     8),
         0, L"a\U0001F600"},
        {std::string("\xFE\xFF\0a\xD8\x3D\xDE\x00", 8), 0, L"a\U0001F600"},
        {std::string("\0a", 2), 1201, L"a"},
        {std::string("a\0b", 3), 1252, L"a b"},
        {"\xE9", 1252, L"\xE9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SharedToolset::ReadText(c.Bytes.data(), int(c.Bytes.size()), c.CodePage),
                  Orv::CUnicodeString(c.Text));
    // One byte is left over after the mark, and UTF-16 needs two for a unit.
    ORV_EXPECT_CHECK(SharedToolset::ReadText("\xFF\xFE\x41", 3, 0), Orv::ERR_BAD_TEXT_FILE);
    // A lone surrogate does not decode.
    ORV_EXPECT_CHECK(SharedToolset::ReadText("\xFF\xFE\x3D\xD8", 4, 0), Orv::ERR_BAD_TEXT_FILE);
    ORV_EXPECT_INTERNAL_ERROR(SharedToolset::ReadText(nullptr, 1, 0));
}

TEST(TextTools, WritesFilesThatIconvReads)
{
    const Orv::CUnicodeString text = L"Gr\xFC\xDF"
                                     L"e \U0001F600\r\n";
    const struct
    {
        unsigned CodePage;
        const char* Iconv;
        std::string Mark;
    } forms[] = {
        {1200, "UTF-16", "\xFF\xFE"}, {1201, "UTF-16", "\xFE\xFF"}, {65001, "UTF-8", "\xEF\xBB\xBF"}};
    const bool iconv = SecurityTest::HasTool("iconv");
    for (const auto& f : forms)
    {
        const Orv::CUnicodeString name = Orv::TempFile::New(L"text", L"txt");
        // The second write has to replace this text: anything left of "old" would show in the
        // bytes and in the text read back.
        SharedToolset::WriteTextFile(name, L"old", f.CodePage);
        SharedToolset::WriteTextFile(name, text, f.CodePage);
        const std::string bytes = OrvTesting::ReadFileBytes(OrvTesting::Utf8(name));
        EXPECT_EQ(bytes.substr(0, f.Mark.size()), f.Mark) << f.CodePage;
        // A UTF-16 mark is found by itself; UTF-8 is read as UTF-8 only when asked for.
        EXPECT_EQ(SharedToolset::ReadTextFile(name, f.CodePage == 65001 ? 65001 : 0), text) << f.CodePage;
        // Only the comparison with iconv depends on the tool; the checks above run everywhere.
        if (iconv)
        {
            int status = -1;
            const std::string out = SecurityTest::RunTool(
                {"iconv", "-f", f.Iconv, "-t", "UTF-8", OrvTesting::Utf8(name)}, status);
            EXPECT_EQ(status, 0);
            // iconv keeps the UTF-8 mark and drops the UTF-16 one.
            EXPECT_EQ(out, (f.CodePage == 65001 ? f.Mark : std::string()) + OrvTesting::Utf8(text));
        }
        Orv::TempFile::Delete(name);
    }
    // Appending to a file that has content writes no second mark.
    Orv::CMemoryFile file;
    SharedToolset::WriteTextFile(&file, L"a", 1200);
    SharedToolset::WriteTextFile(&file, L"b", 1200);
    // One mark of 2 bytes and two characters of 2 bytes each make 6; a second mark would make 8.
    EXPECT_EQ(file.GetLength(), 6);
    file.Seek(0, Orv::CBaseFile::begin);
    EXPECT_EQ(SharedToolset::ReadTextFile(&file, 0), Orv::CUnicodeString(L"ab"));
    // The cast selects the overload that takes an open file instead of a name.
    ORV_EXPECT_INTERNAL_ERROR(SharedToolset::WriteTextFile(static_cast<Orv::CBaseFile*>(nullptr), L"", 0));
}

// A file that says it is larger than text can be.
class CHugeFile : public Orv::CMemoryFile
{
public:
    // 3 * 2^30 = 3221225472 is above the largest int, 2147483647. The shift is done in long long
    // because the result does not fit an int.
    long long GetLength() const override { return 3LL << 30; }
};

TEST(TextTools, RefusesTextFilesTooLargeToHold)
{
    // The file holds no data, so the refusal has to come from the reported length.
    CHugeFile file;
    ORV_EXPECT_CHECK(SharedToolset::ReadTextFile(&file, 65001), SharedToolset::ERR_TOOLS_TEXT_FILE_TOO_LARGE);
}

// Lists the members of a set one by one, with both ends of a run included. It stores an int for
// each member, so it suits small sets; the huge range below is checked by its run and member
// counts.
std::vector<int> members(const Orv::CDynamicBitSet<1>& set)
{
    std::vector<int> m;
    set.ForEachRun(
        [&](Orv::CDynamicBitSet<1>::CRun run)
        {
            for (int i = run.First; i <= run.Last; ++i)
                m.push_back(i);
        });
    return m;
}

TEST(RangeParser, ParsesRangeTexts)
{
    // With a base of 1 the text number 1 is member 0, so "1-3,5" gives 0, 1, 2 and 4. Error
    // positions are indexes into the text with the end included. Parsing stops at the fault but
    // keeps what came before: "1,3 - 0 " keeps 1 and 3 and marks 4 to 7, from the dash to the last
    // blank. In the written form two neighbours stay "1, 2"; a dash needs three.
    const struct
    {
        const wchar_t* Text;
        bool Valid;
        std::vector<int> Members;
        int ErrorStart, ErrorEnd;
        const wchar_t* Written;
    } cases[] = {
        {L"1-3,5", true, {0, 1, 2, 4}, 0, 0, L"1-3, 5"},
        {L"1,2", true, {0, 1}, 0, 0, L"1, 2"},
        {L"7 - 5", true, {4, 5, 6}, 0, 0, L"5-7"},
        {L"1,,2", true, {0, 1}, 0, 0, L"1, 2"},
        {L"   ", true, {}, 0, 0, L""},
        {L"4,", true, {3}, 0, 0, L"4"},
        {L"0", false, {}, 0, 0, L""},
        {L"-3", false, {}, 0, 1, L""},
        {L"3-", false, {2}, 1, 1, L"3"},
        {L"2, 3x", false, {1, 2}, 4, 4, L"2, 3"},
        {L"1,3 - 0 ", false, {0, 2}, 4, 7, L"1, 3"},
        {L"5 6", false, {4}, 2, 2, L"5"},
        {L"2-4 9", false, {1, 2, 3}, 4, 4, L"2-4"},
        {L"99999999999", false, {}, 0, 10, L""},
    };
    const CRangeParser parser(1);
    for (const auto& c : cases)
    {
        Orv::CDynamicBitSet<1> set;
        int start = -1, end = -1;
        EXPECT_EQ(parser.Parse(c.Text, set, start, end), c.Valid) << c.Text;
        EXPECT_EQ(members(set), c.Members) << c.Text;
        // The 0, 0 in the rows of valid texts is only a filler and is not compared.
        if (!c.Valid)
        {
            EXPECT_EQ(start, c.ErrorStart) << c.Text;
            EXPECT_EQ(end, c.ErrorEnd) << c.Text;
        }
        EXPECT_EQ(parser.IsValid(c.Text), c.Valid) << c.Text;
        EXPECT_EQ(parser.GetString(set), Orv::CUnicodeString(c.Written)) << c.Text;
    }
}

TEST(RangeParser, KeepsHugeRangesAsRuns)
{
    const CRangeParser parser(0);
    Orv::CDynamicBitSet<1> set;
    EXPECT_TRUE(parser.Parse(L"0-2147483647, 5", set));
    EXPECT_EQ(set.GetRunCount(), 1);
    // 0 to 2147483647 is 2^31 members, one more than an int can hold, hence the long long
    // constant. The 5 lies inside the run and adds nothing.
    EXPECT_EQ(set.GetCount(), 2147483648LL);
    EXPECT_EQ(parser.GetString(set), Orv::CUnicodeString(L"0-2147483647"));
    // Adding joins runs that touch.
    Orv::CDynamicBitSet<1> joined;
    // The 3 closes the gap between 1-2 and 4, the 5 the one between 1-4 and 6, which leaves the
    // runs 1-6 and 9.
    EXPECT_TRUE(parser.Parse(L"1-2,6,4,3,5,9", joined));
    EXPECT_EQ(parser.GetString(joined), Orv::CUnicodeString(L"1-6, 9"));
    Orv::CDynamicBitSet<1> again;
    EXPECT_TRUE(parser.Parse(parser.GetString(joined), again));
    EXPECT_TRUE(again == joined);
}

} // namespace
