#include "PdfContentCommandSupport.h"

#include "GeneralObjectsParser.h"
#include "PdfDocument.h"
#include "PdfDocumentWrappers.h"
#include "PdfErrors.h"
#include "PdfLexemesBufferedSupplier.h"
#include "PdfSyntaxFormatting.h"
#include "TextContentString.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace Pagewright
{

namespace
{

bool isNumber(const CPdfLexeme& lexeme)
{
    return lexeme.GetType() == PdfLexemeInteger || lexeme.GetType() == PdfLexemeFloat;
}

float numberOf(const CPdfLexeme& lexeme)
{
    return lexeme.GetType() == PdfLexemeInteger ? static_cast<float>(lexeme.GetIntegerNumber())
                                                : lexeme.GetFloatNumber();
}

float unit(float value)
{
    return std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f);
}

} // namespace

CPdfContentCommandSupport::CPdfContentCommandSupport(CPdfDocument* document, const unsigned char* data)
    : m_document(document), m_data(data), m_stack(new CPdfLexemeStack)
{
}

CPdfContentCommandSupport::~CPdfContentCommandSupport() = default;

void CPdfContentCommandSupport::checkContentIntegrity(bool condition)
{
    if (!condition)
        Orv::GenerateCheck(ERR_PAGEWRIGHT_BAD_STREAM);
}

CPdfDocument& CPdfContentCommandSupport::GetDocument()
{
    if (m_document != nullptr)
        return *m_document;
    // A scratch document for the values parsed: it never wraps an annotation or a form.
    if (m_ownDocument == nullptr)
        m_ownDocument = CPdfDocumentWrappers::CreateDocument(nullptr);
    return *m_ownDocument;
}

void CPdfContentCommandSupport::Push(CPdfLexeme* lexeme, CLexemePlace place)
{
    m_stack->Push(lexeme);
    m_places.push_back(place);
}

CPdfLexeme* CPdfContentCommandSupport::Pop()
{
    CPdfLexeme* lexeme = m_stack->Pop();
    m_places.pop_back();
    return lexeme;
}

CPdfLexeme* CPdfContentCommandSupport::TakeBottom()
{
    CPdfLexeme* lexeme = m_stack->NextLexeme();
    if (lexeme != nullptr)
        m_places.erase(m_places.begin());
    return lexeme;
}

void CPdfContentCommandSupport::Empty()
{
    m_stack->Empty();
    m_places.clear();
}

float CPdfContentCommandSupport::GetNumber()
{
    checkContentIntegrity(!IsEmpty());
    const CPdfLexeme& lexeme = *Pop();
    checkContentIntegrity(isNumber(lexeme));
    return numberOf(lexeme);
}

Orv::CString CPdfContentCommandSupport::GetName()
{
    checkContentIntegrity(!IsEmpty());
    const CPdfLexeme& lexeme = *Pop();
    checkContentIntegrity(lexeme.GetType() == PdfLexemeName);
    return lexeme.GetPdfNameAsString();
}

void CPdfContentCommandSupport::GetString(Orv::CArray<unsigned char>& bytes)
{
    checkContentIntegrity(!IsEmpty());
    const CPdfLexeme& lexeme = *Pop();
    checkContentIntegrity(lexeme.GetType() == PdfLexemeString);
    bytes.RemoveAll();
    lexeme.GetString(bytes);
}

CPdfValue* CPdfContentCommandSupport::GetValue()
{
    if (IsEmpty())
        return nullptr;
    CPdfLexemesBufferedSupplier supplier(m_stack);
    CPdfValue* value = CGeneralObjectsParser(&GetDocument(), supplier).ParseValue();
    // The parser took lexemes off the bottom; their places go with them.
    m_places.erase(m_places.begin(), m_places.end() - GetCount());
    return value;
}

unsigned CPdfContentCommandSupport::GetColorRGB(float* components)
{
    float rgb[3];
    for (int i = 2; i >= 0; --i)
        rgb[i] = unit(GetNumber());
    if (components != nullptr)
        std::copy(rgb, rgb + 3, components);
    return unsigned(ConvertPdfColorTo8bits(rgb[0])) | unsigned(ConvertPdfColorTo8bits(rgb[1])) << 8 |
           unsigned(ConvertPdfColorTo8bits(rgb[2])) << 16;
}

unsigned CPdfContentCommandSupport::GetColorGray(float* component)
{
    const float gray = unit(GetNumber());
    if (component != nullptr)
        *component = gray;
    return unsigned(ConvertPdfColorTo8bits(gray)) * 0x010101u;
}

