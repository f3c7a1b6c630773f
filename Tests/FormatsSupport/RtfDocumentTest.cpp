// The RTF writer: the byte-exact layouts, the name checks, and documents that unrtf converts to text.

#include "RtfDocument.h"

#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

using namespace RtfDocument;

// The bytes a writer leaves in its file.
std::string written(const std::function<void(CRtfDocument&)>& write)
{
    const Orv::CUnicodeString path = Orv::TempFile::New(L"rtf", L"rtf");
    {
        // The document must be destroyed before the file is read, as only then is its output
        // complete on disk.
        CRtfDocument document(path);
        write(document);
    }
    const std::string bytes = OrvTesting::ReadFileBytes(OrvTesting::Utf8(path));
    Orv::TempFile::Delete(path);
    return bytes;
}

// The allowed range is 1 to 1, so the only text this command can give is \rtf1.
const CCommandInt rtf("\\rtf", 1, 1);

// Each case fixes where line breaks and separating spaces go; a change in either alters the bytes
// even if a reader would show the same text.
TEST(RtfDocument, WritesTheWorkedLayouts)
{
    EXPECT_EQ(written(
                  [](CRtfDocument& d)
                  {
                      Orv::CString id;
                      // Hands back the group's name in id, here the command text \rtf1, and
                      // EndGroup needs that name to close the group.
                      d.BeginGroup(rtf.Text(1), id);
                      d.Write(CCommand("\\ansi"));
                      d.WriteAsciiText("Hello {x}");
                      EXPECT_EQ(id, Orv::CString("\\rtf1"));
                      d.EndGroup(id);
                  }),
              "{\\rtf1\r\n\\ansi\r\nHello \\{x\\}\r\n}\r\n");
    EXPECT_EQ(written(
                  [](CRtfDocument& d)
                  {
                      // Has to come before the first group is opened. The content then stays on
                      // one line, and the space after \b ends the command, which would otherwise
                      // read as \bHi.
                      d.SetDefaultGroupFormattingStyle(GFS_NewLineInlineContent);
                      Orv::CString id;
                      d.BeginGroup(rtf.Text(1), id);
                      d.Write(CCommand("\\b"));
                      d.WriteAsciiText("Hi");
                      d.EndGroup(id);
                  }),
              "{\\rtf1\\b Hi}\r\n");
    // The \* mark makes readers that do not know the command skip the whole group, so the note
    // stays out of the shown text.
    EXPECT_EQ(written([](CRtfDocument& d) { d.WriteComment("note"); }), "{\\*\\orvikcomment note}\r\n");
    EXPECT_EQ(written(
                  [](CRtfDocument& d)
                  {
                      d.WriteAsciiText("x");
                      d.WriteComment("");
                  }),
              "x\r\n{\\*\\orvikcomment }\r\n");
    EXPECT_EQ(written(
                  [](CRtfDocument& d)
                  {
                      {
                          // The constructor writes the name and opens the value; the destructor
                          // closes both the \sv and the \sp group, so the value must be written
                          // while this object lives.
                          CPropertyGroupWriter property(d, CPropertyGroup("fillColor"), GFS_Inline);
                          d.WriteAsciiText("255");
                      }
                  }),
              "{\\sp\r\n{\\sn fillColor}\r\n{\\sv 255}}");
    EXPECT_EQ(written(
                  [](CRtfDocument& d)
                  {
                      d.WriteAsciiText("t");
                      // This style puts a line break on both sides of the group, while the inline
                      // property after it adds none of its own. A true value is written as 1.
                      d.WriteProperty(CPropertyBool("fFlipH"), true, GFS_NewLineInlineContent);
                      d.WriteProperty(CPropertyInt("dx", 0, 9), 7, GFS_Inline);
                  }),
              "t\r\n{\\sp{\\sn fFlipH}{\\sv 1}}\r\n{\\sp{\\sn dx}{\\sv 7}}");
    EXPECT_EQ(written(
                  [](CRtfDocument& d)
                  {
                      // A control symbol such as \~ takes no space before text, unlike a command
                      // made of letters. A false switch is written with a 0, as in \b0.
                      d.Write(CCommand("\\~"));
                      d.WriteAsciiText("x");
                      d.Write(CCommandInt("\\fs", 1, 1000), 24);
                      d.Write(CCommandBool("\\b"), false);
                  }),
              "\\~x\\fs24\\b0");
}

