/*
 * Asks fontconfig for the face nearest to a family and style and opens its file. Each lookup
 * builds a pattern, matches it and takes the file, face index and PostScript name from the result.
 * Opened files and found names stay in one cache for the whole process. Its lock is held only
 * while a map is read or changed, so matching and opening run outside it and two threads may do
 * the same lookup at once.
 */
#include "FontMatcher.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

namespace Fonts
{

namespace FontMatcher
{

namespace
{

using CPattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

struct CMatch
{
    std::string File;
    int Index = 0;
    std::string PostscriptName;
};

// Font files already opened, by file, face and style: a family is asked for again and again.
struct CCache
{
    // Guards both maps below.
    std::mutex Lock;
    std::map<std::tuple<std::string, int, int>, Orv::CPtr<CFontFile>> Files;
    std::map<std::wstring, Orv::CUnicodeString> PostscriptNames;
};

CCache& cache()
{
    // Never deleted, so the cached files stay usable while other statics are being destroyed.
    static CCache* instance = new CCache;
    return *instance;
}

FcConfig* config()
{
    static FcConfig* instance = []
    {
        FcConfig* c = FcInitLoadConfigAndFonts();
        if (c == nullptr)
            ORV_INTERNAL_ERROR();
        return c;
    }();
    return instance;
}

bool sameFamily(FcPattern* font, const std::string& family)
{
    FcChar8* name = nullptr;
    // A font may carry several family names, for instance in different languages; the loop ends
    // when there is no value at index i.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
            return true;
    return false;
}

// The best face for the family and style; with exact set, only one of that very family.
bool match(const std::string& family, int style, bool exact, CMatch& result)
{
    CPattern pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Bit 0 asks for bold and bit 1 for italic, so style 3 asks for both and style 0 for regular
    // roman.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, (style & 1) != 0 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, (style & 2) != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfig* c = config();
    // FcFontMatch expects both substitutions to have been made: first the configuration's rules,
    // then defaults for whatever is still unset.
    FcConfigSubstitute(c, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult outcome = FcResultNoMatch;
    CPattern font(FcFontMatch(c, pattern.get(), &outcome), FcPatternDestroy);
    // Fontconfig answers with its nearest font even when the family is not installed, so an exact
    // request has to compare the family names of the answer.
    if (!font || (exact && !sameFamily(font.get(), family)))
        return false;
    // The strings read here belong to the font pattern, which is destroyed on return; the result
    // keeps copies.
    FcChar8* file = nullptr;
    if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch)
        return false;
    result.File = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(font.get(), FC_INDEX, 0, &result.Index) != FcResultMatch)
        result.Index = 0;
    FcChar8* postscriptName = nullptr;
    if (FcPatternGetString(font.get(), FC_POSTSCRIPT_NAME, 0, &postscriptName) == FcResultMatch)
        result.PostscriptName = reinterpret_cast<const char*>(postscriptName);
    return true;
}

Orv::CPtr<CFontFile> open(const CMatch& found, int style)
{
    CCache& c = cache();
    // The style is part of the key because one face can be the nearest match for several styles,
    // and the file is opened with the style asked for.
    const auto key = std::make_tuple(found.File, found.Index, style & 3);
    {
        std::lock_guard<std::mutex> lock(c.Lock);
        auto existing = c.Files.find(key);
        if (existing != c.Files.end())
            return existing->second;
    }
    Orv::CPtr<CFontFile> file = CFontFile::Open(
        Orv::MultiByteToUnicode(found.File.c_str(), int(found.File.size()), 65001), found.Index, style);
    std::lock_guard<std::mutex> lock(c.Lock);
    // If another thread has added the same key in the meantime, emplace keeps that entry and it is
    // returned, so callers share one object for each key.
    return c.Files.emplace(key, file).first->second;
}

std::string utf8(const Orv::CUnicodeString& text)
{
    const Orv::CString bytes = Orv::UnicodeToMultiByte(text, 65001);
    return std::string(bytes.c_str(), size_t(bytes.GetLength()));
}

} // namespace

Orv::CPtr<CFontFile> FindFamily(const Orv::CUnicodeString& family, int style)
{
    CMatch found;
    if (family.IsEmpty() || !match(utf8(family), style, true, found))
        return nullptr;
    return open(found, style);
}

Orv::CPtr<CFontFile> FindSubstitute(const char* genericFamily, int style)
{
    CMatch found;
    // An inexact match accepts any family, so this fails only when fontconfig gives no font at all
    // or one without a file.
    if (!match(genericFamily, style, false, found))
        ORV_INTERNAL_ERROR();
    return open(found, style);
}

Orv::CUnicodeString FindPostscriptName(const Orv::CUnicodeString& family)
{
    CCache& c = cache();
    const std::wstring key(family.GetView());
    {
        std::lock_guard<std::mutex> lock(c.Lock);
        auto existing = c.PostscriptNames.find(key);
        if (existing != c.PostscriptNames.end())
            return existing->second;
    }
    CMatch found;
    Orv::CUnicodeString name;
    if (!family.IsEmpty() && match(utf8(family), 0, true, found))
        name = Orv::MultiByteToUnicode(found.PostscriptName.c_str(), int(found.PostscriptName.size()), 65001);
    std::lock_guard<std::mutex> lock(c.Lock);
    // An empty name is stored too: a family that is not there is looked up once, and later calls
    // get the empty name from the cache.
    c.PostscriptNames.emplace(key, name);
    return name;
}

} // namespace FontMatcher

} // namespace Fonts
