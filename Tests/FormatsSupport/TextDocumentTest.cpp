/*
 * Drives a text document over memory files and temporary files and compares the exact bytes that
 * come out. A case picks an encoding and a line break format, writes strings, values or symbols,
 * and then detaches, closes or destroys the document before it looks at the bytes, because text
 * may still be held back until then. The same path is run with appending, with settings that must
 * be refused and with a file that cannot be written. The last test is separate: it covers and
 * uncovers special characters in plain strings.
 */
#include "TextDocument.h"
#include "TextTools.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace ExportUtils;

namespace
{

// The second member is the code page. It is 0 for the two Unicode encodings, since attaching with
// a Unicode encoding and a code page such as 1252 is an internal error.
const CTextEncoding Utf8{EncodingUtf8, 0};
const CTextEncoding Wide{EncodingWide, 0};
const CTextEncoding Latin1{EncodingCodePage, 1252};

std::string bytesOf(const Orv::CMemoryFile& file)
{
    // The length is passed explicitly because UTF-16 output contains zero bytes, at which a plain
    // C string would end.
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), size_t(file.GetLength()));
}

// Writes through a document attached to a memory file and answers the bytes. The document owns the
// file while it is attached.
template <class F>
std::string written(CTextEncoding encoding, F&& write, TLineBreakFormat format = LineBreakCrLf)
{
    CTextDocument document;
    document.AttachFile(new Orv::CMemoryFile, encoding, format);
    write(document);
    // Detaching hands the file back, so it is deleted here, after the return value has been copied
    // out of it.
    std::unique_ptr<Orv::CBaseFile> file(document.DetachFile());
    return bytesOf(static_cast<Orv::CMemoryFile&>(*file));
}

