/*
 * Computes embedding levels and visual order through ICU. GetLevels turns the text into UTF-16,
 * runs the paragraph algorithm and maps the unit levels back to one level per character;
 * GetVisualOrder turns such levels into a permutation. Neither keeps state between calls.
 */
#include "BidiOrderHelper.h"

#include "Orv/Exceptions.h"

#include <unicode/ubidi.h>
#include <unicode/utf16.h>

#include <memory>
#include <vector>

namespace TextLayout
{

namespace
{

[[noreturn]] void fail(UErrorCode status)
{
    if (status == U_MEMORY_ALLOCATION_ERROR)
        Orv::ThrowMemoryException();
    ORV_INTERNAL_ERROR();
}

} // namespace

void CBidiOrderHelper::GetLevels(const Orv::CUnicodeString& text, bool rightToLeft,
                                 Orv::CArray<unsigned char>& levels)
{
    // Sized first, so empty text also empties an array that held earlier levels.
    levels.SetSize(text.GetLength());
    if (text.IsEmpty())
        return;
    // ICU works on UTF-16: a character above U+FFFF takes two units, both of its level.
    std::vector<UChar> units;
    // The index of each character's first UTF-16 unit: for A, U+1F600, B it holds 0, 1, 3.
    std::vector<int> unitOfCharacter;
    units.reserve(size_t(text.GetLength()));
    unitOfCharacter.reserve(size_t(text.GetLength()));
    for (int i = 0; i < text.GetLength(); ++i)
    {
        unitOfCharacter.push_back(int(units.size()));
        const auto c = static_cast<uint32_t>(text[i]);
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            units.push_back(U16_LEAD(c));
            units.push_back(U16_TRAIL(c));
        }
        else
            units.push_back(c <= 0xFFFF ? UChar(c) : UChar(0xFFFD));
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_openSized(int32_t(units.size()), 0, &status),
                                                        ubidi_close);
    if (U_FAILURE(status))
        fail(status);
    // The paragraph level is fixed at 0 or 1 here, not derived from the first strong character.
    ubidi_setPara(bidi.get(), units.data(), int32_t(units.size()), rightToLeft ? 1 : 0, nullptr, &status);
    if (U_FAILURE(status))
        fail(status);
    // The array belongs to bidi and must be read before bidi is closed.
    const UBiDiLevel* unitLevels = ubidi_getLevels(bidi.get(), &status);
    if (U_FAILURE(status))
        fail(status);
    for (int i = 0; i < text.GetLength(); ++i)
        levels[i] = unitLevels[unitOfCharacter[size_t(i)]];
}

void CBidiOrderHelper::GetVisualOrder(const Orv::CArray<unsigned char>& levels, Orv::CArray<int>& order)
{
    order.SetSize(levels.GetSize());
    if (levels.IsEmpty())
        return;
    // Levels above ICU's deepest one are taken as that one, so that every input gives a permutation.
    std::vector<UBiDiLevel> clamped(levels.begin(), levels.end());
    for (UBiDiLevel& level : clamped)
        level = std::min<UBiDiLevel>(level, UBIDI_MAX_EXPLICIT_LEVEL + 1);
    // Each visual position receives the logical index shown there: levels 0, 1, 1, 0 give the
    // order 0, 2, 1, 3.
    ubidi_reorderVisual(clamped.data(), int32_t(clamped.size()), order.GetData());
}

} // namespace TextLayout
