/*
 * Turns versions, characters and enum values into text, reads versions back, and gathers
 * rectangle, desktop-setting and collation helpers. The functions are independent and share no
 * state. A null string or an invalid version to print is an internal error, while a version text
 * that does not parse is an ordinary false. Both rectangle overloads go through one template, and
 * EscapeString is EscapeChar applied byte by byte.
 */
#include "ExtensionTools.h"

#include "LastError.h"

#include "Glossan/SortKey.h"
#include "Orv/Exceptions.h"
#include "Orv/Format.h"

#include <algorithm>

namespace Orv
{

CUnicodeString UnicodeStr(const CVersion& version)
{
    if (!version.IsValid())
        ORV_INTERNAL_ERROR();
    return Format(L"%d.%d.%d.%d", version.Parts[0], version.Parts[1], version.Parts[2], version.Parts[3]);
}

bool Value(const CUnicodeString& text, CVersion& version)
{
    CVersion read;
    int start = 0;
    for (int i = 0; i < 4; ++i)
    {
        // The first three parts end at a dot and the last takes the rest of the text, so in
        // 1.2.3.4.5 the last part is 4.5, which is no decimal integer.
        const int dot = i < 3 ? text.Find(L'.', start) : text.GetLength();
        if (dot < 0 || !text.Mid(start, dot - start).Value(read.Parts[i], 10))
            return false;
        start = dot + 1;
    }
    if (!read.IsValid())
        return false;
    version = read;
    return true;
}

} // namespace Orv

namespace
{

template <class R>
R boundingRect(const Orv::CArray<R>& rects)
{
    R result{};
    // Tells whether result holds a real rectangle yet. Without it the zero start value would be
    // merged in: (10, 10, 20, 20) alone would give (0, 0, 20, 20).
    bool any = false;
    for (const R& r : rects)
    {
        if (r.left >= r.right || r.top >= r.bottom)
            continue;
        if (!any)
            result = r;
        else
        {
            result.left = std::min(result.left, r.left);
            result.top = std::min(result.top, r.top);
            result.right = std::max(result.right, r.right);
            result.bottom = std::max(result.bottom, r.bottom);
        }
        any = true;
    }
    return result;
}

} // namespace

Orv::CRect GetBoundingRect(const Orv::CArray<Orv::CRect>& rects)
{
    return boundingRect(rects);
}

CSRect GetBoundingRect(const Orv::CArray<CSRect>& rects)
{
    return boundingRect(rects);
}

Orv::CString EscapeChar(char c)
{
    static const char specials[] = "\r\n\t\f\v\a\\?\"'";
    static const char letters[] = "rntfva\\?\"'";
    // The two arrays run in parallel, so their order must match. The scan stops at the terminator,
    // so a zero byte finds no match here and becomes \000 below.
    for (int i = 0; specials[i] != 0; ++i)
        if (c == specials[i])
            return Orv::CString("\\") + letters[i];
    // Where char is signed, the cast keeps bytes from 128 up out of this branch; they pass through
    // unchanged. Byte 27 gives \033, and the fixed three digits keep a following digit from
    // joining the escape.
    if (static_cast<unsigned char>(c) < 32)
        return Orv::Format("\\%03o", static_cast<unsigned>(static_cast<unsigned char>(c)));
    return Orv::CString(c, 1);
}

Orv::CString EscapeString(const char* text)
{
    if (text == nullptr)
        ORV_INTERNAL_ERROR();
    Orv::CString result;
    for (; *text != 0; ++text)
        result += EscapeChar(*text);
    return result;
}

const wchar_t* EnumStr(int value, const Orv::CEnumItem* items)
{
    for (; items->Name != nullptr; ++items)
        if (items->Value == value)
            return items->Name;
    return nullptr;
}

void GetGUILogFont(LOGFONTW& font)
{
    HANDLE stock = GetStockObject(DEFAULT_GUI_FONT);
    if (stock == nullptr || GetObjectW(stock, sizeof(LOGFONTW), &font) == 0)
        ORV_INTERNAL_ERROR();
}

int GetWheelScrollLines()
{
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version))
        ORV_INTERNAL_ERROR();
    const bool old =
        (version.dwPlatformId == 2 && version.dwMajorVersion < 4) ||
        (version.dwPlatformId == 1 &&
         (version.dwMajorVersion < 4 || (version.dwMajorVersion == 4 && version.dwMinorVersion == 0)));
    if (old || (version.dwPlatformId != 1 && version.dwPlatformId != 2))
        return 3;
    unsigned lines = 0;
    return SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0) ? static_cast<int>(lines) : 3;
}

CStringSortKey::CStringSortKey(const wchar_t* text, unsigned int locale, unsigned int flags)
{
    if (text == nullptr)
        ORV_INTERNAL_ERROR();
    // The first call only asks for the size. With LCMAP_SORTKEY sizes count bytes, even though the
    // buffer parameter is typed wchar_t.
    const int size = LCMapStringW(locale, flags | LCMAP_SORTKEY, text, -1, nullptr, 0);
    if (size == 0)
        RaiseLastError();
    Orv::CString key;
    char* bytes = key.GetBufferSetLength(size);
    if (LCMapStringW(locale, flags | LCMAP_SORTKEY, text, -1, reinterpret_cast<wchar_t*>(bytes), size) == 0)
        RaiseLastError();
    // The stored key ends before the first zero byte, so the terminator takes no part in
    // comparisons.
    int length = 0;
    while (length < size && bytes[length] != 0)
        ++length;
    m_key = key.Left(length);
}
