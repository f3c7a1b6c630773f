/*
 * Gives out a lexeme's value through virtual getters and turns lexemes back into text. The base
 * getters raise an internal error and a kind overrides only those it can answer, so the kind must
 * be known before a value is asked for. Punctuation lexemes carry no value, so the base class
 * itself writes their text.
 */
#include "PdfLexeme.h"

#include "PdfSyntaxFormatting.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"

#include <cstring>

namespace Pagewright
{

long long CPdfLexeme::GetIntegerNumber() const
{
    // The method has no return after this line, so the macro must not come back; the other base
    // getters rely on the same.
    ORV_INTERNAL_ERROR();
}

// Integer lexemes do not override this, so a caller that accepts both kinds of number must look at
// the type and convert.
float CPdfLexeme::GetFloatNumber() const
{
    ORV_INTERNAL_ERROR();
}

void CPdfLexeme::GetString(Orv::CArray<unsigned char>&) const
{
    ORV_INTERNAL_ERROR();
}

PdfNames::TPdfCommandToken CPdfLexeme::GetCommand() const
{
    ORV_INTERNAL_ERROR();
}

PdfNames::TPdfNameToken CPdfLexeme::GetPdfName() const
{
    ORV_INTERNAL_ERROR();
}

Orv::CString CPdfLexeme::GetPdfNameAsString() const
{
    ORV_INTERNAL_ERROR();
}

Orv::CString CPdfLexeme::GetLexemeString() const
{
    switch (m_type)
    {
    case PdfLexemeArrayBegin:
        return "[";
    case PdfLexemeArrayEnd:
        return "]";
    case PdfLexemeDictBegin:
        return "<<";
    case PdfLexemeDictEnd:
        return ">>";
    case PdfLexemeBlockBegin:
        return "{";
    case PdfLexemeBlockEnd:
        return "}";
    default:
        // A byte stream lexeme also ends here, as it has no text form of its own.
        ORV_INTERNAL_ERROR();
    }
}

const CPdfRefLexeme* CPdfLexeme::GetAsRef() const
{
    ORV_INTERNAL_ERROR();
}

bool CPdfLexeme::GetAsBool() const
{
    ORV_INTERNAL_ERROR();
}

PdfNames::TPdfNameToken CPdfNameLexeme::GetPdfName() const
{
    // The lookup runs once and its result is kept. It gets a pointer without a length, so it
    // relies on the zero byte that follows the name.
    if (m_token == -2)
        m_token = m_names->GetEnumItemByString(m_bytes.Data);
    return static_cast<PdfNames::TPdfNameToken>(m_token);
}

// For the bytes 'A', 0, 'B' of an escaped name the result is 1, not 3.
int CPdfNameLexeme::GetTextSize() const
{
    // Only a decoded escape puts a zero byte in a name: zero is white space in PDF syntax.
    const void* zero = m_escaped ? std::memchr(m_bytes.Data, 0, size_t(m_bytes.Size)) : nullptr;
    return zero ? static_cast<int>(static_cast<const unsigned char*>(zero) - m_bytes.Data) : m_bytes.Size;
}

Orv::CString CPdfNameLexeme::GetPdfNameAsString() const
{
    return Orv::CString(reinterpret_cast<const char*>(m_bytes.Data), GetTextSize());
}

Orv::CString CPdfNameLexeme::GetLexemeString() const
{
    return Orv::CString("/") + GetPdfNameAsString();
}

Orv::CString CPdfCommandLexeme::GetLexemeString() const
{
    return m_commands->GetStringByEnumItem(m_command);
}

void CPdfStringLexeme::GetString(Orv::CArray<unsigned char>& target) const
{
    if (target.GetSize() != 0)
    {
        target.RemoveAll();
        ORV_INTERNAL_ERROR();
    }
    target.SetSize(m_bytes.Size);
    // An empty string may have a null Data, which memcpy must not be given.
    if (m_bytes.Size > 0)
        std::memcpy(target.GetData(), m_bytes.Data, m_bytes.Size);
}

Orv::CString CPdfStringLexeme::GetLexemeString() const
{
    // GetString demands an empty target, hence the fresh array.
    Orv::CArray<unsigned char> bytes;
    GetString(bytes);
    Orv::CString text;
    ConvertStringToPdfString(bytes, text, pdfStringLiteralAllEscapes);
    return text;
}

Orv::CString CPdfIntegerNumberLexeme::GetLexemeString() const
{
    return Orv::Format("%lld", m_value);
}

Orv::CString CPdfFloatNumberLexeme::GetLexemeString() const
{
    return DoubleToString(m_value, 3);
}

Orv::CString CPdfUndefinedLexeme::GetLexemeString() const
{
    return Orv::CString(reinterpret_cast<const char*>(m_text.Data), m_text.Size);
}

Orv::CString CPdfBoolLexeme::GetLexemeString() const
{
    return m_value ? "true" : "false";
}

Orv::CString CPdfRefLexeme::GetLexemeString() const
{
    // Number 12 and generation 0 give "12 0 R"; the keyword null shares this kind and gets the
    // same form.
    return Orv::CString("%0 %1 R").SubstParam(Orv::Str(m_number), Orv::Str(m_generation));
}

void CPdfByteStreamLexeme::GetString(Orv::CArray<unsigned char>& target) const
{
    target.SetSize(m_bytes.Size);
    if (m_bytes.Size > 0)
        std::memcpy(target.GetData(), m_bytes.Data, m_bytes.Size);
}

} // namespace Pagewright
