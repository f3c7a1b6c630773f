#pragma once

// What a ToUnicode CMap maps, read into its object. Used by the ToUnicode CMap object.

#include "CMapParser.h"
#include "IUnicodeCMapObject.h"

#include "Orv/Object.h"

#include <string>

namespace AdobeSupport
{
class IPostscriptNames;
}

namespace Pagewright
{

// Reads the bfchar and bfrange mappings and /WMode of a ToUnicode CMap into its object. The first
// structural fault ends the reading as a warning; what was read before stays. Entries the object cannot
// hold (codes of three or four bytes, ranges past the codes of their length, empty destinations) are
// left out, each with a warning, and the reading goes on.
class CUnicodeCMapReader : CCMapParser::ITarget
{
public:
    explicit CUnicodeCMapReader(IUnicodeCMapObject& target);
    ~CUnicodeCMapReader();
    CUnicodeCMapReader(const CUnicodeCMapReader&) = delete;
    CUnicodeCMapReader& operator=(const CUnicodeCMapReader&) = delete;

    // A failure ends the reading as a warning; only a warning the callback refuses raises, as
    // ERR_PAGEWRIGHT_INVALID_FILE.
    void Read(CPdfLexemesBufferedSupplier& lexemes);

private:
    struct CSource
    {
        unsigned int code;
        int length; // bytes
    };

    unsigned Statements() const override;
    [[noreturn]] void Failure() override;
    void BfChar(CLexemeBytes source, const CPdfLexeme& destination) override;
    void BfRange(CLexemeBytes low, CLexemeBytes high, const CPdfLexeme& destination,
                 std::span<const CLexemeBytes> elements) override;
    void UseCMap(const CPdfLexeme* name) override;
    void WritingMode(long long mode) override;

    CSource source(CLexemeBytes bytes);
    // The one character of a destination string or glyph name; 0 for none.
    wchar_t character(const CPdfLexeme& lexeme);
    long firstOfRange(const CPdfLexeme& lexeme);
    void add(unsigned int code, const std::wstring& text, bool twoBytes);
    void addRange(unsigned int low, unsigned int high, std::wstring text, bool twoBytes);

    IUnicodeCMapObject& m_target;
    Orv::CPtr<AdobeSupport::IPostscriptNames> m_names;
};

} // namespace Pagewright