TEST(RtfDocument, EscapesAndWraps)
{
    // Codes are written as signed 16-bit numbers, so 0xFFFD becomes 65533 - 65536 = -3. U+1F600 is
    // split into the pair D83D DE00, giving -10179 and -8704. Each code is followed by a question
    // mark for readers without Unicode support. Bytes outside printable ASCII become \' with two
    // hex digits.
    const struct
    {
        std::function<void(CRtfDocument&)> Write;
        std::string Bytes;
    } cases[] = {
        {[](CRtfDocument& d) { d.WriteUnicodeSymbol(L'\x20AC'); }, "\\u8364 ?"},
        {[](CRtfDocument& d) { d.WriteUnicodeSymbol(L'\xFFFD'); }, "\\u-3 ?"},
        {[](CRtfDocument& d) { d.WriteUnicodeSymbol(L'\x8000'); }, "\\u-32768 ?"},
        {[](CRtfDocument& d) { d.WriteUnicodeSymbol(L'\U0001F600'); }, "\\u-10179 ?\\u-8704 ?"},
        {[](CRtfDocument& d) { d.WriteAsciiText("\xE9\t\\"); }, "\\'E9\\'09\\\\"},
        {[](CRtfDocument& d) { d.WriteAscii7Symbol('{'); }, "\\{"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.Write), c.Bytes);

    // Text without spaces is cut after 135 characters, so 300 make lines of 135, 135 and 30.
    const std::string a300 = written([](CRtfDocument& d) { d.WriteAsciiText(Orv::CString('a', 300)); });
    EXPECT_EQ(a300, std::string(135, 'a') + "\r\n" + std::string(135, 'a') + "\r\n" + std::string(30, 'a'));
    // A space lets the line end earlier, here after 125 characters. The space itself moves to the
    // next line, because readers ignore the line break and would otherwise join the words.
    const std::string spaced =
        written([](CRtfDocument& d) { d.WriteAsciiText(Orv::CString('a', 125) + " b"); });
    EXPECT_EQ(spaced, std::string(125, 'a') + "\r\n b");
}

