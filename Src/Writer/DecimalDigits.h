#pragma once

// Decimal digits of integers made in place, two a step: the numbers of object headers, references and
// cross-reference rows. Used by the syntax emitter.

#include <cstddef>
#include <cstring>

namespace Pagewright::DecimalDigits
{

// Two decimal digits for each value below 100.
inline constexpr char Pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The value's decimal digits ending just before end, two a step; answers where they start.
inline char* Before(char* end, unsigned value)
{
    for (; value >= 100; value /= 100)
    {
        const unsigned pair = value % 100 * 2;
        *--end = Pairs[pair + 1];
        *--end = Pairs[pair];
    }
    if (value >= 10)
    {
        *--end = Pairs[value * 2 + 1];
        *--end = Pairs[value * 2];
    }
    else
        *--end = static_cast<char>('0' + value);
    return end;
}

// The number of decimal digits of the value.
inline int Length(unsigned value)
{
    int length = 1;
    for (; value >= 10000; value /= 10000)
        length += 4;
    return length + (value >= 10) + (value >= 100) + (value >= 1000);
}

// "number generation keyword", as in an object header or a reference, both numbers at least 0; answers
// its length (at most NumbersCapacity). Nearly every generation is 0.
inline constexpr int NumbersCapacity = 28;
template <size_t KeywordSize>
int FormatNumbers(char* out, int number, int generation, const char (&keyword)[KeywordSize])
{
    static_assert(KeywordSize <= 4);
    char* at = out + Length(static_cast<unsigned>(number));
    Before(at, static_cast<unsigned>(number));
    *at++ = ' ';
    if (generation == 0)
        *at++ = '0';
    else
    {
        at += Length(static_cast<unsigned>(generation));
        Before(at, static_cast<unsigned>(generation));
    }
    *at++ = ' ';
    // The terminating zero goes too, overwritten or beyond the length.
    std::memcpy(at, keyword, KeywordSize);
    return static_cast<int>(at - out) + static_cast<int>(KeywordSize) - 1;
}

// The value, below 100000, as exactly five decimal digits, zeros before.
inline void PutFive(char* out, unsigned value)
{
    const unsigned high = value / 1000, low = value % 1000, middle = low / 10;
    out[0] = Pairs[high * 2];
    out[1] = Pairs[high * 2 + 1];
    out[2] = Pairs[middle * 2];
    out[3] = Pairs[middle * 2 + 1];
    out[4] = static_cast<char>('0' + low % 10);
}

} // namespace Pagewright::DecimalDigits
