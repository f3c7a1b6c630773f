/*
 * Makes sort keys with ICU, whose functions are looked up at the first valid call. The wide text
 * is converted to UTF-16, a collator is opened for the locale, and the key is written to the
 * destination as bytes. The result is the key's size in bytes; on failure it is 0 and the last
 * error is set.
 */
#include "Glossan/SortKey.h"

#include "IcuFunctions.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <cstring>
#include <cwchar>
#include <vector>

namespace
{

struct CCollation
{
    decltype(&ucol_open) Open;
    decltype(&ucol_getSortKey) GetSortKey;
    decltype(&ucol_close) Close;
    decltype(&uloc_getLocaleForLCID) LocaleForLcid;
};

const CCollation& collation()
{
    static const CCollation functions = []
    {
        return CCollation{GLOSSAN_ICU("i18n", ucol_open), GLOSSAN_ICU("i18n", ucol_getSortKey),
                          GLOSSAN_ICU("i18n", ucol_close), GLOSSAN_ICU("uc", uloc_getLocaleForLCID)};
    }();
    return functions;
}

} // namespace

extern "C" int LCMapStringW(DWORD locale, DWORD flags, const wchar_t* source, int sourceLength,
                            wchar_t* destination, int destinationSize)
{
    if ((flags & LCMAP_SORTKEY) == 0 || source == nullptr || destinationSize < 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Any negative length, not only -1, means that the text runs to its terminating zero.
    const size_t length = sourceLength < 0 ? std::wcslen(source) : static_cast<size_t>(sourceLength);
    std::vector<UChar> text;
    for (size_t i = 0; i < length; ++i)
    {
        const auto c = static_cast<unsigned>(source[i]);
        // Characters above U+FFFF become a surrogate pair: U+1F600 gives 0xD83D and 0xDE00. The
        // low half needs no subtraction, since 0x10000 has no bits among the lowest ten.
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            text.push_back(static_cast<UChar>(0xD800 + ((c - 0x10000) >> 10)));
            text.push_back(static_cast<UChar>(0xDC00 + (c & 0x3FF)));
        }
        else
            text.push_back(static_cast<UChar>(c));
    }
    const CCollation& icu = collation();
    char name[ULOC_FULLNAME_CAPACITY] = "";
    UErrorCode status = U_ZERO_ERROR;
    if (locale != 0)
        icu.LocaleForLcid(locale, name, sizeof name, &status);
    // ICU functions do nothing when the status already holds a failure, so it is cleared before
    // opening; a failed locale lookup does not end the call.
    status = U_ZERO_ERROR;
    UCollator* collator = icu.Open(U_SUCCESS(status) ? name : "", &status);
    if (U_FAILURE(status))
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    // The key is bytes; the destination is a byte buffer of destinationSize bytes, as on the original.
    const int size = icu.GetSortKey(collator, text.data(), static_cast<int32_t>(text.size()),
                                    reinterpret_cast<uint8_t*>(destination), destinationSize);
    // Closed before the size is checked, so the collator is released on both ways out.
    icu.Close(collator);
    // ICU reports the full size even when the key does not fit. With a destination size of 0 that
    // size is the answer, not an error.
    if (destinationSize != 0 && size > destinationSize)
    {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return size;
}
