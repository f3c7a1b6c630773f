/*
 * Builds fractions with 32-bit parts and a positive denominator, and divides with rounding to the
 * nearest integer.
 */
#include "Orv/Rational.h"

#include "Orv/Exceptions.h"

#include <numeric>

namespace Orv
{

const CError ERR_DIVIDE_ZERO("ERR_DIVIDE_ZERO");
const CError ERR_RATIONAL_OVERFLOW("ERR_RATIONAL_OVERFLOW");

namespace
{

bool fits(long long v)
{
    return v >= INT32_MIN && v <= INT32_MAX;
}

} // namespace

rational::rational(long long numerator, long long denominator)
{
    if (denominator == 0)
        GenerateCheck(ERR_DIVIDE_ZERO);
    if (denominator < 0)
    {
        // The lowest 64-bit value has no positive counterpart, so it cannot be negated.
        if (numerator == INT64_MIN || denominator == INT64_MIN)
            GenerateCheck(ERR_RATIONAL_OVERFLOW);
        numerator = -numerator;
        denominator = -denominator;
    }
    if (!fits(numerator) || !fits(denominator))
        GenerateCheck(ERR_RATIONAL_OVERFLOW);
    m_numerator = static_cast<int>(numerator);
    m_denominator = static_cast<int>(denominator);
}

void rational::reduce(long long& n, long long& d)
{
    if (d == 0)
        return;
    const long long g = std::gcd(n, d);
    if (g > 1)
    {
        n /= g;
        d /= g;
    }
    // Halving both parts keeps the ratio only roughly: 3000000001/2 becomes 1500000000/1.
    while (!fits(n) || !fits(d))
    {
        n /= 2;
        d /= 2;
    }
}

namespace
{

long long floorDivide(long long n, long long d) noexcept
{
    // Division truncates toward zero, so -7 / 2 gives -3 and is lowered to -4.
    const long long q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

} // namespace

long long rational::Scale(long long value) const noexcept
{
    return floorDivide(value * m_numerator + m_denominator / 2, m_denominator);
}

long long RoundDivide(long long n, long long d)
{
    if (d == 0)
        GenerateCheck(ERR_DIVIDE_ZERO);
    if (d < 0)
    {
        n = -n;
        d = -d;
    }
    // Adding half the divisor before flooring rounds to nearest, with halves going up: -5 / 3
    // gives floor(-4 / 3) = -2, and -7 / 2 gives -3.
    return floorDivide(n + d / 2, d);
}

} // namespace Orv
