#include "Orv/Format.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <locale.h>

namespace Orv
{

namespace
{

// Numbers are formatted under the "C" locale of this thread, whatever locale the process has set.
class CClassicLocale
{
public:
    CClassicLocale() : m_previous(uselocale(Get())) {}
    ~CClassicLocale() { uselocale(m_previous); }
    CClassicLocale(const CClassicLocale&) = delete;
    CClassicLocale& operator=(const CClassicLocale&) = delete;

private:
    static locale_t Get()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }
    locale_t m_previous;
};

enum class TLength
{
    none,
    hh,
    h,
    l,
    ll,
    L,
    z,
    j,
    t,
};

struct CSpec
{
    Detail::TStdString<char> flags;
    int width = -1;
    int precision = -1;
    TLength length = TLength::none;
    bool leftAlign = false;
};

template <class C>
int ReadNumber(const C*& f)
{
    int n = 0;
    for (; *f >= C('0') && *f <= C('9'); ++f)
        n = n > (INT_MAX - 9) / 10 ? INT_MAX : n * 10 + int(*f - C('0'));
    return n;
}

template <class C>
void AppendPadded(Detail::TStdString<C>& out, const C* text, size_t n, const CSpec& spec)
{
    const size_t pad = spec.width > 0 && size_t(spec.width) > n ? size_t(spec.width) - n : 0;
    if (!spec.leftAlign)
        out.append(pad, C(' '));
    out.append(text, n);
    if (spec.leftAlign)
        out.append(pad, C(' '));
}

// Runs snprintf for one numeric conversion with the given spec, and appends the (ASCII) result.
template <class C, class V>
void AppendNumber(Detail::TStdString<C>& out, const CSpec& spec, const char* length, char conversion, V value)
{
    Detail::TStdString<char> format = "%";
    format += spec.flags;
    if (spec.width >= 0)
        format += Str(spec.width).c_str();
    if (spec.precision >= 0)
    {
        format += '.';
        format += Str(spec.precision).c_str();
    }
    format += length;
    format += conversion;
    char small[128];
    int n = std::snprintf(small, sizeof(small), format.c_str(), value);
    if (n < 0)
        ORV_INTERNAL_ERROR();
    if (size_t(n) < sizeof(small))
    {
        out.append(small, small + n);
        return;
    }
    Detail::TStdString<char> large(size_t(n) + 1, '\0');
    std::snprintf(large.data(), large.size(), format.c_str(), value);
    out.append(large.begin(), large.begin() + n);
}

template <class V>
V Narrowed(V v, TLength length)
{
    switch (length)
    {
    case TLength::hh:
        return std::is_signed_v<V> ? V(static_cast<signed char>(v)) : V(static_cast<unsigned char>(v));
    case TLength::h:
        return std::is_signed_v<V> ? V(static_cast<short>(v)) : V(static_cast<unsigned short>(v));
    default:
        return v;
    }
}

// The text argument of %s / %c in the output's units: widened or narrowed through code page 0.
template <class C>
void AppendText(Detail::TStdString<C>& out, const CSpec& spec, const char* narrow, const wchar_t* wide)
{
    static const char null[] = "(null)";
    if (narrow == nullptr && wide == nullptr)
        narrow = null;
    size_t n;
    if (narrow != nullptr)
    {
        n = spec.precision >= 0 ? strnlen(narrow, size_t(spec.precision)) : std::strlen(narrow);
        if constexpr (sizeof(C) == 1)
            return AppendPadded(out, narrow, n, spec);
        else
        {
            const CUnicodeString w = MultiByteToUnicode(narrow, int(n), 0);
            return AppendPadded(out, w.c_str(), size_t(w.GetLength()), spec);
        }
    }
    n = spec.precision >= 0 ? wcsnlen(wide, size_t(spec.precision)) : std::wcslen(wide);
    if constexpr (sizeof(C) == 1)
    {
        const CString s = UnicodeToMultiByte(wide, int(n), 0);
        return AppendPadded(out, s.c_str(), size_t(s.GetLength()), spec);
    }
    else
        return AppendPadded(out, wide, n, spec);
}

template <class C>
void FormatTo(Detail::TStdString<C>& out, const C* f, va_list args)
{
    constexpr bool wideFormat = sizeof(C) != 1;
    CClassicLocale classic;
    while (*f != C('\0'))
    {
        if (*f != C('%'))
        {
            out += *f++;
            continue;
        }
        const C* start = f++;
        if (*f == C('%'))
        {
            out += C('%');
            ++f;
            continue;
        }
        CSpec spec;
        for (; *f == C('-') || *f == C('+') || *f == C(' ') || *f == C('#') || *f == C('0'); ++f)
        {
            spec.flags += char(*f);
            spec.leftAlign = spec.leftAlign || *f == C('-');
        }
        if (*f == C('*'))
        {
            ++f;
            const int w = va_arg(args, int);
            if (w < 0)
            {
                spec.flags += '-';
                spec.leftAlign = true;
            }
            spec.width = w == INT_MIN ? INT_MAX : (w < 0 ? -w : w);
        }
        else if (*f >= C('1') && *f <= C('9'))
            spec.width = ReadNumber(f);
        if (*f == C('.'))
        {
            ++f;
            if (*f == C('*'))
            {
                ++f;
                const int p = va_arg(args, int);
                spec.precision = p < 0 ? -1 : p;
            }
            else
                spec.precision = ReadNumber(f);
        }
        switch (*f)
        {
        case C('h'):
            spec.length = f[1] == C('h') ? TLength::hh : TLength::h;
            f += spec.length == TLength::hh ? 2 : 1;
            break;
        case C('l'):
            spec.length = f[1] == C('l') ? TLength::ll : TLength::l;
            f += spec.length == TLength::ll ? 2 : 1;
            break;
        case C('L'):
            spec.length = TLength::L;
            ++f;
            break;
        case C('z'):
            spec.length = TLength::z;
            ++f;
            break;
        case C('j'):
            spec.length = TLength::j;
            ++f;
            break;
        case C('t'):
            spec.length = TLength::t;
            ++f;
            break;
        default:
            break;
        }
        const C conversion = *f;
        if (conversion == C('\0'))
        {
            out.append(start, f);
            break;
        }
        ++f;
        switch (conversion)
        {
        case C('d'):
        case C('i'):
        {
            long long v;
            switch (spec.length)
            {
            case TLength::l:
                v = va_arg(args, long);
                break;
            case TLength::ll:
                v = va_arg(args, long long);
                break;
            case TLength::z:
                v = static_cast<long long>(va_arg(args, size_t));
                break;
            case TLength::j:
                v = va_arg(args, intmax_t);
                break;
            case TLength::t:
                v = va_arg(args, ptrdiff_t);
                break;
            default:
                v = Narrowed<long long>(va_arg(args, int), spec.length);
                break;
            }
            AppendNumber(out, spec, "ll", 'd', v);
            break;
        }
        case C('u'):
        case C('o'):
        case C('x'):
        case C('X'):
        {
            unsigned long long v;
            switch (spec.length)
            {
            case TLength::l:
                v = va_arg(args, unsigned long);
                break;
            case TLength::ll:
                v = va_arg(args, unsigned long long);
                break;
            case TLength::z:
                v = va_arg(args, size_t);
                break;
            case TLength::j:
                v = va_arg(args, uintmax_t);
                break;
            case TLength::t:
                v = static_cast<unsigned long long>(va_arg(args, ptrdiff_t));
                break;
            default:
                v = Narrowed<unsigned long long>(va_arg(args, unsigned), spec.length);
                break;
            }
            AppendNumber(out, spec, "ll", char(conversion), v);
            break;
        }
        case C('f'):
        case C('F'):
        case C('e'):
        case C('E'):
        case C('g'):
        case C('G'):
        case C('a'):
        case C('A'):
            if (spec.length == TLength::L)
                AppendNumber(out, spec, "L", char(conversion), va_arg(args, long double));
            else
                AppendNumber(out, spec, "", char(conversion), va_arg(args, double));
            break;
        case C('p'):
            AppendNumber(out, spec, "", 'p', va_arg(args, void*));
            break;
        case C('c'):
        {
            const bool wideArgument = wideFormat ? spec.length != TLength::h : spec.length == TLength::l;
            spec.precision = -1;
            if (wideArgument)
            {
                const wchar_t text[2] = {wchar_t(va_arg(args, wint_t)), L'\0'};
                if constexpr (wideFormat)
                    AppendPadded(out, text, 1, spec);
                else
                {
                    const CString s = UnicodeToMultiByte(text, 1, 0);
                    AppendPadded(out, s.c_str(), 1, spec);
                }
            }
            else
            {
                const char text[2] = {char(va_arg(args, int)), '\0'};
                if constexpr (wideFormat)
                {
                    const CUnicodeString w = MultiByteToUnicode(text, 1, 0);
                    AppendPadded(out, w.c_str(), 1, spec);
                }
                else
                    AppendPadded(out, text, 1, spec);
            }
            break;
        }
        case C('s'):
        {
            const bool wideArgument = wideFormat ? spec.length != TLength::h : spec.length == TLength::l;
            if (wideArgument)
                AppendText(out, spec, nullptr, va_arg(args, const wchar_t*));
            else
            {
                const char* s = va_arg(args, const char*);
                AppendText(out, spec, s != nullptr ? s : "(null)", nullptr);
            }
            break;
        }
        default:
            // Not a conversion of ours (including %n, which writes through its argument): kept as text.
            out.append(start, f);
            break;
        }
    }
}

} // namespace

