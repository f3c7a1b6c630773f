#include "GeneralObjectsParser.h"

#include "InvalidFileReport.h"
#include "PdfDocument.h"
#include "PdfValueCreator.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

CGeneralObjectsParser::CGeneralObjectsParser(CPdfDocument* document, CPdfLexemesBufferedSupplier& supplier)
    : m_document(document), m_supplier(supplier)
{
    if (m_document == nullptr)
        ORV_INTERNAL_ERROR();
}

CPdfValue* CGeneralObjectsParser::ParseValue()
{
    return parseValue(0);
}

bool CGeneralObjectsParser::endsWith(TPdfLexemeType type)
{
    const CPdfLexeme* next = m_supplier.GetFutureLexeme(1);
    return next == nullptr || next->GetType() == type;
}

CPdfValue* CGeneralObjectsParser::parseValue(int depth)
{
    m_current = m_supplier.NextLexeme();
    if (m_current == nullptr)
        return nullptr;
    CPdfValueCreator& creator = m_document->GetValueCreator();
    switch (m_current->GetType())
    {
    case PdfLexemeName:
        return creator.CreateName(m_current->GetPdfNameAsString());
    case PdfLexemeBool:
        return creator.CreateBool(m_current->GetAsBool());
    case PdfLexemeInteger:
        return creator.CreateInt(m_current->GetIntegerNumber());
    case PdfLexemeFloat:
        return creator.CreateFloat(m_current->GetFloatNumber());
    case PdfLexemeString:
    {
        const CLexemeBytes bytes = static_cast<const CPdfStringLexeme*>(m_current)->GetBytes();
        return creator.CreateString(bytes.Data, bytes.Size);
    }
    case PdfLexemeRef:
    {
        const CPdfRefLexeme* ref = m_current->GetAsRef();
        if (ref->GetNumber() >= 0 && ref->GetGeneration() != -1)
            return creator.CreateRef(ref->GetNumber(), ref->GetGeneration(), *m_document);
        return creator.CreateNull();
    }
    case PdfLexemeArrayBegin:
        return depth < MaxNesting ? parseArray(depth + 1) : skipNested();
    case PdfLexemeDictBegin:
        return depth < MaxNesting ? parseDictionary(depth + 1) : skipNested();
    default:
        return nullptr;
    }
}

CPdfValue* CGeneralObjectsParser::parseArray(int depth)
{
    CPdfArray* array = m_document->GetValueCreator().CreateArray();
    while (!endsWith(PdfLexemeArrayEnd))
    {
        if (CPdfValue* item = parseValue(depth))
            array->Add(item);
    }
    m_supplier.NextLexeme();
    return array;
}

CPdfValue* CGeneralObjectsParser::parseDictionary(int depth)
{
    CPdfDictionary* dictionary = m_document->GetValueCreator().CreateDictionary();
    while (!endsWith(PdfLexemeDictEnd))
    {
        CPdfValue* key = parseValue(depth);
        if (endsWith(PdfLexemeDictEnd))
            break; // a key without a value is dropped
        if (key == nullptr || key->GetValueType() != pdfName)
            continue; // what should have been its value is read as the next key
        if (CPdfValue* value = parseValue(depth))
            dictionary->SetValue(key->AsName()->GetName(), value);
    }
    m_supplier.NextLexeme();
    return dictionary;
}

// The current lexeme opens a container nested too deeply: its whole text is passed over, without
// recursion, and reads as null.
CPdfValue* CGeneralObjectsParser::skipNested()
{
    WarnInvalidFile();
    long long open = 1;
    while (open > 0)
    {
        const CPdfLexeme* lexeme = m_supplier.NextLexeme();
        if (lexeme == nullptr)
            break;
        switch (lexeme->GetType())
        {
        case PdfLexemeArrayBegin:
        case PdfLexemeDictBegin:
            ++open;
            break;
        case PdfLexemeArrayEnd:
        case PdfLexemeDictEnd:
            --open;
            break;
        default:
            break;
        }
    }
    return nullptr;
}

} // namespace Pagewright