// A file in the temporary folder for the life of the object. The name contains the object's
// address, so two objects alive at once in the process do not share a file. Empty text creates no
// file at all: the append case with empty text starts from a path where nothing was written.
class TempFile
{
public:
    explicit TempFile(const std::string& bytes)
        : m_path(std::filesystem::temp_directory_path() /
                 ("pagewright-text-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".txt"))
    {
        // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
        // before a document opens the file. Binary mode keeps line breaks and marks as given.
        if (!bytes.empty())
            std::ofstream(m_path, std::ios::binary) << bytes;
    }
    // Removing a path that does not exist is no error, which covers the object made from empty
    // text.
    ~TempFile() { std::filesystem::remove(m_path); }
    Orv::CUnicodeString Name() const
    {
        return Orv::MultiByteToUnicode(m_path.string().c_str(), int(m_path.string().size()), 65001);
    }
    std::string Bytes() const { return OrvTesting::ReadFileBytes(m_path.string()); }

private:
    std::filesystem::path m_path;
};

// A file whose writes fail as on a full disk.
class CFullFile : public Orv::CMemoryFile
{
public:
    void Write(const void*, int) override
    {
        throw new Orv::CFileException(Orv::CFileException::diskFull, L"full");
    }
};

} // namespace

TEST(TextDocument, ANewUtf8FileStartsWithItsMarkAndCountsIt)
{
    Orv::CMemoryFile file;
    CTextDocument document;
    // The file is on the stack here, so it must be detached before the document is destroyed. The
    // three bytes of the mark already count in both the column and the character count.
    document.AttachFile(&file, Utf8, LineBreakLf);
    EXPECT_EQ(document.GetCharacterCount(), 3);
    EXPECT_EQ(document.GetColumn(), 3);
    document.DetachFile();
    EXPECT_EQ(bytesOf(file), "\xEF\xBB\xBF");
}

// The column restarts after a break while the character count includes the break itself: "abc", CR
// LF, "de" ends at column 2 with 7 characters, and with a one-character break at 6. Latin1 has no
// mark to add to these numbers.
TEST(TextDocument, LineBreaksAndCounters)
{
    const struct
    {
        TLineBreakFormat format;
        std::string text;
    } cases[] = {{LineBreakCrLf, "abc\r\nde"}, {LineBreakLf, "abc\nde"}, {LineBreakCr, "abc\rde"}};
    for (const auto& c : cases)
    {
        Orv::CMemoryFile file;
        CTextDocument document;
        document.AttachFile(&file, Latin1, c.format);
        document.WriteString(Orv::CString("abc"));
        document.WriteLineBreak();
        document.WriteString(Orv::CUnicodeString(L"de"));
        EXPECT_EQ(document.GetColumn(), 2);
        EXPECT_EQ(document.GetCharacterCount(), int(c.text.size()));
        document.DetachFile();
        EXPECT_EQ(bytesOf(file), c.text);
    }
    ORV_EXPECT_INTERNAL_ERROR(written(
        Latin1, [](CTextDocument& d) { d.WriteLineBreak(); }, TLineBreakFormat(3)));
}

TEST(TextDocument, EncodingsOutsideTheListAreInternalErrors)
{
    // Refused are the invalid encoding, a code page encoding without a page, and the Unicode
    // encodings with one. The file is on the stack, so a refused attach must not leave the
    // document owning it.
    for (const CTextEncoding encoding :
         {CTextEncoding{EncodingInvalid, 0}, CTextEncoding{EncodingCodePage, 0},
          CTextEncoding{EncodingUtf8, 1252}, CTextEncoding{EncodingWide, 1252}})
    {
        Orv::CMemoryFile file;
        CTextDocument document;
        ORV_EXPECT_INTERNAL_ERROR(document.AttachFile(&file, encoding, LineBreakLf));
    }
}

// Characters above U+FFFF read back: four bytes of UTF-8, a surrogate pair of UTF-16; 8-bit text goes
// into UTF-8 and UTF-16 from its code page.
TEST(TextDocument, TextIsEncodedAsTheDocumentSays)
{
    const Orv::CUnicodeString smiley(L"a\U0001F600");
    // The literal is split after the mark because a hexadecimal escape takes in every hex digit
    // that follows: "\xBFa" would be read as one escape.
    EXPECT_EQ(written(Utf8, [&](CTextDocument& d) { d.WriteString(smiley); }), "\xEF\xBB\xBF"
                                                                               "a\xF0\x9F\x98\x80");
    // Eight bytes, high byte first: the mark FE FF, 00 61 for the letter, then the pair. U+1F600
    // less 0x10000 is 0xF600; its upper ten bits 0x3D give D83D and its lower ten 0x200 give DE00.
    EXPECT_EQ(written(Wide, [&](CTextDocument& d) { d.WriteString(smiley); }),
              std::string("\xFE\xFF\0a\xD8\x3D\xDE\x00", 8));
    EXPECT_EQ(written(Utf8, [](CTextDocument& d) { d.WriteString(Orv::CString("caf\xE9")); }), "\xEF\xBB\xBF"
                                                                                               "caf\xC3\xA9");
    // Byte 0x80 is the euro sign, U+20AC, in code page 1252 but a control character in ISO 8859-1,
    // so this case tells the two apart.
    EXPECT_EQ(written(Wide, [](CTextDocument& d) { d.WriteString(Orv::CString("\x80")); }),
              std::string("\xFE\xFF\x20\xAC", 4));
    // U+0416 has no place in code page 1252 and becomes a question mark, without an error.
    EXPECT_EQ(
        written(Latin1, [](CTextDocument& d) { d.WriteString(Orv::CUnicodeString(L"caf\u00E9\u0416")); }),
        "caf\xE9?");
    EXPECT_EQ(written(Latin1,
                      [](CTextDocument& d)
                      {
                          d.WriteValue(-12);
                          d.WriteSymbol(' ');
                          d.WriteValue(7u);
                          d.WriteSymbol(L' ');
                          d.WriteValue(0.5f);
                      }),
              "-12 7 0.5");
}

TEST(TextDocument, AppendingChecksTheBeginningAndStartsANewLine)
{
    // The bytes at the start of the existing file decide. A mark must match the encoding asked
    // for, and a file without one is taken as 8-bit text. An accepted file gets a line break
    // before the new text but no second mark: the UTF-16 case grows from 4 bytes to 14, two units
    // for the break and three for the letters.
    const struct
    {
        const char* what;
        std::string existing;
        CTextEncoding encoding;
        bool accepted;
        std::string result;
    } cases[] = {
        {"UTF-8 onto UTF-8", "\xEF\xBB\xBFold", Utf8, true, "\xEF\xBB\xBFold\r\nnew"},
        {"UTF-8 onto 8-bit", "old", Utf8, false, "old"},
        {"8-bit onto 8-bit", "old", Latin1, true, "old\r\nnew"},
        {"8-bit onto UTF-8", "\xEF\xBB\xBFold", Latin1, false, "\xEF\xBB\xBFold"},
        {"8-bit onto UTF-16", std::string("\xFE\xFF\0o", 4), Latin1, false, std::string("\xFE\xFF\0o", 4)},
        {"UTF-16 onto UTF-16", std::string("\xFE\xFF\0o", 4), Wide, true,
         std::string("\xFE\xFF\0o\0\r\0\n\0n\0e\0w", 14)},
        {"UTF-16 onto UTF-8", "\xEF\xBB\xBFold", Wide, false, "\xEF\xBB\xBFold"},
        {"UTF-8 onto an empty file", "", Utf8, true, "\xEF\xBB\xBFnew"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFile file(c.existing);
        if (c.accepted)
        {
            CTextDocument document(file.Name(), c.encoding, LineBreakCrLf, true);
            document.WriteString(Orv::CUnicodeString(L"new"));
            document.Close();
        }
        else
            ORV_EXPECT_CHECK(CTextDocument(file.Name(), c.encoding, LineBreakCrLf, true),
                             ERR_EXP_CANT_APPEND_DIFFERENT_TEXT_FORMAT);
        // Checked after a refusal too: the existing file must then be unchanged byte for byte.
        EXPECT_EQ(file.Bytes(), c.result);
    }
}

TEST(TextDocument, WithoutAppendAnExistingFileIsReplaced)
{
    TempFile file("\xFE\xFFold text");
    {
        // Opened without appending, the UTF-16 mark of the old file is no obstacle to UTF-8. There
        // is no Close here; the destructor at the end of the block completes the file.
        CTextDocument document(file.Name(), Utf8, LineBreakLf, false);
        document.WriteString(Orv::CString("new"));
    }
    EXPECT_EQ(file.Bytes(), "\xEF\xBB\xBFnew");
}

// A write error reaches whoever detaches; the destructor reports it as a warning.
TEST(TextDocument, WriteErrorsAreReported)
{
    {
        CTextDocument document;
        document.AttachFile(new CFullFile, Latin1, LineBreakLf);
        // This call is outside the catch, so it must not throw although the file refuses all
        // writes: the text waits in the document, and the failure appears at DetachFile.
        document.WriteString(Orv::CString("text"));
        OrvTesting::CExceptionHolder caught;
        ORV_CATCH_INTO_(caught, document.DetachFile());
        EXPECT_TRUE(OrvTesting::IsFileException("DetachFile", caught.Get(), Orv::CFileException::diskFull));
        document.Abort();
    }
    // Capturing starts after the first block, so the one warning counted below belongs to the
    // second document, whose destructor must not let the exception out.
    OrvTesting::CWarningCapture warnings;
    {
        auto* file = new CFullFile;
        CTextDocument document;
        document.AttachFile(file, Latin1, LineBreakLf);
        document.WriteString(Orv::CString("text"));
    }
    EXPECT_EQ(warnings.GetCount(), 1);
}

TEST(SpecialCharacters, CoverAndUncover)
{
    // A covered character becomes the covering character and four hex digits: the comma, 0x2C,
    // turns into %002C. The covering character itself and the tab are covered though the list ", "
    // names neither. A zero character ends the text once something before it was covered, but a
    // text with nothing to cover before the zero comes back whole.
    const struct
    {
        Orv::CUnicodeString text;
        Orv::CUnicodeString covered;
    } cases[] = {
        {L"a, b%", L"a%002C%0020b%0025"},
        {L"tab\there", L"tab%0009here"},
        {L"plain", L"plain"},
        {Orv::CUnicodeString(L"a,\0b", 4), L"a%002C"},
        {Orv::CUnicodeString(L"ab\0,", 4), Orv::CUnicodeString(L"ab\0,", 4)},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(SharedToolset::CoverSpecialCharacters(c.text, L", ", L'%'), c.covered);
        // Texts with a zero character are left out of the way back, since covering may have
        // dropped their tail.
        if (c.text.Find(L'\0') < 0)
        {
            EXPECT_EQ(SharedToolset::UncoverSpecialCharacters(c.covered, L'%'), c.text);
        }
    }
    // Sequences that are not the covering character plus four hex digits stay as they are: too few
    // digits, letters that are not hex, and nothing after the sign.
    for (const wchar_t* kept : {L"x%00", L"%zz12", L"100%"})
        EXPECT_EQ(SharedToolset::UncoverSpecialCharacters(kept, L'%'), Orv::CUnicodeString(kept));
    // A character above U+FFFF passes through whole, and the covering character behind it is still
    // covered.
    EXPECT_EQ(SharedToolset::CoverSpecialCharacters(L"\U0001F600%", L"", L'%'),
              Orv::CUnicodeString(L"\U0001F600%0025"));
}
