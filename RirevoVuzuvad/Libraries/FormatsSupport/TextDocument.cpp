/*
 * Writes text to a file in a code page, UTF-8 or big-endian UTF-16, through an archive laid over
 * the file. The constructor opens and checks a file and hands it to AttachFile, which writes the
 * encoding mark and header into an empty file or a line break into one with content. Text then
 * goes through writeBytes or writeEncoded, which both advance the shared column and character
 * counts. Close, Abort and DetachFile end the attachment, after which writing is an internal
 * error.
 */
#include "TextDocument.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Format.h"

#include <cstring>
#include <cwchar>

namespace ExportUtils
{

constinit const Orv::CError
    ERR_EXP_CANT_APPEND_DIFFERENT_TEXT_FORMAT("ERR_EXP_CANT_APPEND_DIFFERENT_TEXT_FORMAT");

namespace
{

constexpr unsigned char utf8Mark[] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char utf16Mark[] = {0xFE, 0xFF};
constexpr int Utf8CodePage = 65001;

bool validEncoding(const CTextEncoding& encoding)
{
    // A code page belongs to EncodingCodePage alone, where it must not be 0; the other two
    // encodings must carry 0.
    switch (encoding.Type)
    {
    case EncodingCodePage:
        return encoding.CodePage != 0;
    case EncodingUtf8:
    case EncodingWide:
        return encoding.CodePage == 0;
    default:
        return false;
    }
}

// Whether a file that begins with these bytes may take text of the encoding.
bool beginsAsWritten(const unsigned char* head, int size, const CTextEncoding& encoding)
{
    const bool utf8 = size >= 3 && std::memcmp(head, utf8Mark, 3) == 0;
    const bool utf16 = size >= 2 && std::memcmp(head, utf16Mark, 2) == 0;
    switch (encoding.Type)
    {
    case EncodingCodePage:
        // Code-page text has no mark, so a file with neither of the two marks passes, whatever
        // code page it was written in.
        return !utf8 && !utf16;
    case EncodingUtf8:
        return utf8;
    default:
        return utf16;
    }
}

// The characters as UTF-16 big-endian; characters above U+FFFF as surrogate pairs.
Orv::CString utf16(const Orv::CUnicodeString& text)
{
    Orv::CString bytes;
    const auto unit = [&](unsigned u)
    {
        bytes += static_cast<char>(u >> 8);
        bytes += static_cast<char>(u & 0xFF);
    };
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const auto c = static_cast<unsigned>(text[i]);
        // Values up to 0xFFFF go out unchanged, and those above U+10FFFF become U+FFFD. U+10348
        // leaves 0x348 after the subtraction, giving 0xD800 and 0xDF48.
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        else
            unit(c <= 0xFFFF ? c : 0xFFFD);
    }
    return bytes;
}

} // namespace

CTextDocument::CTextDocument() = default;

CTextDocument::CTextDocument(const Orv::CUnicodeString& fileName, CTextEncoding encoding,
                             TLineBreakFormat format, bool append)
{
    if (!validEncoding(encoding))
        ORV_INTERNAL_ERROR();
    const unsigned mode = Orv::CFile::modeReadWrite | Orv::CFile::modeCreate | Orv::CFile::shareDenyWrite |
                          (append ? Orv::CFile::modeNoTruncate : 0u);
    auto* file = new Orv::CFile(fileName, mode);
    try
    {
        if (file->GetLength() > 0)
        {
            unsigned char head[3] = {};
            const int size = file->Read(head, 3);
            if (!beginsAsWritten(head, size, encoding))
                Orv::GenerateCheck(ERR_EXP_CANT_APPEND_DIFFERENT_TEXT_FORMAT, fileName);
            // Reading the head moved the file position, and new text must follow the old.
            file->Seek(0, 2);
        }
        AttachFile(file, encoding, format);
    }
    catch (Orv::CException*)
    {
        if (m_file != file)
            delete file;
        throw;
    }
}

CTextDocument::~CTextDocument()
{
    if (m_file == nullptr)
        return;
    try
    {
        m_archive->Close();
        m_file->Close();
    }
    catch (Orv::CException* e)
    {
        // Errors of the last writes end as a warning here; a caller that has to know of them calls
        // Close beforehand, which lets them through.
        Orv::Warning(e);
        e->Delete();
    }
    release();
}

void CTextDocument::AttachFile(Orv::CBaseFile* file, CTextEncoding encoding, TLineBreakFormat format)
{
    if (file == nullptr || !validEncoding(encoding))
        ORV_INTERNAL_ERROR();
    m_encoding = encoding;
    m_format = format;
    m_file = file;
    // Taken before anything is written, as the mark and header would make the file non-empty.
    m_newFile = file->GetLength() == 0;
    m_archive = std::make_unique<Orv::CArchive>(file, Orv::CArchive::store);
    if (!m_newFile)
    {
        WriteLineBreak();
        return;
    }
    writeMark();
    writeHeader();
}

void CTextDocument::writeMark()
{
    // writeBytes suits the UTF-8 mark, but in a wide document it would widen each byte and turn FE
    // FF into 00 FE 00 FF, so that mark goes straight to the archive.
    if (m_encoding.Type == EncodingUtf8)
        writeBytes(reinterpret_cast<const char*>(utf8Mark), 3);
    else if (m_encoding.Type == EncodingWide)
    {
        // The mark the append check looks for; it counts as one character.
        m_archive->Write(utf16Mark, 2);
        count(1);
    }
}

