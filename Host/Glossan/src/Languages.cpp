/*
 * Answers questions about languages and code pages from constants and two small name tables,
 * without any changing state. Both GetId functions go through one linear search that compares
 * names exactly, including case, and gives 0 for a null or unknown name.
 */
#include "Glossan/Languages.h"

#include "Orv/Exceptions.h"

#include <cstring>
#include <iterator>

namespace Languages
{

TLanguageId GetUserDefaultLanguage()
{
    return EnglishUnitedStates;
}

int GetCodePage(TLanguageId language, int type)
{
    if (type != CodePageAnsi)
        ORV_INTERNAL_ERROR();
    // Only the primary language counts here, so its sublanguages share a case: 0x0411 & 0x3FF is
    // 0x11, which gives 932.
    switch (language & 0x3FF)
    {
    case 0x11:
        return 932;
    case 0x12:
        return 949;
    case 0x04:
        // Chinese: PRC and Singapore write simplified characters, the others traditional ones.
        return language == 0x0804 || language == 0x1004 ? 936 : 950;
    default:
        return 1252;
    }
}

namespace
{

struct CNamedId
{
    const char* Name;
    int Id;
};

constexpr CNamedId languages[] = {
    {"English", 0x0409},
    {"Japanese", 0x0411},
    {"Korean", 0x0412},
    {"Chinese_Simplified", 0x0804},
    {"Chinese_Traditional", 0x0404},
    {"German", 0x0407},
    {"French", 0x040C},
    {"Russian", 0x0419},
    {"Greek", 0x0408},
    {"Arabic", 0x0401},
    {"Hebrew", 0x040D},
};

constexpr CNamedId codePages[] = {
    {"Latin", 1252}, {"Japanese", 932}, {"Korean", 949}, {"Chinese_Simpl_GB", 936}, {"Chinese_Trad_Big", 950},
};

int find(const CNamedId* table, size_t count, const char* name)
{
    // The null test stands in the loop condition, so a null name never reaches strcmp and falls
    // through to 0.
    for (size_t i = 0; name != nullptr && i < count; ++i)
        if (std::strcmp(table[i].Name, name) == 0)
            return table[i].Id;
    return 0;
}

} // namespace

bool IsValidId(TLanguageId language)
{
    // A primary language (low 10 bits) of the Windows table and a sublanguage.
    const int primary = language & 0x3FF;
    // 0x0409 has primary language 9 and sublanguage 1 and passes; 0x0009 has sublanguage 0 and
    // does not.
    return primary >= 0x01 && primary <= 0x92 && (language >> 10) >= 1;
}

TLanguageId GetId(const char* name)
{
    return TLanguageId(find(languages, std::size(languages), name));
}

} // namespace Languages

namespace CodePages
{

int GetId(const char* name)
{
    return Languages::find(Languages::codePages, std::size(Languages::codePages), name);
}

unsigned GetLastUserCodePage()
{
    return 0xFFFF;
}

} // namespace CodePages
