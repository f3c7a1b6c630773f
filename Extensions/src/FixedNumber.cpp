/*
 * Converts between doubles, text and raw values in steps of 1/1024, and computes base-2 logarithms
 * and powers in integer arithmetic. Log and Exp share one table of logarithms over (0, 1], built
 * on first use: Log looks a value up in it, Exp searches it backwards.
 */
#include "FixedNumber.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"

#include <cmath>

namespace
{

constexpr int one = 1024;

// Entry i = round(log2(i / 1024) * 1024) for 1 <= i <= 1024; entry 0 repeats entry 1.
const short* logarithmTable()
{
    static const auto table = []
    {
        struct
        {
            short Entries[one + 1];
        } t{};
        for (int i = 1; i <= one; ++i)
            t.Entries[i] = static_cast<short>(std::lround(std::log2(i / double(one)) * one));
        t.Entries[0] = t.Entries[1];
        return t;
    }();
    return table.Entries;
}

} // namespace

CFixedNumber CFixedNumber::FromDouble(double value)
{
    const double raw = std::trunc(value * one);
    // Written as a negated comparison so that NaN, which fails every ordering, lands here too and
    // becomes 0.
    if (!(raw < 2147483647.0))
        return CFixedNumber(raw != raw ? 0 : PlusInfinity);
    if (!(raw > -2147483648.0))
        return CFixedNumber(MinusInfinity);
    return CFixedNumber(static_cast<int>(raw));
}

CFixedNumber CFixedNumber::Log() const
{
    int x = m_raw;
    if (x < 0)
        ORV_INTERNAL_ERROR();
    int result = 0;
    // Each halving takes 1.0 off the logarithm, which result gives back. 8.0 is raw 8192: three
    // halvings reach 1024, whose entry is 0, so the result is 3072, or 3.0. Raw 0 uses entry 0 and
    // gives -10.0.
    while (x > one)
    {
        x /= 2;
        result += one;
    }
    return CFixedNumber(result + logarithmTable()[x]);
}

CFixedNumber CFixedNumber::Exp() const
{
    const long long x = m_raw;
    if (x < -10 * one)
        return CFixedNumber(0);
    // Rounds up to whole powers, so that for positive x the remainder y lies in (-1024, 0], within
    // the table.
    long long n = x >= 0 ? (x + one - 1) / one : -((-x) / one);
    if (n < 0)
        n = 0;
    const long long y = x - one * n;
    // 2^31 >> n would be the first raw value out of range.
    if (n >= 31)
        return CFixedNumber(PlusInfinity);
    long long result;
    if (y == 0)
        result = static_cast<long long>(one) << n;
    else if (y == -10 * one)
        result = 1LL << n;
    else
    {
        const short* table = logarithmTable();
        // The cases split off above leave y strictly between the entries 1 and 1024, so the search
        // finds an index and i - 1 stays at least 1.
        int low = 2, high = one; // the first index whose entry is above y
        while (low < high)
        {
            const int middle = (low + high) / 2;
            if (table[middle] > y)
                high = middle;
            else
                low = middle + 1;
        }
        const long long i = low;
        // Shifting before the division keeps the fraction's bits. For 0.5, n is 1 and y is -512;
        // entries 724 and 725 are -512 and -510, giving (724 * 2 << 1) / 2 = 1448, or 1.414.
        result = (((i - 1) * (table[i] - y) + i * (y - table[i - 1])) << n) / (table[i] - table[i - 1]);
    }
    return CFixedNumber(result >= PlusInfinity ? PlusInfinity : static_cast<int>(result));
}

Orv::CUnicodeString UnicodeStr(const CFixedNumber& number)
{
    if (number.GetRaw() == CFixedNumber::PlusInfinity)
        return L"+inf";
    if (number.GetRaw() == CFixedNumber::MinusInfinity)
        return L"-inf";
    return Orv::Format(L"%.3f", number.GetRaw() * (1.0 / 1024));
}

bool Value(const Orv::CUnicodeString& text, CFixedNumber& number)
{
    if (text == L"+inf")
    {
        number = CFixedNumber(CFixedNumber::PlusInfinity);
        return true;
    }
    if (text == L"-inf")
    {
        number = CFixedNumber(CFixedNumber::MinusInfinity);
        return true;
    }
    double value = 0;
    if (!text.Value(value))
        return false;
    number = CFixedNumber::FromDouble(value);
    return true;
}
