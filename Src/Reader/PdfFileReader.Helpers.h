#pragma once

// What the file reader's units share: the checks of the lexemes and values they read, and the text of a
// place for their reports. Used by PdfFileReader.*.cpp only.

#include "DamagePlace.h"
#include "PdfLexeme.h"
#include "PdfNames.h"
#include "PdfValues.h"

namespace Pagewright
{

class CPdfObject;

inline Orv::CUnicodeString offsetPlace(long long absolute)
{
    return CDamagePlace::Describe(-1, 0, absolute);
}

inline bool isKeyword(const CPdfLexeme* lexeme, PdfNames::TPdfCommandToken command)
{
    return lexeme != nullptr && lexeme->GetType() == PdfLexemeCommand && lexeme->GetCommand() == command;
}

inline bool isInteger(const CPdfLexeme* lexeme)
{
    return lexeme != nullptr && lexeme->GetType() == PdfLexemeInteger;
}

inline const CPdfInt* asInteger(const CPdfValue* value)
{
    return value != nullptr && value->GetValueType() == pdfInt ? value->AsInt() : nullptr;
}

inline const CPdfDictionary* asDictionary(const CPdfValue* value)
{
    return value != nullptr && value->GetValueType() == pdfDict ? value->AsDict() : nullptr;
}

inline bool isName(const CPdfValue* value, const Orv::CString& name)
{
    return value != nullptr && value->GetValueType() == pdfName && value->AsName()->GetName() == name;
}

// The first occurrence of the pattern at or after from, or -1.
long long findBytes(const unsigned char* data, long long size, const char* pattern, long long from = 0);
// An integer the file must give; anything else makes it invalid.
long long requiredInteger(const CPdfValue* value);
// Whether the object loads and its body is a dictionary; an information dictionary too damaged to load
// is left out rather than failing the whole file.
bool isDictionaryObject(CPdfObject& object);

} // namespace Pagewright
