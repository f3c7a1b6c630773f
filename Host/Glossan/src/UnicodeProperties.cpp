#include "Glossan/UnicodeProperties.h"

#include "IcuFunctions.h"

#include "Orv/Exceptions.h"

#include <unicode/uchar.h>
#include <unicode/ushape.h>

namespace Unicode
{

namespace
{

// ICU's character properties and Arabic shaping, loaded at their first use.
struct CProperties
{
    decltype(&u_charMirror) Mirror;
    decltype(&u_isalpha) IsLetter;
    decltype(&u_shapeArabic) ShapeArabic;
};

const CProperties& properties()
{
    static const CProperties functions = []
    {
        return CProperties{GLOSSAN_ICU("uc", u_charMirror), GLOSSAN_ICU("uc", u_isalpha),
                           GLOSSAN_ICU("uc", u_shapeArabic)};
    }();
    return functions;
}

constexpr UChar tatweel = 0x0640;

// Only the letters of the Arabic blocks and their presentation forms have positional forms: others are
// left out before the shaper is called for each glyph placed.
bool mayBeShaped(uint32_t c)
{
    return (c >= 0x0600 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFEFF);
}

} // namespace

wchar_t GetMirroredPair(wchar_t character)
{
    const auto c = static_cast<uint32_t>(character);
    if (c > 0x10FFFF)
        return 0;
    const UChar32 mirrored = properties().Mirror(UChar32(c));
    return mirrored == UChar32(c) ? 0 : wchar_t(mirrored);
}

wchar_t GetShapedForm(const Orv::CUnicodeString& text, TSymbolPosition position)
{
    if (text.IsEmpty() || text.GetLength() > 2)
        return 0;
    // The letters between joining tatweels take the form of the position.
    UChar source[4];
    int length = 0;
    const bool joinedBefore = position == SymbolMedial || position == SymbolFinal;
    const bool joinedAfter = position == SymbolMedial || position == SymbolInitial;
    if (joinedBefore)
        source[length++] = tatweel;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const auto c = static_cast<uint32_t>(text[i]);
        if (c > 0xFFFF)
            return 0;
        source[length++] = UChar(c);
    }
    if (!mayBeShaped(uint32_t(text[0])) && (text.GetLength() == 1 || !mayBeShaped(uint32_t(text[1]))))
        return 0;
    if (joinedAfter)
        source[length++] = tatweel;

    UChar shaped[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t count = properties().ShapeArabic(
        source, length, shaped, 8,
        U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_GROW_SHRINK | U_SHAPE_TEXT_DIRECTION_LOGICAL, &status);
    if (U_FAILURE(status))
        return 0;
    // What remains between the tatweels must be one character other than the text itself.
    const int first = joinedBefore ? 1 : 0;
    const int last = count - (joinedAfter ? 1 : 0);
    if (last - first != 1)
        return 0;
    const wchar_t form = wchar_t(shaped[first]);
    return text.GetLength() == 1 && form == text[0] ? 0 : form;
}

const CCharacterTable& GetLetters()
{
    static const CCharacterTable* table = []
    {
        auto* t = new CCharacterTable;
        const auto isLetter = properties().IsLetter;
        for (uint32_t c = 0; c <= 0xFFFF; ++c)
            if (isLetter(UChar32(c)))
                t->m_bits[c / 32] |= 1u << (c % 32);
        return t;
    }();
    return *table;
}

} // namespace Unicode
