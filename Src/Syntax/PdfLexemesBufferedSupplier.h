#pragma once

#include "PdfLexemesSupplier.h"

#include <deque>

namespace Pagewright
{

// Look-ahead over a lexeme supplier. Lexemes stay owned by the lexer that made them.
class CPdfLexemesBufferedSupplier
{
public:
    explicit CPdfLexemesBufferedSupplier(Orv::CPtr<IPdfLexemesSupplier> supplier);
    CPdfLexemesBufferedSupplier(const CPdfLexemesBufferedSupplier&) = delete;
    CPdfLexemesBufferedSupplier& operator=(const CPdfLexemesBufferedSupplier&) = delete;
    virtual ~CPdfLexemesBufferedSupplier() = default;

    // Takes the next lexeme (from the look-ahead first); it becomes the current one.
    virtual CPdfLexeme* NextLexeme();
    // 0: the current lexeme; n >= 1: the lexeme the n-th next NextLexeme will return. Consumes nothing.
    virtual CPdfLexeme* GetFutureLexeme(int n);

private:
    Orv::CPtr<IPdfLexemesSupplier> m_supplier;
    CPdfLexeme* m_current = nullptr;
    std::deque<CPdfLexeme*> m_ahead;
};

} // namespace Pagewright
