#pragma once

// The object library's byte and wide strings. Used everywhere.

#include "Orv/Api.h"
#include "Orv/Memory.h"

#include <compare>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace Orv
{

class CString;
class CUnicodeString;

// True for the Unicode white-space characters: U+0009-000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000-200A, U+2028, U+2029, U+202F, U+205F and U+3000.
ORV_API bool IsSpace(wchar_t c);

namespace Detail
{

template <class C>
using TStdString = std::basic_string<C, std::char_traits<C>, TAllocator<C, CurrentMemoryManager>>;

// Whole-text integer parsing: an optional sign and one or more digits of the radix (2-36), nothing else;
// false on anything else or when the value falls outside [min, max].
ORV_API bool ParseSigned(std::string_view s, int radix, long long min, long long max, long long& out);
ORV_API bool ParseSigned(std::wstring_view s, int radix, long long min, long long max, long long& out);
ORV_API bool ParseUnsigned(std::string_view s, int radix, unsigned long long max, unsigned long long& out);
ORV_API bool ParseUnsigned(std::wstring_view s, int radix, unsigned long long max, unsigned long long& out);
ORV_API bool ParseDouble(std::string_view s, double& out);
ORV_API bool ParseDouble(std::wstring_view s, double& out);

// Replaces %0 ... %9 in one pass by the given parameters; a %N with no parameter stays as it is.
ORV_API void SubstParams(TStdString<char>& s, const std::string_view* params, int count);
ORV_API void SubstParams(TStdString<wchar_t>& s, const std::wstring_view* params, int count);

// The operations shared by CString and CUnicodeString. Indices and lengths are ints; ranges are
// clamped to the string, so no operation reads or writes outside it.
template <class C, class D>
class TString
{
public:
    using Char = C;
    using View = std::basic_string_view<C>;
    using Std = TStdString<C>;

    TString() noexcept = default;
    TString(const C* s) : m_s(s != nullptr ? s : Empty_()) {}
    // n units from s; zero units are allowed inside.
    TString(const C* s, int n) : m_s(s, n > 0 && s != nullptr ? size_t(n) : 0) {}
    // The unit ch repeated n times (n <= 0 gives the empty string).
    TString(C ch, int n) : m_s(n > 0 ? size_t(n) : 0, ch) {}
    explicit TString(View v) : m_s(v) {}
    explicit TString(Std&& s) noexcept : m_s(std::move(s)) {}

    int GetLength() const noexcept { return int(m_s.size()); }
    bool IsEmpty() const noexcept { return m_s.empty(); }
    void Empty() noexcept { m_s.clear(); }

    // Zero-terminated; zero units inside the string are part of it.
    const C* c_str() const noexcept { return m_s.c_str(); }
    const C* GetBuffer() const noexcept { return m_s.c_str(); }
    // Resizes to n units (new ones zero) and gives write access to them.
    C* GetBufferSetLength(int n)
    {
        m_s.resize(n > 0 ? size_t(n) : 0);
        return m_s.data();
    }
    View GetView() const noexcept { return View(m_s); }
    const Std& GetStd() const noexcept { return m_s; }

    C operator[](int i) const { return m_s[size_t(i)]; }
    C GetAt(int i) const { return m_s[size_t(i)]; }
    void SetAt(int i, C ch) { m_s[size_t(i)] = ch; }

    // count units from first (a negative first is taken as 0); the range is cut to the string.
    D Mid(int first) const { return Mid(first, GetLength()); }
    D Mid(int first, int count) const
    {
        if (first < 0)
            first = 0;
        if (first >= GetLength() || count <= 0)
            return D();
        const int left = GetLength() - first;
        return D(m_s.data() + first, count < left ? count : left);
    }
    D Left(int count) const { return Mid(0, count); }
    D Right(int count) const
    {
        if (count <= 0)
            return D();
        return count >= GetLength() ? D(*static_cast<const D*>(this)) : Mid(GetLength() - count);
    }

    // The index of the first match at or after start, -1 when there is none.
    int Find(C ch, int start = 0) const { return Index_(m_s.find(ch, Start_(start))); }
    int Find(const TString& sub, int start = 0) const { return Find(sub.GetView(), start); }
    int Find(const C* sub, int start = 0) const { return Find(View(sub != nullptr ? sub : Empty_()), start); }
    int Find(View sub, int start = 0) const
    {
        if (start > GetLength())
            return -1;
        return Index_(m_s.find(sub, Start_(start)));
    }
    int ReverseFind(C ch) const { return Index_(m_s.rfind(ch)); }

    // Replace every occurrence; the number of replacements is returned. Text put in is not searched again.
    int Replace(C from, C to)
    {
        int n = 0;
        for (C& c : m_s)
            if (c == from)
            {
                c = to;
                ++n;
            }
        return n;
    }
    int ReplaceAll(const TString& from, const TString& to)
    {
        return ReplaceAll_(from.GetView(), to.GetView());
    }
    int Replace(const TString& from, const TString& to) { return ReplaceAll_(from.GetView(), to.GetView()); }

    // Deletes count units at index (cut to the string); returns the new length.
    int StrDel(int index, int count = 1)
    {
        if (index >= 0 && index < GetLength() && count > 0)
            m_s.erase(size_t(index), size_t(count));
        return GetLength();
    }
    int Insert(int index, const TString& s)
    {
        index = index < 0 ? 0 : (index > GetLength() ? GetLength() : index);
        m_s.insert(size_t(index), s.m_s);
        return GetLength();
    }

    // White space: SP, HT, LF, VT, FF, CR for bytes; IsSpace for wide text.
    D& TrimLeft()
    {
        size_t i = 0;
        while (i < m_s.size() && IsSpace_(m_s[i]))
            ++i;
        m_s.erase(0, i);
        return Self_();
    }
    D& TrimRight()
    {
        size_t n = m_s.size();
        while (n > 0 && IsSpace_(m_s[n - 1]))
            --n;
        m_s.resize(n);
        return Self_();
    }
    D& Trim()
    {
        TrimRight();
        return TrimLeft();
    }

    // ASCII letters only; other units are left alone, whatever the locale.
    D& MakeUpper()
    {
        for (C& c : m_s)
            c = ToUpper_(c);
        return Self_();
    }
    D& MakeLower()
    {
        for (C& c : m_s)
            c = ToLower_(c);
        return Self_();
    }

    int Compare(const TString& other) const noexcept
    {
        const int r = m_s.compare(other.m_s);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    // Ignores the case of ASCII letters.
    int CompareNoCase(const TString& other) const noexcept
    {
        const size_t n = m_s.size() < other.m_s.size() ? m_s.size() : other.m_s.size();
        for (size_t i = 0; i < n; ++i)
        {
            const C a = ToLower_(m_s[i]), b = ToLower_(other.m_s[i]);
            if (a != b)
                return std::char_traits<C>::lt(a, b) ? -1 : 1;
        }
        return m_s.size() < other.m_s.size() ? -1 : (m_s.size() > other.m_s.size() ? 1 : 0);
    }

    // The whole text as a number: an optional sign and digits of the radix. False (value untouched)
    // on an empty text, any other character or overflow.
    bool Value(int& v, int radix = 10) const { return Signed_(v, radix); }
    bool Value(long& v, int radix = 10) const { return Signed_(v, radix); }
    bool Value(long long& v, int radix = 10) const { return Signed_(v, radix); }
    bool Value(unsigned& v, int radix = 10) const { return Unsigned_(v, radix); }
    bool Value(unsigned long& v, int radix = 10) const { return Unsigned_(v, radix); }
    bool Value(unsigned long long& v, int radix = 10) const { return Unsigned_(v, radix); }
    bool Value(double& v) const { return ParseDouble(GetView(), v); }

    // Replaces %0, %1, ... by the given strings in one pass (text from a parameter is not scanned again);
    // a %N without a parameter is kept.
    template <class... P>
    D& SubstParam(const P&... params)
    {
        static_assert(sizeof...(P) <= 10, "at most ten parameters %0 ... %9");
        const View views[sizeof...(P) + 1] = {AsView_(params)..., View()};
        SubstParams(m_s, views, int(sizeof...(P)));
        return Self_();
    }

    D& operator+=(const TString& s)
    {
        m_s += s.m_s;
        return Self_();
    }
    D& operator+=(const C* s)
    {
        if (s != nullptr)
            m_s += s;
        return Self_();
    }
    D& operator+=(C ch)
    {
        m_s += ch;
        return Self_();
    }
    D& Append(const C* s, int n)
    {
        if (s != nullptr && n > 0)
            m_s.append(s, size_t(n));
        return Self_();
    }

    friend D operator+(const TString& a, const TString& b)
    {
        D r(a.Self_());
        r += b;
        return r;
    }
    friend D operator+(const TString& a, const C* b)
    {
        D r(a.Self_());
        r += b;
        return r;
    }
    friend D operator+(const C* a, const TString& b)
    {
        D r(a);
        r += b;
        return r;
    }
    friend D operator+(const TString& a, C b)
    {
        D r(a.Self_());
        r += b;
        return r;
    }
    friend D operator+(C a, const TString& b)
    {
        D r(a, 1);
        r += b;
        return r;
    }

    bool operator==(const TString& other) const noexcept { return m_s == other.m_s; }
    bool operator==(const C* other) const noexcept
    {
        return GetView() == View(other != nullptr ? other : Empty_());
    }
    std::strong_ordering operator<=>(const TString& other) const noexcept { return Compare(other) <=> 0; }
    std::strong_ordering operator<=>(const C* other) const noexcept
    {
        return GetView().compare(View(other != nullptr ? other : Empty_())) <=> 0;
    }

protected:
    Std m_s;

private:
    static const C* Empty_() noexcept
    {
        static const C empty[1] = {};
        return empty;
    }
    static View AsView_(const TString& s) noexcept { return s.GetView(); }
    static View AsView_(const C* s) noexcept { return View(s != nullptr ? s : Empty_()); }
    static size_t Start_(int start) noexcept { return start > 0 ? size_t(start) : 0; }
    static int Index_(size_t i) noexcept { return i == Std::npos ? -1 : int(i); }
    static bool IsSpace_(C c) noexcept
    {
        if constexpr (sizeof(C) == 1)
            return c == ' ' || (c >= '\t' && c <= '\r');
        else
            return IsSpace(c);
    }
    static C ToUpper_(C c) noexcept { return c >= C('a') && c <= C('z') ? C(c - 'a' + 'A') : c; }
    static C ToLower_(C c) noexcept { return c >= C('A') && c <= C('Z') ? C(c - 'A' + 'a') : c; }

    template <class T>
    bool Signed_(T& v, int radix) const
    {
        long long r;
        if (!ParseSigned(GetView(), radix, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), r))
            return false;
        v = T(r);
        return true;
    }
    template <class T>
    bool Unsigned_(T& v, int radix) const
    {
        unsigned long long r;
        if (!ParseUnsigned(GetView(), radix, std::numeric_limits<T>::max(), r))
            return false;
        v = T(r);
        return true;
    }

    int ReplaceAll_(View from, View to)
    {
        if (from.empty())
            return 0;
        size_t at = m_s.find(from);
        if (at == Std::npos)
            return 0;
        Std out;
        size_t done = 0;
        int n = 0;
        for (; at != Std::npos; at = m_s.find(from, done))
        {
            out.append(m_s, done, at - done).append(to);
            done = at + from.size();
            ++n;
        }
        out.append(m_s, done);
        m_s.swap(out);
        return n;
    }

    D& Self_() noexcept { return static_cast<D&>(*this); }
    const D& Self_() const noexcept { return static_cast<const D&>(*this); }
};

} // namespace Detail

// Byte string: PDF names, string bytes and ASCII text. Explicit length; zero bytes allowed. Its buffer comes
// from the current memory manager (doAlloc) and goes back to the manager it came from.
class ORV_API CString : public Detail::TString<char, CString>
{
public:
    using TString::TString;
    CString() noexcept = default;

    // Narrowing through a code page (0 = the default page); unmappable characters become '?'.
    explicit CString(const CUnicodeString& s, int codePage = 0);

    // Widening through a code page (0 = the default page).
    CUnicodeString CreateUnicodeString(int codePage = 0) const;
};

// Wide string (4-byte wchar_t) for text, paths and message parameters.
class ORV_API CUnicodeString : public Detail::TString<wchar_t, CUnicodeString>
{
public:
    using TString::TString;
    CUnicodeString() noexcept = default;
};

} // namespace Orv
