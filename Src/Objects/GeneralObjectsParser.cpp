#include "GeneralObjectsParser.h"

#include "InvalidFileReport.h"
#include "PdfDocument.h"
#include "PdfValueCreator.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"

#include <cstring>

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
    // What a parse left when the lexer threw.
    m_items.SetSize(0);
    m_keys.SetSize(0);
    m_values.SetSize(0);
    return parseValue(0);
}

const CPdfKey& CGeneralObjectsParser::nameKey(const CPdfLexeme& lexeme)
{
    // The bytes up to a decoded #00, as the name's text has always been taken.
    const CLexemeBytes bytes = static_cast<const CPdfNameLexeme&>(lexeme).GetBytes();
    const void* zero = std::memchr(bytes.Data, 0, size_t(bytes.Size));
    const int size = zero != nullptr ? int(static_cast<const unsigned char*>(zero) - bytes.Data) : bytes.Size;
    return m_document->GetValueCreator().GetKey(bytes.Data, size);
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
        return creator.CreateName(nameKey(*m_current));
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

// A scalar waits in its container's slot until the item is read (CPdfSlot): a document read whole is
// mostly names, numbers and references.
CPdfSlot CGeneralObjectsParser::parseItem(int depth)
{
    const CPdfLexeme* next = m_supplier.GetFutureLexeme(1);
    switch (next != nullptr ? next->GetType() : PdfLexemeUndefined)
    {
    case PdfLexemeName:
        m_current = m_supplier.NextLexeme();
        return CPdfSlot::Name(nameKey(*m_current));
    case PdfLexemeInteger:
        if (!CPdfSlot::FitsInteger(next->GetIntegerNumber()))
            break;
        m_current = m_supplier.NextLexeme();
        return CPdfSlot::Integer(m_current->GetIntegerNumber());
    case PdfLexemeFloat:
        m_current = m_supplier.NextLexeme();
        return CPdfSlot::Real(m_current->GetFloatNumber());
    case PdfLexemeRef:
    {
        const CPdfRefLexeme* ref = next->GetAsRef();
        if (ref->GetNumber() < 0 || ref->GetGeneration() == -1)
            break;
        const long long id = m_document->GetRefTargetId(ref->GetNumber(), ref->GetGeneration());
        if (id < 0)
            break;
        m_current = m_supplier.NextLexeme();
        return CPdfSlot::Reference(id);
    }
    default:
        break;
    }
    return CPdfSlot(parseValue(depth));
}

// The items and entries wait on the parser's stacks until the container closes, which then takes
// exactly the room it needs.
CPdfValue* CGeneralObjectsParser::parseArray(int depth)
{
    CPdfArray* array = m_document->GetValueCreator().CreateArray();
    const int first = m_items.GetSize();
    while (!endsWith(PdfLexemeArrayEnd))
        if (const CPdfSlot item = parseItem(depth); !item.IsEmpty())
            m_items.Add(item);
    m_supplier.NextLexeme();
    array->Reserve(m_items.GetSize() - first);
    for (int i = first; i < m_items.GetSize(); ++i)
        array->AddSlot(m_items[i]);
    m_items.SetSize(first);
    return array;
}

CPdfValue* CGeneralObjectsParser::parseDictionary(int depth)
{
    CPdfDictionary* dictionary = m_document->GetValueCreator().CreateDictionary();
    const int first = m_keys.GetSize();
    while (!endsWith(PdfLexemeDictEnd))
    {
        // A key is taken straight from its lexeme; anything else is read as a value and dropped.
        const CPdfKey* key = nullptr;
        if (m_supplier.GetFutureLexeme(1)->GetType() == PdfLexemeName)
        {
            m_current = m_supplier.NextLexeme();
            key = &nameKey(*m_current);
        }
        else
            parseValue(depth);
        if (endsWith(PdfLexemeDictEnd))
            break; // a key without a value is dropped
        if (key == nullptr)
            continue; // what should have been its value is read as the next key
        if (const CPdfSlot value = parseItem(depth); !value.IsEmpty())
        {
            m_keys.Add(key);
            m_values.Add(value);
        }
    }
    m_supplier.NextLexeme();
    dictionary->Assign(m_keys.GetData() + first, m_values.GetData() + first, m_keys.GetSize() - first);
    m_keys.SetSize(first);
    m_values.SetSize(first);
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
