/*
 * Serves one deque from both ends: Pop takes the newest lexeme, NextLexeme the oldest, so operands
 * can be replayed in the order they were pushed. Removing a lexeme never frees it.
 */
#include "PdfLexemeStack.h"

#include "PdfLexeme.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

CPdfLexeme* CPdfLexemeStack::Pop()
{
    if (m_lexemes.empty())
        ORV_INTERNAL_ERROR();
    CPdfLexeme* top = m_lexemes.back();
    m_lexemes.pop_back();
    return top;
}

CPdfLexeme* CPdfLexemeStack::NextLexeme()
{
    if (m_lexemes.empty())
        return nullptr;
    CPdfLexeme* bottom = m_lexemes.front();
    m_lexemes.pop_front();
    return bottom;
}

Orv::CString CPdfLexemeStack::GetStackAsString() const
{
    Orv::CString text;
    for (const CPdfLexeme* lexeme : m_lexemes)
    {
        // Push accepts null, but a null has no text form.
        if (lexeme == nullptr)
            ORV_INTERNAL_ERROR();
        text += lexeme->GetLexemeString();
        text += " ";
    }
    return text;
}

} // namespace Pagewright
