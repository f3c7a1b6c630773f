#pragma once

// The plain-text writer of the export library, in the encodings it offers.

#include "Orv/Archive.h"
#include "Orv/Files.h"
#include "Orv/Messages.h"
#include "Orv/String.h"

#include <memory>

namespace ExportUtils
{

// Appending to a file whose first bytes do not match the encoding (%0: the file name).
extern const Orv::CError ERR_EXP_CANT_APPEND_DIFFERENT_TEXT_FORMAT;

enum TTextEncodingType : int
{
    EncodingCodePage = 0, // 8-bit text in the encoding's code page
    EncodingUtf8 = 1,
    EncodingWide = 2, // UTF-16, big-endian, after the mark FE FF
    EncodingInvalid = 3,
};

struct CTextEncoding
{
    int Type = EncodingWide;
    // Nonzero for a code page encoding only.
    int CodePage = 0;
};

enum TLineBreakFormat : int
{
    LineBreakCrLf = 0,
    LineBreakLf = 1,
    LineBreakCr = 2,
};

// Writes text into a file (or any seekable file) in a code page, UTF-8 (a byte-order mark begins a new
// file) or UTF-16, with a chosen line break. Appending checks that the file begins as the encoding
// writes it and starts the new text on a new line. Counts the characters written on the current line and
// in all. Write errors propagate from every operation but the destructor, which reports them as warnings:
// whoever needs to know that the text reached the file calls DetachFile or Close.
class CTextDocument
{
public:
    CTextDocument();
    // Opens the file (created anew, or kept and written at its end when append is set).
    CTextDocument(const Orv::CUnicodeString& fileName, CTextEncoding encoding, TLineBreakFormat format,
                  bool append);
    virtual ~CTextDocument();
    CTextDocument(const CTextDocument&) = delete;
    CTextDocument& operator=(const CTextDocument&) = delete;

    // Takes the file over and starts writing at its position: an empty file gets the encoding's mark and
    // the header, a file with content a line break.
    void AttachFile(Orv::CBaseFile* file, CTextEncoding encoding, TLineBreakFormat format);
    // Writes everything out and gives the file back, still open (null when none is attached).
    virtual Orv::CBaseFile* DetachFile();
    // Detaches the file, closes and deletes it.
    void Close();
    // Drops what is not written yet and deletes the file without writing.
    void Abort();
    void Flush();
    Orv::CUnicodeString GetName() const;

    void WriteLineBreak();
    void WriteString(const Orv::CString& text);
    void WriteString(const Orv::CUnicodeString& text);
    void WriteSymbol(char symbol);
    virtual void WriteSymbol(wchar_t symbol);
    void WriteValue(int value);
    void WriteValue(unsigned value);
    void WriteValue(float value);

    // Characters written since the last line break, and in all (marks and line breaks included).
    int GetColumn() const { return m_column; }
    int GetCharacterCount() const { return m_characters; }

protected:
    // Called once when an empty file is attached: the encoding's byte-order mark (none for a code page),
    // then the header (nothing here).
    virtual void writeMark();
    virtual void writeHeader();
    bool IsAttached() const { return m_file != nullptr; }
    // Bytes as they are, counted as characters (markup that is ASCII in every encoding but UTF-16).
    void writeBytes(const char* bytes, int count);
    const CTextEncoding& encoding() const { return m_encoding; }

    int m_column = 0;
    int m_characters = 0;

private:
    void writeEncoded(const Orv::CUnicodeString& text, int counted);
    void count(int characters);
    void release();

    Orv::CBaseFile* m_file = nullptr;
    bool m_newFile = true;
    std::unique_ptr<Orv::CArchive> m_archive;
    CTextEncoding m_encoding;
    TLineBreakFormat m_format = LineBreakCrLf;
};

} // namespace ExportUtils
