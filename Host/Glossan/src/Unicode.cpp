/*
 * Encodes strings as UTF-8 and prepares passwords with ICU's SASLprep profile. SaslPrep turns the
 * text into UTF-16, runs the profile over it and joins surrogate pairs again on the way back. A
 * text the profile refuses gives false, while failing to open the profile raises an error.
 */
#include "Glossan/Unicode.h"

#include "IcuFunctions.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

#include <unicode/usprep.h>
#include <unicode/utf16.h>

#include <memory>
#include <vector>

namespace Unicode
{

namespace
{

// ICU's stringprep, loaded when a password is first prepared.
struct CStringPrep
{
    decltype(&usprep_openByType) Open;
    decltype(&usprep_prepare) Prepare;
    decltype(&usprep_close) Close;
};

const CStringPrep& stringPrep()
{
    // Filled once, on the first call; later calls reuse the same pointers.
    static const CStringPrep functions = []
    {
        return CStringPrep{GLOSSAN_ICU("uc", usprep_openByType), GLOSSAN_ICU("uc", usprep_prepare),
                           GLOSSAN_ICU("uc", usprep_close)};
    }();
    return functions;
}

} // namespace

Orv::CString Utf16ToUtf8(const Orv::CUnicodeString& text)
{
    return Orv::UnicodeToMultiByte(text, 65001);
}

bool SaslPrep(const Orv::CUnicodeString& text, Orv::CUnicodeString& prepared)
{
    // To UTF-16 for ICU; a pair held as two units stays a pair, a lone surrogate is refused by stringprep.
    std::vector<UChar> source;
    // The extra unit gives even an empty text a buffer, so ICU gets a real pointer.
    source.reserve(size_t(text.GetLength()) + 1);
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const auto c = static_cast<unsigned>(text[i]);
        // The unsigned cast makes negative values huge, so this one test refuses them too.
        if (c > 0x10FFFF)
            return false;
        if (c >= 0x10000)
        {
            // For example, U+1F600 becomes D83D DE00.
            source.push_back(U16_LEAD(c));
            source.push_back(U16_TRAIL(c));
        }
        else
            source.push_back(UChar(c));
    }

    const CStringPrep& icu = stringPrep();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UStringPrepProfile, decltype(icu.Close)> profile(
        icu.Open(USPREP_RFC4013_SASLPREP, &status), icu.Close);
    if (U_FAILURE(status))
    {
        if (status == U_MEMORY_ALLOCATION_ERROR)
            Orv::ThrowMemoryException();
        ORV_INTERNAL_ERROR();
    }
    // NFKC may lengthen the text; ask again with the size ICU reports.
    std::vector<UChar> result(source.size() * 2 + 16);
    for (;;)
    {
        // ICU functions do nothing when entered with a failure status, so each try must reset it.
        status = U_ZERO_ERROR;
        UParseError error;
        const int32_t length =
            icu.Prepare(profile.get(), source.data(), int32_t(source.size()), result.data(),
                        int32_t(result.size()), USPREP_ALLOW_UNASSIGNED, &error, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR)
        {
            result.resize(size_t(length));
            continue;
        }
        if (status == U_MEMORY_ALLOCATION_ERROR)
            Orv::ThrowMemoryException();
        if (U_FAILURE(status))
            return false;
        Orv::CUnicodeString out;
        for (int32_t i = 0; i < length;)
        {
            UChar32 c;
            // Advances i by one or two units, hence the loop header has no increment.
            U16_NEXT(result.data(), i, length, c);
            out += wchar_t(c);
        }
        // Assigned only on success: after false or an exception the caller's string is unchanged.
        prepared = out;
        return true;
    }
}

} // namespace Unicode
