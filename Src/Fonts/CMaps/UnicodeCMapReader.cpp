#include "UnicodeCMapReader.h"

#include "InvalidFileReport.h"
#include "PdfErrors.h"
#include "PdfLexemesBufferedSupplier.h"

#include "AdobeSupport/PostscriptNames.h"

#include "Orv/Exceptions.h"
#include "Orv/Messages.h"
#include "Orv/Registry.h"

#include <algorithm>
#include <span>
#include <vector>

namespace Pagewright
{

namespace
{

[[noreturn]] void failure()
{
    Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE, MSG_PAGEWRIGHT_GENERAL_ERROR.UnicodeStr());
}

// An entry left out: reported, and the reading goes on.
void skipped()
{
    try
    {
        failure();
    }
    catch (Orv::CException* e)
    {
        WarnCaught(e);
    }
}

std::span<const unsigned char> bytesOf(CLexemeBytes bytes)
{
    return {bytes.Data, size_t(bytes.Size)};
}

// The bytes of a string where its lexer keeps them, as long as the lexeme lives.
std::span<const unsigned char> bytesOf(const CPdfLexeme& lexeme)
{
    if (lexeme.GetType() != PdfLexemeString)
        failure();
    return bytesOf(static_cast<const CPdfStringLexeme&>(lexeme).GetBytes());
}

// UTF-16BE units, a surrogate pair as one character; zero units kept.
std::wstring decode(std::span<const unsigned char> bytes)
{
    std::wstring text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        const unsigned unit = unsigned(bytes[i]) << 8 | bytes[i + 1];
        const unsigned low = i + 3 < bytes.size() ? unsigned(bytes[i + 2]) << 8 | bytes[i + 3] : 0;
        if (unit >= 0xD800 && unit < 0xDC00 && low >= 0xDC00 && low < 0xE000)
        {
            text += wchar_t(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            i += 2;
        }
        else
            text += wchar_t(unit);
    }
    return text;
}

// Writers keep a destination to 512 bytes (256 UTF-16 units); a longer one is left out. Besides, an
// unterminated literal string runs to the end of the data.
constexpr size_t MaxDestinationBytes = 512;

// The highest code of a code length that the object holds.
unsigned int maxCode(bool twoBytes)
{
    return twoBytes ? 0xFFFF : 0xFF;
}

} // namespace

CUnicodeCMapReader::CUnicodeCMapReader(IUnicodeCMapObject& target) : m_target(target)
{
}

CUnicodeCMapReader::~CUnicodeCMapReader() = default;

void CUnicodeCMapReader::Read(CPdfLexemesBufferedSupplier& lexemes)
{
    try
    {
        CCMapParser(lexemes, *this).Parse();
    }
    catch (Orv::CException* e)
    {
        WarnCaught(e);
    }
}

unsigned CUnicodeCMapReader::Statements() const
{
    return CCMapParser::ReadBfChars | CCMapParser::ReadBfRanges | CCMapParser::ReadUseCMap |
           CCMapParser::ReadWritingMode;
}

void CUnicodeCMapReader::Failure()
{
    failure();
}

void CUnicodeCMapReader::UseCMap(const CPdfLexeme*)
{
    skipped(); // a ToUnicode CMap names no other one we could read
}

void CUnicodeCMapReader::WritingMode(long long mode)
{
    m_target.SetIsVerticalMode(mode == 1);
}

CUnicodeCMapReader::CSource CUnicodeCMapReader::source(CLexemeBytes bytes)
{
    if (bytes.Size == 0 || bytes.Size > 4)
        failure();
    unsigned int code = 0;
    for (unsigned char b : bytesOf(bytes))
        code = code << 8 | b;
    return {code, bytes.Size};
}

wchar_t CUnicodeCMapReader::character(const CPdfLexeme& lexeme)
{
    if (lexeme.GetType() == PdfLexemeString)
    {
        const std::wstring text = decode(bytesOf(lexeme));
        return text.size() == 1 ? text[0] : 0;
    }
    if (lexeme.GetType() != PdfLexemeName)
        failure();
    const Orv::CString name = lexeme.GetPdfNameAsString();
    if (name.IsEmpty())
        return 0;
    if (m_names.Get() == nullptr)
    {
        m_names = Orv::DynamicPtrCast<AdobeSupport::IPostscriptNames>(
            Orv::DoCreateObject(L"Export.AdobeSupport.PostscriptNamesClass"));
        if (m_names.Get() == nullptr)
            ORV_INTERNAL_ERROR();
    }
    return m_names->GetUnicode(name);
}

// The character a range's codes count from: a string of one character (U+0000 too) or a known glyph
// name; -1 (the entry adds nothing) for a string of several characters or an unknown name.
long CUnicodeCMapReader::firstOfRange(const CPdfLexeme& lexeme)
{
    if (lexeme.GetType() != PdfLexemeString)
    {
        const wchar_t c = character(lexeme);
        return c != 0 ? long(c) : -1;
    }
    const std::wstring text = decode(bytesOf(lexeme));
    return text.size() == 1 ? long(text[0]) : -1;
}

