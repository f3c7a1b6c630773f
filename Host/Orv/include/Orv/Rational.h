#pragma once

#include "Orv/Api.h"
#include "Orv/Messages.h"

namespace Orv
{

// A division by zero, and a fraction whose parts do not fit in 32 bits once reduced.
ORV_API extern const CError ERR_DIVIDE_ZERO;
ORV_API extern const CError ERR_RATIONAL_OVERFLOW;

// A fraction of two 32-bit integers; the denominator is positive.
class ORV_API rational
{
public:
    constexpr rational() noexcept = default;
    // A zero denominator raises ERR_DIVIDE_ZERO; parts that do not fit in 32 bits once reduced raise
    // ERR_RATIONAL_OVERFLOW. The sign moves to the numerator.
    rational(long long numerator, long long denominator);

    int numerator() const noexcept { return m_numerator; }
    int denominator() const noexcept { return m_denominator; }

    // value × this, rounded to the nearest integer with halves upward, in 64 bits.
    long long Scale(long long value) const noexcept;

    // Divides both parts by their greatest common divisor.
    static void reduce(long long& numerator, long long& denominator) noexcept;

private:
    int m_numerator = 0;
    int m_denominator = 1;
};

// n / d rounded to the nearest integer with halves upward: floor((n + d / 2) / d) for d > 0, where d / 2
// is an integer division. A zero d raises ERR_DIVIDE_ZERO.
ORV_API long long RoundDivide(long long n, long long d);

} // namespace Orv
