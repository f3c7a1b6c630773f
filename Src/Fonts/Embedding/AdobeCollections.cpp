#include "AdobeCollections.h"

#include "OutsideModule.h"
#include "PdfErrors.h"

#include "Glossan/Languages.h"
#include "Orv/Exceptions.h"
#include "Orv/Messages.h"

#include <memory>

namespace Pagewright
{

namespace AdobeCodePages
{

uint32_t FirstValidUserCodePage()
{
    // The ids of the collections are this base plus 1 to 8. They are functions because the base
    // comes from a call at run time.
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
    // Identity has no row in the collections table, so rowIndex raises an error for it and GetName
    // treats it apart.
    return FirstValidUserCodePage() + 8;
}

} // namespace AdobeCodePages

namespace
{

struct CAdobeCodePageAndName
{
    // A function rather than a number, so the id is worked out at lookup and not while static
    // objects are being initialised.
    uint32_t (*CodePage)();
    const char* Name;
    // Only the start of a CMap name; GetUnicodeTableName adds H or V.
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

constexpr int rowCount = int(std::size(collections));

// The index also selects the matching set in m_sets, so both follow the order of the table.
int rowIndex(uint32_t codePage)
{
    for (int i = 0; i < rowCount; ++i)
        if (collections[i].CodePage() == codePage)
            return i;
    ORV_INTERNAL_ERROR();
}

const CAdobeCodePageAndName& row(uint32_t codePage)
{
    return collections[rowIndex(codePage)];
}

// The rows of a collection's supplements, lowest first.
void rowsOf(TPdfFontEncoding collection, int& first, int& last)
{
    // These numbers are positions in the collections table. Inserting or moving a row there means
    // changing them too.
    switch (collection)
    {
    case PdfFontAdobeGB1:
        first = 0, last = 1;
        return;
    case PdfFontAdobeCNS1:
        first = 2, last = 3;
        return;
    case PdfFontAdobeJapan1:
        first = 4, last = 5;
        return;
    case PdfFontAdobeKorea1:
        first = last = 6;
        return;
    default:
        ORV_INTERNAL_ERROR();
    }
}

// The supplement is the last part of the name: "Adobe-Japan1-4" gives 4.
int supplementOf(int rowIndex)
{
    Orv::CString registry, ordering;
    int supplement = 0;
    CAdobeUnicodeSets::parseSetName(collections[rowIndex].Name, registry, ordering, supplement);
    return supplement;
}

// Without the CMaps no collection covers any character.
class CNoCollections final : public IAdobeCollections
{
public:
    int GetVersion(TPdfFontEncoding, wchar_t) const override { return -1; }
    int GetCid(TPdfFontEncoding, wchar_t, bool) const override { return -1; }
};

std::unique_ptr<const CAdobeUnicodeSets> buildCollections()
{
    try
    {
        return std::make_unique<const CAdobeUnicodeSets>(
            CreateOutsideModule<const IPdfCMapCreator>(L"Pagewright.IPdfCMapCreator"));
    }
    catch (Orv::CException* e)
    {
        Orv::Warning(e);
        // The exception is caught by pointer, so the handler has to release it after the warning
        // is given.
        e->Delete();
        return nullptr;
    }
}

} // namespace

const IAdobeCollections& CAdobeUnicodeSets::GetCollections()
{
    // Built once: a failure is not tried again at every call.
    static const CNoCollections none;
    // A function's static is initialised once, even with several threads, and lives until the
    // program ends, so the returned reference stays valid.
    static const std::unique_ptr<const CAdobeUnicodeSets> sets = buildCollections();
    return sets ? static_cast<const IAdobeCollections&>(*sets) : none;
}

CAdobeUnicodeSets::CAdobeUnicodeSets(Orv::CPtr<const IPdfCMapCreator> cmaps) : m_cmaps(std::move(cmaps))
{
    if (!m_cmaps)
        ORV_INTERNAL_ERROR();
    for (int i = 0; i < rowCount; ++i)
    {
        const int count = cmap(collections[i].Name)->GetCidCount();
        if (count < 0)
            Orv::GenerateCheck(ERR_PAGEWRIGHT_CMAP_CORRUPTED,
                               Orv::CString(collections[i].Name).CreateUnicodeString(0));
        const Orv::CPtr<const IPdfCMap> fromUnicode = GetUnicodeToCIDMap(collections[i].CodePage(), false);
        Orv::CUnicodeSet codes, cids;
        fromUnicode->GetAllValues(codes, cids);
        codes.ForEach(
            [&](uint32_t code)
            {
                // Supplements of one collection share the same Unicode table, so the CID count
                // tells them apart: a character belongs to a supplement only if its CID is below
                // that count. With a count of 100, CID 99 is in and CID 100 is out.
                const int cid = fromUnicode->Convert(int(code));
                if (cid >= 0 && cid < count)
                    m_sets[i].Add(code);
            });
    }
}

Orv::CPtr<const IPdfCMap> CAdobeUnicodeSets::cmap(const Orv::CString& name) const
{
    // A missing CMap raises an error here, so callers use the result without a null check.
    Orv::CPtr<const IPdfCMap> found = m_cmaps->GetCMap(name);
    if (!found)
        ORV_INTERNAL_ERROR();
    return found;
}

const Orv::CUnicodeSet& CAdobeUnicodeSets::GetUnicodeSet(uint32_t codePage) const
{
    return m_sets[rowIndex(codePage)];
}

Orv::CPtr<const IPdfCMap> CAdobeUnicodeSets::GetUnicodeToCIDMap(uint32_t codePage, bool vertical) const
{
    return cmap(GetUnicodeTableName(codePage, vertical));
}

Orv::CPtr<const IPdfCMap> CAdobeUnicodeSets::GetCIDToUnicodeMap(uint32_t codePage) const
{
    Orv::CString registry, ordering;
    int supplement = 0;
    // The supplement is left out of the map's name: Adobe-GB1-2 and Adobe-GB1-4 both use
    // Adobe-GB1-UCS2.
    GetCIDSystemInfo(codePage, registry, ordering, supplement);
    return cmap(registry + "-" + ordering + "-UCS2");
}

int CAdobeUnicodeSets::GetVersion(TPdfFontEncoding collection, wchar_t character) const
{
    int first = 0, last = 0;
    rowsOf(collection, first, last);
    // The tables are UCS-2, and wchar_t is wider than 16 bits on some platforms.
    if (uint32_t(character) > 0xFFFF)
        return -1;
    // Rows run from the lowest supplement up, so the result is the lowest one that has the
    // character. A Japanese character found only in the second row gives 4.
    for (int i = first; i <= last; ++i)
        if (m_sets[i].Contains(uint32_t(character)))
            return supplementOf(i);
    return -1;
}

int CAdobeUnicodeSets::GetCid(TPdfFontEncoding collection, wchar_t character, bool vertical) const
{
    int first = 0, last = 0;
    rowsOf(collection, first, last);
    if (uint32_t(character) > 0xFFFF)
        return -1;
    // Uses the highest supplement's row, so the CID may lie beyond a lower supplement. GetVersion
    // tells which supplement is needed.
    return GetUnicodeToCIDMap(collections[last].CodePage(), vertical)->Convert(int(character));
}

uint32_t GetPdfCodePage(uint16_t language)
{
    // Chinese is told by its ANSI code page, Japanese and Korean by the language itself. Where a
    // collection has two supplements the lower one is chosen, and other languages get Identity.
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
    // For "Adobe-GB1-2" the hyphens are at 5 and 9, which gives "Adobe", "GB1" and 2. A name
    // without two hyphens or without a number at the end raises an error.
    const int first = name.Find("-");
    const int second = first < 0 ? -1 : name.Find("-", first + 1);
    if (second < 0 || !name.Mid(second + 1).Value(supplement))
        ORV_INTERNAL_ERROR();
    registry = name.Mid(0, first);
    ordering = name.Mid(first + 1, second - first - 1);
}

Orv::CString CAdobeUnicodeSets::GetUnicodeTableName(uint32_t codePage, bool vertical)
{
    return Orv::CString(row(codePage).FromUnicode) + (vertical ? "V" : "H");
}

} // namespace Pagewright
