#pragma once

// Look-ahead over the lexer's lexemes. Used by the parsers of objects and CMaps, and by the reader.

#include "PdfLexemesSupplier.h"

#include "Orv/FastArray.h"

namespace Pagewright
{

// Look-ahead over a lexeme supplier. Lexemes stay owned by the lexer that made them. Every value read
// peeks at the lexeme after it, so both calls are inline and a look-ahead of a few lexemes takes no
// block of memory.
class CPdfLexemesBufferedSupplier
{
public:
    explicit CPdfLexemesBufferedSupplier(Orv::CPtr<IPdfLexemesSupplier> supplier);
    CPdfLexemesBufferedSupplier(const CPdfLexemesBufferedSupplier&) = delete;
    CPdfLexemesBufferedSupplier& operator=(const CPdfLexemesBufferedSupplier&) = delete;

    // Takes the next lexeme (from the look-ahead first); it becomes the current one.
    CPdfLexeme* NextLexeme()
    {
        if (m_head == m_ahead.GetSize())
            return m_current = m_supplier->NextLexeme();
        m_current = m_ahead[m_head++];
        if (m_head == m_ahead.GetSize())
        {
            m_ahead.SetSize(0);
            m_head = 0;
        }
        return m_current;
    }
    // A plain name given by the supplier when nothing was read ahead (see IPdfLexemesSupplier); there
    // is then no current lexeme.
    bool NextPlainName(CLexemeBytes& bytes)
    {
        if (m_head != m_ahead.GetSize() || !m_supplier->NextPlainName(bytes))
            return false;
        m_current = nullptr;
        return true;
    }
    // 0: the current lexeme; n >= 1: the lexeme the n-th next NextLexeme will return. Consumes nothing.
    CPdfLexeme* GetFutureLexeme(int n)
    {
        if (n <= 0)
            return m_current;
        while (m_ahead.GetSize() - m_head < n)
            m_ahead.Add(m_supplier->NextLexeme());
        return m_ahead[m_head + n - 1];
    }

private:
    Orv::CPtr<IPdfLexemesSupplier> m_supplier;
    CPdfLexeme* m_current = nullptr;
    // The lexemes read ahead are those from m_head on.
    Orv::CFastArray<CPdfLexeme*, 4> m_ahead;
    int m_head = 0;
};

} // namespace Pagewright
