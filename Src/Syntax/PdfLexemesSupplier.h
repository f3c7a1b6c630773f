#pragma once

#include "Orv/Object.h"

namespace Pagewright
{

class CPdfLexeme;

// Anything that hands out lexemes one at a time.
class IPdfLexemesSupplier : public virtual Orv::IObject
{
public:
    // The next lexeme, null when none follows.
    virtual CPdfLexeme* NextLexeme() = 0;
};

} // namespace Pagewright
