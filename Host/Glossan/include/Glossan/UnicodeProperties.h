#pragma once

// Unicode properties of characters (mirroring, joining, scripts). Used by the font embedding and the shaping
// service.

#include "Orv/Api.h"
#include "Orv/String.h"

#include <cstdint>

namespace Unicode
{

// The character's mirror image in right-to-left text (")" for "("), 0 when it has none.
ORV_API wchar_t GetMirroredPair(wchar_t character);

// Where a letter stands in a joined word.
enum TSymbolPosition
{
    SymbolIsolated = 0,
    SymbolInitial = 1,
    SymbolMedial = 2,
    SymbolFinal = 3,
};

// The presentation form that Arabic shaping gives the text (one letter, or lam and alef) at the
// position, 0 when the text has no such single form.
ORV_API wchar_t GetShapedForm(const Orv::CUnicodeString& text, TSymbolPosition position);

// The letters of the Basic Multilingual Plane (general category L), as a table of one bit a character.
class ORV_API CCharacterTable
{
public:
    bool Contains(wchar_t character) const noexcept
    {
        const auto c = static_cast<uint32_t>(character);
        return c <= 0xFFFF && (m_bits[c / 32] >> (c % 32) & 1u) != 0;
    }

private:
    friend const CCharacterTable& GetLetters();
    uint32_t m_bits[0x10000 / 32] = {};
};

// Built once, at the first call.
ORV_API const CCharacterTable& GetLetters();

} // namespace Unicode
