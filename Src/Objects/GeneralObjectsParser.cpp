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
    // What a parse left when the lexer threw.
    m_items.SetSize(0);
    m_keys.SetSize(0);
    m_values.SetSize(0);
    return parseValue(m_supplier.NextLexeme(), 0);
}

const CPdfKey& CGeneralObjectsParser::nameKey(const CPdfLexeme& lexeme)
{
    const auto& name = static_cast<const CPdfNameLexeme&>(lexeme);
    return m_document->GetValueCreator().GetKey(name.GetBytes().Data, name.GetTextSize());
}

CPdfValue* CGeneralObjectsParser::parseValue(CPdfLexeme* lexeme, int depth)
{
    if (lexeme == nullptr)
        return nullptr;
    CPdfValueCreator& creator = m_document->GetValueCreator();
    switch (lexeme->GetType())
    {
    case PdfLexemeName:
        return creator.CreateName(nameKey(*lexeme));
    case PdfLexemeBool:
        return creator.CreateBool(lexeme->GetAsBool());
    case PdfLexemeInteger:
        return creator.CreateInt(lexeme->GetIntegerNumber());
    case PdfLexemeFloat:
        return creator.CreateFloat(lexeme->GetFloatNumber());
    case PdfLexemeString:
    {
        const CLexemeBytes bytes = static_cast<const CPdfStringLexeme*>(lexeme)->GetBytes();
        return creator.CreateString(bytes.Data, bytes.Size);
    }
    case PdfLexemeRef:
    {
        const CPdfRefLexeme* ref = lexeme->GetAsRef();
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
CPdfSlot CGeneralObjectsParser::parseItem(CPdfLexeme* lexeme, int depth)
{
    switch (lexeme != nullptr ? lexeme->GetType() : PdfLexemeUndefined)
    {
    case PdfLexemeName:
        return CPdfSlot::Name(nameKey(*lexeme));
    case PdfLexemeInteger:
        if (!CPdfSlot::FitsInteger(lexeme->GetIntegerNumber()))
            break;
        return CPdfSlot::Integer(lexeme->GetIntegerNumber());
    case PdfLexemeFloat:
        return CPdfSlot::Real(lexeme->GetFloatNumber());
    case PdfLexemeRef:
    {
        const CPdfRefLexeme* ref = lexeme->GetAsRef();
        if (ref->GetNumber() < 0 || ref->GetGeneration() == -1)
            break;
        const long long id = m_document->GetRefTargetId(ref->GetNumber(), ref->GetGeneration());
        if (id < 0)
            break;
        return CPdfSlot::Reference(id);
    }
    default:
        break;
    }
    return CPdfSlot(parseValue(lexeme, depth));
}

// The items and entries wait on the parser's stacks until the container closes, which then takes
// exactly the room it needs. Each lexeme is taken once and then read: containers look at nothing ahead.
CPdfValue* CGeneralObjectsParser::parseArray(int depth)
{
    CPdfArray* array = m_document->GetValueCreator().CreateArray();
    const int first = m_items.GetSize();
    for (CPdfLexeme* next = m_supplier.NextLexeme(); !endsWith(next, PdfLexemeArrayEnd);
         next = m_supplier.NextLexeme())
        if (const CPdfSlot item = parseItem(next, depth); !item.IsEmpty())
            m_items.Add(item);
    array->Reserve(m_items.GetSize() - first);
    for (int i = first; i < m_items.GetSize(); ++i)
        array->AddSlot(m_items[i]);
    m_items.SetSize(first);
    return array;
}

CPdfValue* CGeneralObjectsParser::parseDictionary(int depth)
{
    CPdfValueCreator& creator = m_document->GetValueCreator();
    CPdfDictionary* dictionary = creator.CreateDictionary();
    const int first = m_keys.GetSize();
    // A lexeme read and not yet used; null: the next key is read, most often as a plain name that needs
    // no lexeme.
    CPdfLexeme* next = nullptr;
    for (;;)
    {
        // A key is taken straight from its bytes or its lexeme; anything else is read as a value and
        // dropped.
        const CPdfKey* key = nullptr;
        CLexemeBytes name;
        if (next == nullptr && m_supplier.NextPlainName(name))
            key = &creator.GetKey(name.Data, name.Size);
        else
        {
            if (next == nullptr)
                next = m_supplier.NextLexeme();
            if (endsWith(next, PdfLexemeDictEnd))
                break;
            if (next->GetType() == PdfLexemeName)
                key = &nameKey(*next);
            else
                parseValue(next, depth);
        }
        next = m_supplier.NextLexeme();
        if (endsWith(next, PdfLexemeDictEnd))
            break; // a key without a value is dropped
        if (key == nullptr)
            continue; // what should have been its value is read as the next key
        if (const CPdfSlot value = parseItem(next, depth); !value.IsEmpty())
        {
            m_keys.Add(key);
            m_values.Add(value);
        }
        next = nullptr;
    }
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
