#pragma once

// A stack of lexemes that hands them back as a lexeme supplier. The operand stack under the content parsers'
// command support.

#include "PdfLexemesSupplier.h"

#include "Orv/String.h"

#include <deque>

namespace Pagewright
{

// The operand stack of the content parsers. Read as a supplier it gives its lexemes back bottom first.
class CPdfLexemeStack : public IPdfLexemesSupplier
{
public:
    void Push(CPdfLexeme* lexeme) { m_lexemes.push_back(lexeme); }
    // Takes the top lexeme off; an empty stack is an internal error.
    CPdfLexeme* Pop();
    // Takes the bottom lexeme off, null when empty.
    CPdfLexeme* NextLexeme() override;
    bool IsEmpty() const { return m_lexemes.empty(); }
    void Empty() { m_lexemes.clear(); }
    int GetCount() const { return static_cast<int>(m_lexemes.size()); }
    // Bottom first.
    const std::deque<CPdfLexeme*>& GetLexemes() const { return m_lexemes; }
    // The text forms of all lexemes, bottom to top, each followed by one space.
    Orv::CString GetStackAsString() const;

private:
    std::deque<CPdfLexeme*> m_lexemes;
};

} // namespace Pagewright
