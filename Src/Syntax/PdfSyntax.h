#pragma once

// The character classes of PDF syntax. Used by the lexer, the parsers, the filters and the reader.

#include <array>
#include <cstdint>

namespace Pagewright::PdfSyntax
{

// Character classes of PDF syntax, one entry per byte value.
enum TCharClass : std::uint8_t
{
    Regular = 0,
    WhiteSpace = 1,
    Delimiter = 2,
};

constexpr std::array<std::uint8_t, 256> MakeCharClasses()
{
    std::array<std::uint8_t, 256> table{};
    for (unsigned char c : {0, 9, 10, 12, 13, 32})
        table[c] = WhiteSpace;
    for (unsigned char c : {'%', '(', ')', '/', '<', '>', '[', ']', '{', '}'})
        table[c] = Delimiter;
    return table;
}

inline constexpr std::array<std::uint8_t, 256> CharClasses = MakeCharClasses();

inline bool IsWhiteSpace(unsigned char c)
{
    return CharClasses[c] == WhiteSpace;
}
inline bool IsDelimiter(unsigned char c)
{
    return CharClasses[c] == Delimiter;
}
inline bool IsRegular(unsigned char c)
{
    return CharClasses[c] == Regular;
}
inline bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}
// The characters of integers: sign, digits and the exponent letter.
inline bool IsIntegerChar(unsigned char c)
{
    return IsDigit(c) || c == '+' || c == '-' || c == 'E' || c == 'e';
}
inline bool IsRealChar(unsigned char c)
{
    return IsIntegerChar(c) || c == '.';
}
// The value of a hexadecimal digit, or -1.
inline int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace Pagewright::PdfSyntax
