#pragma once

// The parser of PDF values from lexemes. Used by the objects, the reader and the content parser.

#include "PdfLexeme.h"
#include "PdfLexemesBufferedSupplier.h"
#include "PdfValues.h"

#include "Orv/FastArray.h"

namespace Pagewright
{

class CPdfDocument;

// Reads PDF values from lexemes into the document's value creator. Tolerant: what is not a value is
// skipped, what is not closed is closed at the end of the data. Nesting deeper than MaxNesting levels
// reads as null (with a warning) instead of exhausting the stack.
class CGeneralObjectsParser
{
public:
    static constexpr int MaxNesting = 500;

    CGeneralObjectsParser(CPdfDocument* document, CPdfLexemesBufferedSupplier& supplier);

    // The next value, or null when the next lexeme does not start one (it is consumed) or none follows.
    CPdfValue* ParseValue();

private:
    // The value the lexeme (already taken) starts, reading the rest of it.
    CPdfValue* parseValue(CPdfLexeme* lexeme, int depth);
    // An array item or dictionary value from its first lexeme: a scalar waits in its slot.
    CPdfSlot parseItem(CPdfLexeme* lexeme, int depth);
    CPdfValue* parseArray(int depth);
    CPdfValue* parseDictionary(int depth);
    CPdfValue* skipNested();
    const CPdfKey& nameKey(const CPdfLexeme& lexeme);
    // Whether the lexeme is missing or of the given kind.
    static bool endsWith(const CPdfLexeme* lexeme, TPdfLexemeType type)
    {
        return lexeme == nullptr || lexeme->GetType() == type;
    }

    CPdfDocument* m_document;
    CPdfLexemesBufferedSupplier& m_supplier;

    // The items and entries of the containers open now, innermost last.
    Orv::CFastArray<CPdfSlot, 64, Orv::RuntimeHeap> m_items;
    Orv::CFastArray<const CPdfKey*, 32, Orv::RuntimeHeap> m_keys;
    Orv::CFastArray<CPdfSlot, 32, Orv::RuntimeHeap> m_values;
};

} // namespace Pagewright
