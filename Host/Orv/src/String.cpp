/*
 * Parses numbers strictly, replaces percent placeholders, classifies white space and converts
 * CString to and from Unicode. The narrow and wide overloads forward to shared templates, so both
 * kinds of text follow the same rules. Integers pass through ParseMagnitude first, and the signed
 * and unsigned callers then apply their own range. A parser that returns false leaves its out
 * value as it was.
 */
#include "Orv/String.h"

#include "Orv/CodePage.h"

#include <charconv>
#include <cmath>

namespace Orv
{

// Zero-width characters are not counted as space: the last range stops just before 0x200B.
bool IsSpace(wchar_t c)
{
    switch (c)
    {
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A);
    }
}

namespace Detail
{

namespace
{

int DigitValue(wchar_t c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'z')
        return int(c - 'a') + 10;
    if (c >= 'A' && c <= 'Z')
        return int(c - 'A') + 10;
    // Above the highest radix, 36, so the one test d >= radix in ParseMagnitude refuses both
    // foreign characters and digits too large for the radix.
    return 99;
}

// Reads the magnitude of an optional sign and digits; false on anything else or above max.
template <class C>
bool ParseMagnitude(std::basic_string_view<C> s, int radix, unsigned long long max, bool& negative,
                    unsigned long long& out)
{
    if (radix < 2 || radix > 36)
        return false;
    size_t i = 0;
    negative = false;
    if (i < s.size() && (s[i] == C('+') || s[i] == C('-')))
        negative = s[i++] == C('-');
    // Empty text and a lone sign hold no digit and are refused.
    if (i == s.size())
        return false;
    unsigned long long v = 0;
    for (; i < s.size(); ++i)
    {
        const int d = DigitValue(wchar_t(s[i]));
        // Tested before the multiplication, since a wrapped product could look small. With max
        // 255, radix 10 and v 25, a 5 passes because (255 - 5) / 10 is 25, but a 6 fails because
        // 249 / 10 is 24.
        if (d >= radix || v > (max - unsigned(d)) / unsigned(radix))
            return false;
        v = v * unsigned(radix) + unsigned(d);
    }
    out = v;
    return true;
}

template <class C>
bool ParseSignedT(std::basic_string_view<C> s, int radix, long long min, long long max, long long& out)
{
    bool negative;
    unsigned long long m;
    const unsigned long long limit =
        static_cast<unsigned long long>(max) + 1; // covers -min for two's complement
    if (!ParseMagnitude(s, radix, limit, negative, m))
        return false;
    if (negative)
    {
        // Negated as unsigned, because -LLONG_MIN does not fit a long long. For the range -128 to
        // 127 the shared limit is 128: "-128" passes here, while "128" gets through ParseMagnitude
        // and fails the max test below.
        if (m > 0 - static_cast<unsigned long long>(min))
            return false;
        out = static_cast<long long>(0 - m);
    }
    else
    {
        if (m > static_cast<unsigned long long>(max))
            return false;
        out = static_cast<long long>(m);
    }
    return true;
}

template <class C>
bool ParseUnsignedT(std::basic_string_view<C> s, int radix, unsigned long long max, unsigned long long& out)
{
    bool negative;
    unsigned long long m;
    // A minus is tolerated only before zero, so "-0" gives 0 and "-1" fails.
    if (!ParseMagnitude(s, radix, max, negative, m) || (negative && m != 0))
        return false;
    out = m;
    return true;
}

template <class C>
bool ParseDoubleT(std::basic_string_view<C> s, double& out)
{
    // Plain decimal text: sign, digits, point, exponent. No spaces, no hexadecimal, no inf or nan.
    char buffer[512];
    // Text that does not fit is refused rather than cut, which would change the number.
    if (s.empty() || s.size() >= sizeof(buffer))
        return false;
    size_t n = 0;
    for (C c : s)
    {
        if (!((c >= C('0') && c <= C('9')) || c == C('.') || c == C('-') || c == C('+') || c == C('e') ||
              c == C('E')))
            return false;
        buffer[n++] = char(c);
    }
    // from_chars takes a leading minus but no plus, so a plus is stepped over; the next test then
    // keeps "+-5" from passing.
    const char* first = buffer + (buffer[0] == '+' ? 1 : 0);
    if (first < buffer + n && *first == '-' && buffer[0] == '+')
        return false;
    double v;
    const auto [end, ec] = std::from_chars(first, buffer + n, v, std::chars_format::general);
    // All the text must be used: for "1.2.3" the conversion stops after "1.2". A value out of
    // range, such as 1e999, comes back as an error code.
    if (ec != std::errc() || end != buffer + n || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Replaces %0 to %9 in one pass; inserted text is not searched again. The string stays unchanged
// until the final swap, so a parameter may be a view into it.
template <class C>
void SubstParamsT(TStdString<C>& s, const std::basic_string_view<C>* params, int count)
{
    size_t at = s.find(C('%'));
    if (at == TStdString<C>::npos)
        return;
    TStdString<C> out;
    size_t done = 0;
    while (at != TStdString<C>::npos && at + 1 < s.size())
    {
        const C d = s[at + 1];
        // A percent without a usable digit stays as text and the search goes on at the next
        // character: with the one parameter "x", "%%0" becomes "%x".
        if (d >= C('0') && d <= C('9') && int(d - C('0')) < count)
        {
            out.append(s, done, at - done).append(params[d - C('0')]);
            done = at + 2;
            at = s.find(C('%'), done);
        }
        else
            at = s.find(C('%'), at + 1);
    }
    out.append(s, done);
    s.swap(out);
}

} // namespace

bool ParseSigned(std::string_view s, int radix, long long min, long long max, long long& out)
{
    return ParseSignedT(s, radix, min, max, out);
}
bool ParseSigned(std::wstring_view s, int radix, long long min, long long max, long long& out)
{
    return ParseSignedT(s, radix, min, max, out);
}
bool ParseUnsigned(std::string_view s, int radix, unsigned long long max, unsigned long long& out)
{
    return ParseUnsignedT(s, radix, max, out);
}
bool ParseUnsigned(std::wstring_view s, int radix, unsigned long long max, unsigned long long& out)
{
    return ParseUnsignedT(s, radix, max, out);
}
bool ParseDouble(std::string_view s, double& out)
{
    return ParseDoubleT(s, out);
}
bool ParseDouble(std::wstring_view s, double& out)
{
    return ParseDoubleT(s, out);
}

void SubstParams(TStdString<char>& s, const std::string_view* params, int count)
{
    SubstParamsT(s, params, count);
}
void SubstParams(TStdString<wchar_t>& s, const std::wstring_view* params, int count)
{
    SubstParamsT(s, params, count);
}

} // namespace Detail

CString::CString(const CUnicodeString& s, int codePage) : CString(UnicodeToMultiByte(s, codePage))
{
}

CUnicodeString CString::CreateUnicodeString(int codePage) const
{
    return MultiByteToUnicode(*this, codePage);
}

} // namespace Orv