TEST(RtfDocument, NamesGroupsAndDumps)
{
    written(
        [](CRtfDocument& d)
        {
            Orv::CString outer, inner, third;
            // A group without a command is named by a running number. Numbers are not used again:
            // the third group is 2 although 0 and 1 are closed by then.
            d.BeginGroup(CTextOfCommand(Orv::CString(), false), outer);
            d.BeginGroup(CTextOfCommand(Orv::CString(), false), inner);
            EXPECT_EQ(outer, Orv::CString("0"));
            EXPECT_EQ(inner, Orv::CString("1"));
            // Groups close innermost first. The refused call changes nothing, so both can still be
            // closed in the right order below.
            ORV_EXPECT_INTERNAL_ERROR(d.EndGroup(outer));
            ORV_EXPECT_INTERNAL_ERROR(d.SetDefaultGroupFormattingStyle(GFS_Inline));
            d.EndGroup(inner);
            d.EndGroup(outer);
            d.BeginGroup(CTextOfCommand(Orv::CString(), false), third);
            EXPECT_EQ(third, Orv::CString("2"));
            d.EndGroup(third);
            ORV_EXPECT_INTERNAL_ERROR(d.EndGroup(third));
            ORV_EXPECT_INTERNAL_ERROR(d.WriteAscii7Symbol('\x7F'));
            ORV_EXPECT_INTERNAL_ERROR(d.WriteProperty(CTextOfProperty("{}"), GFS_Default));
            Orv::CString id;
            // An ignorable group needs a command, since the \* mark has to be followed by one.
            ORV_EXPECT_INTERNAL_ERROR(d.BeginIgnorableGroup(CTextOfCommand(Orv::CString(), false), id));
            ORV_EXPECT_INTERNAL_ERROR(d.Write(CCommandInt("\\fs", 1, 1000), 0));
        });
    // A name is a backslash followed by letters, without digits or other signs. Braces are used
    // because CCommandName(bad) as a plain statement would declare a variable instead of calling
    // the constructor.
    for (const char* bad : {"\\'", "\\b2", "b", "\\"})
        ORV_EXPECT_INTERNAL_ERROR(CCommandName{bad});
    // The limit is 32 letters after the backslash: 33 fail and 32 pass.
    ORV_EXPECT_INTERNAL_ERROR(CCommandName(Orv::CString("\\") + Orv::CString('a', 33)));
    EXPECT_NO_THROW(CCommandName(Orv::CString("\\") + Orv::CString('a', 32)));
    ORV_EXPECT_INTERNAL_ERROR(CPropertyName{"f1"});

    const Orv::CUnicodeString dump = Orv::TempFile::New(L"dump", L"bin");
    // The new temporary file exists but is empty, which gives an empty dump and no error; the
    // missing file at the end gives a file exception.
    EXPECT_EQ(written([&](CRtfDocument& d) { d.WriteFileHexDump(dump); }), "");
    {
        Orv::CFile file(dump, Orv::CFile::modeWrite | Orv::CFile::modeCreate);
        // The length is passed explicitly because the first byte is zero and would end a C string.
        file.Write("\x00\xFF", 2);
    }
    EXPECT_EQ(written([&](CRtfDocument& d) { d.WriteFileHexDump(dump); }), "00FF");
    Orv::TempFile::Delete(dump);
    ORV_EXPECT_FILE_EXCEPTION(written([&](CRtfDocument& d) { d.WriteFileHexDump(dump); }),
                              Orv::CFileException::fileNotFound);
}

TEST(RtfDocument, ConvertsWithUnrtf)
{
    if (!SecurityTest::HasTool("unrtf"))
        GTEST_SKIP() << "unrtf is not installed";
    const Orv::CUnicodeString path = Orv::TempFile::New(L"rtf", L"rtf");
    {
        CRtfDocument d(path);
        Orv::CString id, fonts, font;
        d.BeginGroup(rtf.Text(1), id);
        d.Write(CCommand("\\ansi"));
        d.Write(CCommandInt("\\ansicpg", 0, 65535), 1252);
        // Tells the reader that one substitute character follows each Unicode code, which matches
        // the single question mark the writer adds.
        d.Write(CCommandInt("\\uc", 0, 10), 1);
        d.BeginGroup(CCommand("\\fonttbl").Text(), fonts);
        d.BeginGroup(CCommandInt("\\f", 0, 100).Text(0), font);
        // The semicolon ends the entry in the font table.
        d.WriteAsciiText("Arial;");
        d.EndGroup(font);
        d.EndGroup(fonts);
        d.WriteComment("not shown");
        d.WriteAsciiText("Caf\xE9 {1}");
        // The last literal needs a wchar_t of 32 bits; the writer splits it into two UTF-16 codes
        // itself.
        for (wchar_t c : {L' ', L'\x20AC', L'\x4E2D', L'\U0001F600'})
            d.WriteUnicodeSymbol(c);
        d.Write(CCommand("\\par"));
        d.EndGroup(id);
    }
    // Starts as a failure value, so a run that never sets it cannot pass for a success.
    int status = -1;
    // Its HTML output shows every character; U+1F600 comes as its UTF-16 pair, which unrtf does not join.
    const std::string out =
        SecurityTest::RunTool({"unrtf", "--html", "--nopict", OrvTesting::Utf8(path)}, status);
    Orv::TempFile::Delete(path);
    EXPECT_EQ(status, 0);
    // The byte E9 comes out as an accented e through code page 1252, and the escaped braces show
    // as plain text. 55357 and 56832 are the two halves of U+1F600.
    EXPECT_NE(out.find("Caf&eacute; {1}&#32;&euro;&#20013;&#55357;&#56832;"), std::string::npos) << out;
    EXPECT_EQ(out.find("not shown"), std::string::npos) << out;
}

} // namespace