void CPdfContentCommandSupport::GetMatrix(CTransformationMatrix& m)
{
    m.f = GetNumber();
    m.e = GetNumber();
    m.d = GetNumber();
    m.c = GetNumber();
    m.b = GetNumber();
    m.a = GetNumber();
}

void CPdfContentCommandSupport::GetArrayOfNumbers(Orv::CArray<float>& values)
{
    Orv::CArray<float> reversed;
    while (!IsEmpty())
    {
        const CPdfLexeme& lexeme = *Pop();
        if (!isNumber(lexeme))
            break;
        reversed.Add(numberOf(lexeme));
    }
    for (int i = reversed.GetSize() - 1; i >= 0; --i)
        values.Add(reversed[i]);
}

void CPdfContentCommandSupport::GetSCN(Orv::CString& pattern, Orv::CArray<float>& values)
{
    checkContentIntegrity(!IsEmpty());
    const CLexemePlace place = m_places.back();
    CPdfLexeme* lexeme = Pop();
    if (lexeme->GetType() == PdfLexemeName)
        pattern = lexeme->GetPdfNameAsString();
    else
        Push(lexeme, place);
    GetArrayOfNumbers(values);
}

TTextRenderingMode CPdfContentCommandSupport::GetRenderMode()
{
    const float number = GetNumber();
    const float mode = std::round(number);
    checkContentIntegrity(mode >= float(TextRenderFill) && mode <= float(TextRenderClip));
    return TTextRenderingMode(int(mode));
}

void CPdfContentCommandSupport::GetByteStream(Orv::CArray<unsigned char>& bytes)
{
    if (bytes.GetSize() != 0)
        ORV_INTERNAL_ERROR();
    if (IsEmpty())
        return;
    const CPdfLexeme& lexeme = *Pop();
    checkContentIntegrity(lexeme.GetType() == PdfLexemeByteStream);
    lexeme.GetString(bytes);
}

Orv::CString CPdfContentCommandSupport::GetStackAsString()
{
    Orv::CString text = GetTextForms();
    Empty();
    return text;
}

Orv::CString CPdfContentCommandSupport::GetTextForms() const
{
    Orv::CString text;
    for (const CPdfLexeme* lexeme : m_stack->GetLexemes())
    {
        if (lexeme->GetType() == PdfLexemeByteStream)
        {
            const CLexemeBytes bytes = static_cast<const CPdfByteStreamLexeme*>(lexeme)->GetBytes();
            text += Orv::CString(reinterpret_cast<const char*>(bytes.Data), bytes.Size);
        }
        else
            text += lexeme->GetLexemeString();
        text += ' ';
    }
    return text;
}

Orv::CString CPdfContentCommandSupport::TextAsRead(int start, int end) const
{
    return Orv::CString(reinterpret_cast<const char*>(m_data + start), end - start);
}

Orv::CString CPdfContentCommandSupport::NumbersAsRead() const
{
    Orv::CString numbers;
    if (m_data == nullptr)
        return numbers;
    int index = 0;
    for (const CPdfLexeme* lexeme : m_stack->GetLexemes())
    {
        const CLexemePlace place = m_places[size_t(index++)];
        if (!isNumber(*lexeme))
            continue;
        if (!numbers.IsEmpty())
            numbers += ' ';
        numbers.Append(reinterpret_cast<const char*>(m_data + place.Start), place.End - place.Start);
    }
    return numbers;
}

void CPdfContentCommandSupport::GetTextArray(CTextContentString& string)
{
    const auto& lexemes = m_stack->GetLexemes();
    const size_t count = lexemes.size();
    checkContentIntegrity(count >= 2 && lexemes[count - 1]->GetType() == PdfLexemeArrayEnd &&
                          lexemes[0]->GetType() == PdfLexemeArrayBegin);
    Orv::CArray<unsigned char> bytes;
    // One field per adjustment the string holds; numbers that add up into one are formatted.
    Orv::CString numbers;
    bool asRead = m_data != nullptr, inField = false;
    for (size_t i = 1; i + 1 < count; ++i)
    {
        const CPdfLexeme& element = *lexemes[i];
        if (isNumber(element))
        {
            string.AddAdditionalSpace(numberOf(element));
            asRead = asRead && !inField;
            inField = true;
            if (m_data != nullptr)
                numbers.Append(reinterpret_cast<const char*>(m_data + m_places[i].Start),
                               m_places[i].End - m_places[i].Start);
        }
        else if (element.GetType() == PdfLexemeString)
        {
            numbers += ' ';
            inField = false;
            bytes.RemoveAll();
            element.GetString(bytes);
            string.AddStringPart(bytes, true);
        }
        else
            checkContentIntegrity(false);
    }
    Empty();
    if (asRead)
        string.SetNumbersAsRead(std::move(numbers));
}

} // namespace Pagewright
