#include "Orv/Rational.h"

#include "Orv/Exceptions.h"

#include <limits>
#include <numeric>

namespace Orv
{

constinit const CError ERR_DIVIDE_ZERO("ERR_DIVIDE_ZERO");
constinit const CError ERR_RATIONAL_OVERFLOW("ERR_RATIONAL_OVERFLOW");

namespace
{

bool fits(long long v) noexcept
{
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

long long floorDivide(long long n, long long d) noexcept
{
    const long long q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

} // namespace

rational::rational(long long numerator, long long denominator)
{
    if (denominator == 0)
        GenerateCheck(ERR_DIVIDE_ZERO);
    if (numerator == std::numeric_limits<long long>::min() ||
        denominator == std::numeric_limits<long long>::min())
        GenerateCheck(ERR_RATIONAL_OVERFLOW);
    if (denominator < 0)
    {
        numerator = -numerator;
        denominator = -denominator;
    }
    if (!fits(numerator) || !fits(denominator))
        reduce(numerator, denominator);
    if (!fits(numerator) || !fits(denominator))
        GenerateCheck(ERR_RATIONAL_OVERFLOW);
    m_numerator = int(numerator);
    m_denominator = int(denominator);
}

long long rational::Scale(long long value) const noexcept
{
    return floorDivide(value * m_numerator + m_denominator / 2, m_denominator);
}

void rational::reduce(long long& numerator, long long& denominator) noexcept
{
    const long long g = std::gcd(numerator, denominator);
    if (g > 1)
    {
        numerator /= g;
        denominator /= g;
    }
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
    return floorDivide(n + d / 2, d);
}

} // namespace Orv
