#include "Glossan/Languages.h"

#include "Orv/Exceptions.h"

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

} // namespace Languages
