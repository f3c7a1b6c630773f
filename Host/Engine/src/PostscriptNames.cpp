#include "PostscriptNames.h"

#include <algorithm>
#include <array>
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

// The tables as the module keeps them: the names one after another in one block of text and each row the
// place of its name there. Rows of pointers would need a relocation each at load, which made 126 KB of
// tables dirty in every process; these lie in read-only data, paged in only where a lookup reads.
struct CPackedName
{
    std::uint32_t character;
    std::uint32_t offset : 24;
    std::uint32_t length : 8;
};

template <std::size_t Rows, std::size_t Size>
struct CPackedNames
{
    std::array<char, Size> text{};
    std::array<CPackedName, Rows> rows{};

    std::string_view NameOf(const CPackedName& row) const
    {
        return std::string_view(text.data() + row.offset, row.length);
    }
};

template <std::size_t Rows>
constexpr std::size_t textSize(const CGlyphName (&names)[Rows])
{
    std::size_t size = 0;
    for (const CGlyphName& row : names)
        size += std::string_view(row.name).size();
    return size;
}

template <std::size_t Size, std::size_t Rows>
constexpr CPackedNames<Rows, Size> pack(const CGlyphName (&names)[Rows])
{
    CPackedNames<Rows, Size> packed;
    std::size_t at = 0;
    for (std::size_t i = 0; i < Rows; ++i)
    {
        const std::string_view name(names[i].name);
        packed.rows[i] = CPackedName{names[i].character, std::uint32_t(at), std::uint32_t(name.size())};
        for (char c : name)
            packed.text[at++] = c;
    }
    return packed;
}

// Every name's place fits its row.
template <std::size_t Rows>
constexpr bool fitsRows(const CGlyphName (&names)[Rows])
{
    return textSize(names) < (1u << 24) &&
           std::all_of(std::begin(names), std::end(names),
                       [](const CGlyphName& row) { return std::string_view(row.name).size() < 256; });
}
static_assert(fitsRows(GlyphsByName) && fitsRows(GlyphsByCharacter));

constexpr auto NamesSortedByName = pack<textSize(GlyphsByName)>(GlyphsByName);
constexpr auto NamesSortedByCharacter = pack<textSize(GlyphsByCharacter)>(GlyphsByCharacter);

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
    const auto& rows = NamesSortedByName.rows;
    const auto found = std::lower_bound(rows.begin(), rows.end(), name,
                                        [](const CPackedName& row, std::string_view key)
                                        { return NamesSortedByName.NameOf(row) < key; });
    if (found != rows.end() && NamesSortedByName.NameOf(*found) == name)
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
    const auto& rows = NamesSortedByCharacter.rows;
    const auto found =
        std::lower_bound(rows.begin(), rows.end(), value,
                         [](const CPackedName& row, std::uint32_t key) { return row.character < key; });
    if (found != rows.end() && found->character == value)
        return Orv::CString(NamesSortedByCharacter.NameOf(*found));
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