namespace
{

// Ends a variable argument list also when formatting throws.
struct CArgumentsEnd
{
    va_list& args;
    explicit CArgumentsEnd(va_list& a) : args(a) {}
    ~CArgumentsEnd() { va_end(args); }
};

} // namespace

CString Vsprintf(const char* format, va_list args)
{
    CString::Std out;
    if (format != nullptr)
        FormatTo(out, format, args);
    return CString(std::move(out));
}

CString Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const CArgumentsEnd end(args);
    return Vsprintf(format, args);
}

CUnicodeString Vsprintf(const wchar_t* format, va_list args)
{
    CUnicodeString::Std out;
    if (format != nullptr)
        FormatTo(out, format, args);
    return CUnicodeString(std::move(out));
}

CUnicodeString Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const CArgumentsEnd end(args);
    return Vsprintf(format, args);
}

namespace Detail
{

CString IntegerText(unsigned long long v, int radix)
{
    if (radix < 2 || radix > 36)
        ORV_INTERNAL_ERROR();
    char digits[64];
    int n = 0;
    do
    {
        digits[n++] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[v % unsigned(radix)];
        v /= unsigned(radix);
    } while (v != 0);
    CString r;
    char* p = r.GetBufferSetLength(n);
    for (int i = 0; i < n; ++i)
        p[i] = digits[n - 1 - i];
    return r;
}

CString IntegerText(long long v, int radix)
{
    if (v >= 0)
        return IntegerText(static_cast<unsigned long long>(v), radix);
    return '-' + IntegerText(0 - static_cast<unsigned long long>(v), radix);
}

} // namespace Detail

CString Str(bool v)
{
    return CString(v ? "true" : "false");
}

CString Str(double v)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), v);
    return CString(buffer, int(result.ptr - buffer));
}

CString Str(const CUnicodeString& s)
{
    return CString(s, 0);
}

CUnicodeString UnicodeStr(bool v)
{
    return Str(v).CreateUnicodeString(0);
}

CUnicodeString UnicodeStr(double v)
{
    return Str(v).CreateUnicodeString(0);
}

CUnicodeString UnicodeStr(const CString& s)
{
    return s.CreateUnicodeString(0);
}

} // namespace Orv
