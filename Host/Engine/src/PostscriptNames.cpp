#include "PostscriptNames.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace AdobeSupport
{

namespace
{

struct CGlyphName
{
    const char* name;
    std::uint32_t character;
};

#include "GlyphList.inc"

bool isUpperHex(std::string_view digits)
{
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// A Unicode scalar value: not a surrogate, at most U+10FFFF.
bool isScalar(std::uint32_t value)
{
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

// uniXXXX (exactly one character's four digits) and uXXXX to uXXXXXX, upper-case hexadecimal.
std::uint32_t characterOfForm(std::string_view name)
{
    std::string_view digits;
    if (name.size() == 7 && name.starts_with("uni"))
        digits = name.substr(3);
    else if (name.size() >= 5 && name.size() <= 7 && name[0] == 'u')
        digits = name.substr(1);
    if (digits.empty() || !isUpperHex(digits))
        return 0;
    const std::uint32_t value = std::uint32_t(std::stoul(std::string(digits), nullptr, 16));
    return isScalar(value) ? value : 0;
}

std::uint32_t characterOf(std::string_view name)
{
    // A suffix after the first period (".sc", ".alt") names a variant of the same character.
    name = name.substr(0, name.find('.'));
    if (name.empty())
        return 0;
    const auto found =
        std::lower_bound(std::begin(GlyphsByName), std::end(GlyphsByName), name,
                         [](const CGlyphName& row, std::string_view key) { return row.name < key; });
    if (found != std::end(GlyphsByName) && found->name == name)
        return found->character;
    return characterOfForm(name);
}

} // namespace

wchar_t CPostscriptNames::GetUnicode(const Orv::CString& name) const
{
    return wchar_t(characterOf(name.GetView()));
}

Orv::CString CPostscriptNames::GetName(wchar_t character) const
{
    const std::uint32_t value = std::uint32_t(character);
    if (value == 0 || !isScalar(value))
        return Orv::CString();
    const auto found =
        std::lower_bound(std::begin(GlyphsByCharacter), std::end(GlyphsByCharacter), value,
                         [](const CGlyphName& row, std::uint32_t key) { return row.character < key; });
    if (found != std::end(GlyphsByCharacter) && found->character == value)
        return Orv::CString(found->name);
    char text[16];
    std::snprintf(text, sizeof text, value <= 0xFFFF ? "uni%04X" : "u%06X", unsigned(value));
    return Orv::CString(text);
}

std::uint32_t CPostscriptNames::NameToUnicode(const Orv::CString& name) const
{
    std::string_view text = name.GetView();
    if (text.starts_with('/'))
        text.remove_prefix(1);
    return characterOf(text);
}

} // namespace AdobeSupport
