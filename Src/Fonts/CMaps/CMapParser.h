#pragma once

// The parser of ToUnicode CMaps. Used by the ToUnicode CMap object.

#include "IUnicodeCMapObject.h"

#include "Orv/Object.h"

namespace AdobeSupport
{
class IPostscriptNames;
}

namespace Pagewright
{

class CPdfLexeme;
class CPdfLexemesBufferedSupplier;

// Reads the bfchar and bfrange mappings and /WMode of a ToUnicode CMap into its object. The first
// structural fault ends the parse as a warning; what was read before stays. Entries the object cannot
// hold (codes of three or four bytes, ranges past the codes of their length, empty destinations) are
// left out, each with a warning, and the parse goes on.
class CCMapParser
{
public:
    CCMapParser(CPdfLexemesBufferedSupplier& lexemes, Orv::CPtr<IUnicodeCMapObject> target);
    ~CCMapParser();
    CCMapParser(const CCMapParser&) = delete;
    CCMapParser& operator=(const CCMapParser&) = delete;

    void Parse();

private:
    struct CSource
    {
        unsigned int code;
        int length; // bytes
    };

    CPdfLexeme& next();
    void parseNext();
    void bfChar();
    void bfRange();
    CSource source(const CPdfLexeme& lexeme);
    // The one character of a destination string or glyph name; 0 for none.
    wchar_t character(const CPdfLexeme& lexeme);
    long firstOfRange(const CPdfLexeme& lexeme);
    void add(unsigned int code, const std::wstring& text, bool twoBytes);
    void addRange(unsigned int low, unsigned int high, std::wstring text, bool twoBytes);

    CPdfLexemesBufferedSupplier& m_lexemes;
    Orv::CPtr<IUnicodeCMapObject> m_target;
    Orv::CPtr<AdobeSupport::IPostscriptNames> m_names;
};

} // namespace Pagewright
