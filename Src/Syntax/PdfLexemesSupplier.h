#pragma once

// The interface of anything that hands out lexemes one at a time. Implemented by the lexer and the lexeme
// stack.

#include "Orv/Object.h"

namespace Pagewright
{

class CPdfLexeme;
struct CLexemeBytes;

// Anything that hands out lexemes one at a time.
class IPdfLexemesSupplier : public virtual Orv::IObject
{
public:
    // The next lexeme, null when none follows.
    virtual CPdfLexeme* NextLexeme() = 0;
    // When the next lexeme is a name without # escapes that the supplier can give without making it,
    // consumes it and gives its bytes, valid until the supplier is next called; false else, the lexeme
    // then to be read by NextLexeme.
    virtual bool NextPlainName(CLexemeBytes& /*bytes*/) { return false; }
};

} // namespace Pagewright