Orv::CBaseFile* CTextDocument::DetachFile()
{
    Orv::CBaseFile* file = m_file;
    if (file == nullptr)
        return nullptr;
    // The archive is closed while its file is still open. Afterwards the file belongs to the
    // caller, still open; null means that none was attached.
    m_archive->Close();
    file->Flush();
    m_archive.reset();
    m_file = nullptr;
    m_column = 0;
    m_characters = 0;
    return file;
}

void CTextDocument::Close()
{
    Orv::CBaseFile* file = DetachFile();
    if (file == nullptr)
        return;
    // Frees the file object even when closing throws. DetachFile has already cleared m_file, so
    // the destructor will not touch it again.
    std::unique_ptr<Orv::CBaseFile> owned(file);
    owned->Close();
}

void CTextDocument::Abort()
{
    if (m_file == nullptr)
        return;
    m_archive->Abort();
    m_file->Abort();
    release();
}

void CTextDocument::release()
{
    // The archive works on the file, so it goes first.
    m_archive.reset();
    delete m_file;
    m_file = nullptr;
    m_column = 0;
    m_characters = 0;
}

void CTextDocument::Flush()
{
    if (m_archive == nullptr)
        ORV_INTERNAL_ERROR();
    m_archive->Flush();
    m_file->Flush();
}

Orv::CUnicodeString CTextDocument::GetName() const
{
    if (m_file == nullptr)
        ORV_INTERNAL_ERROR();
    return m_file->GetFileName();
}

// Does nothing here; AttachFile calls it after the mark, for an empty file only.
void CTextDocument::writeHeader()
{
}

void CTextDocument::count(int characters)
{
    m_column += characters;
    m_characters += characters;
}

void CTextDocument::writeBytes(const char* bytes, int count)
{
    if (m_archive == nullptr)
        ORV_INTERNAL_ERROR();
    if (m_encoding.Type == EncodingWide)
    {
        // Each byte becomes one 16-bit unit: 0x41 goes out as 00 41. This fits ASCII, so
        // WriteString converts other 8-bit text beforehand.
        Orv::CUnicodeString wide;
        for (int i = 0; i < count; ++i)
            wide += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
        const Orv::CString units = utf16(wide);
        m_archive->Write(units.GetBuffer(), units.GetLength());
    }
    else
        m_archive->Write(bytes, count);
    // Counts the bytes passed in, not those written. The parameter hides the method, hence this->.
    this->count(count);
}

void CTextDocument::WriteLineBreak()
{
    static const char* const breaks[] = {"\r\n", "\n", "\r"};
    if (m_format < LineBreakCrLf || m_format > LineBreakCr)
        ORV_INTERNAL_ERROR();
    writeBytes(breaks[m_format], m_format == LineBreakCrLf ? 2 : 1);
    // The break's characters stay in the total count but not in the column.
    m_column = 0;
}

void CTextDocument::writeEncoded(const Orv::CUnicodeString& text, int counted)
{
    if (m_archive == nullptr)
        ORV_INTERNAL_ERROR();
    // The caller supplies the count because the encoded length may differ: U+00E9 is two bytes in
    // UTF-8 but counts as one.
    Orv::CString bytes;
    switch (m_encoding.Type)
    {
    case EncodingCodePage:
        bytes = Orv::UnicodeToMultiByte(text, m_encoding.CodePage);
        break;
    case EncodingUtf8:
        bytes = Orv::UnicodeToMultiByte(text, Utf8CodePage);
        break;
    case EncodingWide:
        bytes = utf16(text);
        break;
    default:
        ORV_INTERNAL_ERROR();
    }
    m_archive->Write(bytes.GetBuffer(), bytes.GetLength());
    count(counted);
}

void CTextDocument::WriteString(const Orv::CString& text)
{
    if (m_encoding.Type == EncodingCodePage)
    {
        // Nothing is converted here, so the text must already be in the document's code page.
        writeBytes(text.GetBuffer(), text.GetLength());
        return;
    }
    bool ascii = true;
    for (int i = 0; ascii && i < text.GetLength(); ++i)
        ascii = static_cast<unsigned char>(text[i]) < 0x80;
    // ASCII bytes are the same in UTF-8 and need only the widening of writeBytes for UTF-16.
    if (ascii)
    {
        writeBytes(text.GetBuffer(), text.GetLength());
        return;
    }
    // 8-bit text beyond ASCII is in the default code page: converted, counted as its bytes.
    writeEncoded(Orv::MultiByteToUnicode(text, 0), text.GetLength());
}

void CTextDocument::WriteString(const Orv::CUnicodeString& text)
{
    // Counts wchar_t elements, so a character held as a surrogate pair counts as two.
    writeEncoded(text, text.GetLength());
}

void CTextDocument::WriteSymbol(char symbol)
{
    Orv::CString text;
    text += symbol;
    WriteString(text);
}

void CTextDocument::WriteSymbol(wchar_t symbol)
{
    Orv::CUnicodeString text;
    text += symbol;
    WriteString(text);
}

void CTextDocument::WriteValue(int value)
{
    WriteString(Orv::Str(value));
}

void CTextDocument::WriteValue(unsigned value)
{
    WriteString(Orv::Str(value));
}

void CTextDocument::WriteValue(float value)
{
    WriteString(Orv::Str(static_cast<double>(value)));
}

} // namespace ExportUtils
