#pragma once

// The object library's printf-style formatting, independent of the locale.

#include "Orv/Api.h"
#include "Orv/String.h"

#include <concepts>
#include <cstdarg>

namespace Orv
{

// printf-style formatting, independent of the process locale: flags, width, precision (also '*'), the
// lengths hh h l ll z j t L, and the conversions d i u o x X c s f F e E g G a A p %. "%%" gives "%".
// In a narrow format %s takes const char* and %ls / %lc wide text, narrowed through code page 0. In a wide
// format %s / %ls / %c / %lc take wide text and %hs / %hc narrow text, widened through code page 0.
// A null string argument prints "(null)". An unknown conversion is copied out as written.
ORV_API CString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
ORV_API CString Vsprintf(const char* format, va_list args);
ORV_API CUnicodeString Format(const wchar_t* format, ...);
ORV_API CUnicodeString Vsprintf(const wchar_t* format, va_list args);

namespace Detail
{
ORV_API CString IntegerText(long long v, int radix);
ORV_API CString IntegerText(unsigned long long v, int radix);
} // namespace Detail

// The text of an integer in a radix from 2 to 36 (upper-case digits; a '-' only for negative values).
template <std::integral T>
requires(!std::same_as<T, bool>) CString Str(T v, int radix = 10)
{
    if constexpr (std::is_signed_v<T>)
        return Detail::IntegerText(static_cast<long long>(v), radix);
    else
        return Detail::IntegerText(static_cast<unsigned long long>(v), radix);
}
// "true" or "false".
ORV_API CString Str(bool v);
// The shortest text that reads back as the same double.
ORV_API CString Str(double v);
// Narrowing through code page 0.
ORV_API CString Str(const CUnicodeString& s);

template <std::integral T>
requires(!std::same_as<T, bool>) CUnicodeString UnicodeStr(T v, int radix = 10)
{
    return Str(v, radix).CreateUnicodeString(0);
}
ORV_API CUnicodeString UnicodeStr(bool v);
ORV_API CUnicodeString UnicodeStr(double v);
// Widening through code page 0.
ORV_API CUnicodeString UnicodeStr(const CString& s);

// The inverses: the whole text must be the value (see CString::Value).
template <class T>
bool Value(const CString& s, T& v, int radix = 10)
{
    return s.Value(v, radix);
}
template <class T>
bool Value(const CUnicodeString& s, T& v, int radix = 10)
{
    return s.Value(v, radix);
}
inline bool Value(const CString& s, double& v)
{
    return s.Value(v);
}
inline bool Value(const CUnicodeString& s, double& v)
{
    return s.Value(v);
}

} // namespace Orv
