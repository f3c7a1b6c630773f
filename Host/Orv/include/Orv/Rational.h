#pragma once

// The object library's fractions of 32-bit integers.

#include "Orv/Api.h"
#include "Orv/Messages.h"

#include <cstdint>

namespace Orv
{

// A zero denominator, and a numerator a fraction of 32-bit integers cannot hold.
ORV_API extern const CError ERR_DIVIDE_ZERO;
ORV_API extern const CError ERR_RATIONAL_OVERFLOW;

// A fraction of 32-bit integers with a positive denominator.
class ORV_API rational
{
public:
    constexpr rational() noexcept = default;
    // A zero denominator raises ERR_DIVIDE_ZERO; a negative one flips both signs, and a numerator that
    // then does not fit raises ERR_RATIONAL_OVERFLOW.
    rational(long long numerator, long long denominator);

    constexpr int numerator() const noexcept { return m_numerator; }
    constexpr int denominator() const noexcept { return m_denominator; }
    double ToDouble() const noexcept { return double(m_numerator) / double(m_denominator); }
    // value × this, rounded to the nearest integer with halves upward, in 64 bits.
    long long Scale(long long value) const noexcept;

    // Divides both terms of n / d by their greatest common divisor and, where they still do not fit
    // into 32 bits, shifts both right until they do (the nearest fraction of that size).
    static void reduce(long long& n, long long& d);

private:
    int m_numerator = 0;
    int m_denominator = 1;
};

// n / d rounded to the nearest integer with halves upward: floor((n + d / 2) / d) for d > 0, where d / 2
// is an integer division. A zero d raises ERR_DIVIDE_ZERO.
ORV_API long long RoundDivide(long long n, long long d);

} // namespace Orv
