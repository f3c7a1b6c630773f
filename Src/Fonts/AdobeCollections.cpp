/*
 * Gives the Adobe character collections code page numbers of their own and translates these into
 * the names that PDF uses. GetPdfCodePage picks the number for a language, and the
 * CAdobeUnicodeSets methods take such a number and find its names in one table. Identity stands
 * outside that table and is treated separately.
 */
#include "AdobeCollections.h"

#include "Glossan/Languages.h"
#include "Orv/Exceptions.h"

namespace Pagewright
{

namespace AdobeCodePages
{

uint32_t FirstValidUserCodePage()
{
    // The base of the numbers below, which take the offsets 1 to 8; a further collection needs an
    // offset of its own.
    return CodePages::GetLastUserCodePage();
}
uint32_t GB1_2()
{
    return FirstValidUserCodePage() + 1;
}
uint32_t GB1_4()
{
    return FirstValidUserCodePage() + 2;
}
uint32_t CNS1_0()
{
    return FirstValidUserCodePage() + 3;
}
uint32_t CNS1_3()
{
    return FirstValidUserCodePage() + 4;
}
uint32_t Japan1_2()
{
    return FirstValidUserCodePage() + 5;
}
uint32_t Japan1_4()
{
    return FirstValidUserCodePage() + 6;
}
uint32_t Korea1_1()
{
    return FirstValidUserCodePage() + 7;
}
uint32_t Identity()
{
    return FirstValidUserCodePage() + 8;
}

} // namespace AdobeCodePages

namespace
{

struct CAdobeCodePageAndName
{
    // A function and not a number, so that the base is asked for at lookup and not during static
    // initialization.
    uint32_t (*CodePage)();
    const char* Name;
    const char* FromUnicode;
};

// The simplified, traditional, Japanese and Korean tables in this order.
const CAdobeCodePageAndName collections[] = {
    {AdobeCodePages::GB1_2, "Adobe-GB1-2", "UniGB-UCS2-"},
    {AdobeCodePages::GB1_4, "Adobe-GB1-4", "UniGB-UCS2-"},
    {AdobeCodePages::CNS1_0, "Adobe-CNS1-0", "UniCNS-UCS2-"},
    {AdobeCodePages::CNS1_3, "Adobe-CNS1-3", "UniCNS-UCS2-"},
    {AdobeCodePages::Japan1_2, "Adobe-Japan1-2", "UniJIS-UCS2-"},
    {AdobeCodePages::Japan1_4, "Adobe-Japan1-4", "UniJIS-UCS2-"},
    {AdobeCodePages::Korea1_1, "Adobe-Korea1-1", "UniKS-UCS2-"},
};

// Identity has no row, so callers must deal with it first; any unknown number is an internal
// error.
const CAdobeCodePageAndName& row(uint32_t codePage)
{
    for (const CAdobeCodePageAndName& r : collections)
        if (r.CodePage() == codePage)
            return r;
    ORV_INTERNAL_ERROR();
}

} // namespace

uint32_t GetPdfCodePage(uint16_t language)
{
    // Chinese is recognized by its ANSI code page, so all languages sharing that page get the same
    // collection; Japanese and Korean must match by language. Where the table has two supplements,
    // the lower one is returned.
    const int codePage = Languages::GetCodePage(language, Languages::CodePageAnsi);
    if (codePage == CodePages::GetId("Chinese_Simpl_GB"))
        return AdobeCodePages::GB1_2();
    if (codePage == CodePages::GetId("Chinese_Trad_Big"))
        return AdobeCodePages::CNS1_0();
    if (language == Languages::GetId("Japanese"))
        return AdobeCodePages::Japan1_2();
    if (language == Languages::GetId("Korean"))
        return AdobeCodePages::Korea1_1();
    return AdobeCodePages::Identity();
}

Orv::CString CAdobeUnicodeSets::GetName(uint32_t codePage)
{
    if (codePage == AdobeCodePages::Identity())
        return "Adobe-Identity-0";
    return row(codePage).Name;
}

void CAdobeUnicodeSets::GetCIDSystemInfo(uint32_t codePage, Orv::CString& registry, Orv::CString& ordering,
                                         int& supplement)
{
    parseSetName(GetName(codePage), registry, ordering, supplement);
}

void CAdobeUnicodeSets::parseSetName(const Orv::CString& name, Orv::CString& registry, Orv::CString& ordering,
                                     int& supplement)
{
    // In "Adobe-GB1-2" the hyphens are at 5 and 9, which gives "Adobe", "GB1" and 2.
    const int first = name.Find("-");
    const int second = first < 0 ? -1 : name.Find("-", first + 1);
    if (second < 0 || !name.Mid(second + 1).Value(supplement))
        ORV_INTERNAL_ERROR();
    registry = name.Mid(0, first);
    ordering = name.Mid(first + 1, second - first - 1);
}

Orv::CString CAdobeUnicodeSets::GetUnicodeTableName(uint32_t codePage, bool vertical)
{
    // For example GB1_2 gives "UniGB-UCS2-V" when vertical. Identity ends in the internal error of
    // row.
    return Orv::CString(row(codePage).FromUnicode) + (vertical ? "V" : "H");
}

} // namespace Pagewright