// One code's text: a character, a ligature, or nothing for an empty text or one holding a zero unit.
void CUnicodeCMapReader::add(unsigned int code, const std::wstring& text, bool twoBytes)
{
    if (text.empty() || text.find(L'\0') != std::wstring::npos)
        skipped();
    else if (text.size() == 1)
        m_target.AddTranslation(code, text[0], twoBytes);
    else
        m_target.AddLigatureTranslation(code, Orv::CUnicodeString(text.c_str()), twoBytes);
}

// Codes low to high to the text, counting on in its last character up to U+10FFFF. A code whose text holds
// a zero unit is left out, with a warning unless it is a range of characters that starts at U+0000.
void CUnicodeCMapReader::addRange(unsigned int low, unsigned int high, std::wstring text, bool twoBytes)
{
    if (std::find(text.begin(), text.end() - 1, L'\0') != text.end() - 1)
    {
        skipped();
        return;
    }
    if (text.back() == 0)
    {
        if (text.size() > 1)
            skipped();
        if (low == high)
            return;
        ++low;
        text.back() = 1;
    }
    if (unsigned(text.back()) > 0x10FFFF)
        return;
    high = std::min<unsigned long>(high, low + (0x10FFFF - unsigned(text.back())));
    m_target.AddRangeTranslation(low, high, Orv::CUnicodeString(text.c_str()), twoBytes);
}

void CUnicodeCMapReader::BfChar(CLexemeBytes sourceBytes, const CPdfLexeme& destination)
{
    const CSource code = source(sourceBytes);
    if (code.length > 2)
    {
        skipped();
        return;
    }
    const bool twoBytes = code.length == 2;
    if (const wchar_t c = character(destination))
        m_target.AddTranslation(code.code, c, twoBytes);
    else if (destination.GetType() == PdfLexemeString)
    {
        const std::span<const unsigned char> bytes = bytesOf(destination);
        add(code.code,
            bytes.size() % 2 == 0 && bytes.size() <= MaxDestinationBytes ? decode(bytes) : std::wstring(),
            twoBytes);
    }
    else
        skipped(); // a glyph name without a character
}

void CUnicodeCMapReader::BfRange(CLexemeBytes lowBytes, CLexemeBytes highBytes, const CPdfLexeme& destination,
                                 std::span<const CLexemeBytes> strings)
{
    const CSource low = source(lowBytes);
    const CSource high = source(highBytes);
    const bool isArray = destination.GetType() == PdfLexemeArrayBegin;
    std::vector<std::wstring> elements;
    for (const CLexemeBytes element : strings)
    {
        if (element.Size % 2 != 0)
            failure();
        // An over-long element counts as empty: it is left out with a warning.
        elements.push_back(size_t(element.Size) <= MaxDestinationBytes ? decode(bytesOf(element))
                                                                       : std::wstring());
    }
    // A range is as long as its longer code: <00> <FFFF> spans two-byte codes.
    const int length = std::max(low.length, high.length);
    if (length > 2 || high.code > maxCode(length == 2))
    {
        skipped();
        return;
    }
    const bool twoBytes = length == 2;
    if (high.code < low.code)
        return;
    if (isArray)
    {
        if (elements.empty())
            failure();
        if (elements.size() > 1)
        {
            if (elements.size() != high.code - low.code + 1)
                failure();
            for (size_t i = 0; i < elements.size(); ++i)
                add(low.code + unsigned(i), elements[i], twoBytes);
            return;
        }
        if (elements[0].size() >= 2)
        {
            if (high.code != low.code)
                failure();
            add(low.code, elements[0], twoBytes);
            return;
        }
        if (elements[0].empty() || elements[0][0] == 0)
        {
            skipped();
            return;
        }
    }
    // A string of several characters (a ligature, as many writers map "fi" or "ti") counts on in its
    // last character, as the standard's ranges do: only over codes that share all but their last
    // byte, so that a few bytes cannot map tens of thousands of codes to long texts.
    if (!isArray && destination.GetType() == PdfLexemeString)
    {
        const std::span<const unsigned char> bytes = bytesOf(destination);
        if (bytes.size() > MaxDestinationBytes)
        {
            skipped();
            return;
        }
        std::wstring text = decode(bytes);
        if (text.size() >= 2)
        {
            const unsigned int last = std::min(high.code, low.code | 0xFF);
            if (last < high.code)
                skipped();
            addRange(low.code, last, std::move(text), twoBytes);
            return;
        }
    }
    // A range may start at U+0000, which is no character: its other codes still map.
    const long first = isArray ? long(elements[0][0]) : firstOfRange(destination);
    if (first >= 0)
        addRange(low.code, high.code, std::wstring(1, wchar_t(first)), twoBytes);
}

} // namespace Pagewright
