#pragma once

// The Adobe character collections: their code pages, CMaps and the CID of a character. Used by the fonts
// manager and the fonts creator for composite fonts.

#include "IFontDescriptor.h"
#include "IPdfCMap.h"

#include "Orv/String.h"
#include "Orv/UnicodeSet.h"

#include <cstdint>

namespace Pagewright
{

// Code pages of the Adobe character collections: library-private identifiers after the language
// library's last user code page.
namespace AdobeCodePages
{
uint32_t FirstValidUserCodePage();
uint32_t GB1_2();
uint32_t GB1_4();
uint32_t CNS1_0();
uint32_t CNS1_3();
uint32_t Japan1_2();
uint32_t Japan1_4();
uint32_t Korea1_1();
uint32_t Identity();
} // namespace AdobeCodePages

// The collection code page of a language: Adobe-GB1-2 for simplified Chinese, Adobe-CNS1-0 for traditional
// Chinese, Adobe-Japan1-2 for Japanese, Adobe-Korea1-1 for Korean, Identity for every other language.
uint32_t GetPdfCodePage(uint16_t language);

// What the font descriptors clusters need of the collections: which supplement covers a character and
// its CID there.
class IAdobeCollections
{
public:
    // The lowest supplement of the collection (an encoding of 2 to 5) whose set holds the character; -1
    // when none does.
    virtual int GetVersion(TPdfFontEncoding collection, wchar_t character) const = 0;
    // The character's CID in the collection's highest supplement, its vertical form when asked and there is
    // one; -1 for none.
    virtual int GetCid(TPdfFontEncoding collection, wchar_t character, bool vertical) const = 0;

protected:
    ~IAdobeCollections() = default;
};

// The names and parts of the collections, and their Unicode sets built from the predefined CMaps: the
// characters each supplement covers, and the CIDs the collection's Unicode CMaps give them.
class CAdobeUnicodeSets final : public IAdobeCollections
{
public:
    // The sets of the process, built at the first call. When the CMaps cannot be read, the failure is
    // reported once as a warning and no collection covers any character (text goes to Identity fonts).
    static const IAdobeCollections& GetCollections();
    // The sets; a CMap that cannot be read raises its failure.
    explicit CAdobeUnicodeSets(Orv::CPtr<const IPdfCMapCreator> cmaps);

    // The set of a supplement's code page; another code page is an internal error.
    const Orv::CUnicodeSet& GetUnicodeSet(uint32_t codePage) const;
    // The collection's Unicode-to-CID CMap, such as UniJIS-UCS2-V.
    Orv::CPtr<const IPdfCMap> GetUnicodeToCIDMap(uint32_t codePage, bool vertical) const;
    // The collection's CID-to-Unicode CMap, such as Adobe-Japan1-UCS2.
    Orv::CPtr<const IPdfCMap> GetCIDToUnicodeMap(uint32_t codePage) const;
    int GetVersion(TPdfFontEncoding collection, wchar_t character) const override;
    int GetCid(TPdfFontEncoding collection, wchar_t character, bool vertical) const override;

    // "Adobe-Identity-0" for the Identity code page, else the collection supplement's name; another code
    // page is an internal error.
    static Orv::CString GetName(uint32_t codePage);
    static void GetCIDSystemInfo(uint32_t codePage, Orv::CString& registry, Orv::CString& ordering,
                                 int& supplement);
    // Registry, ordering and supplement of a name such as "Adobe-GB1-2"; a supplement that is no number is
    // an internal error.
    static void parseSetName(const Orv::CString& name, Orv::CString& registry, Orv::CString& ordering,
                             int& supplement);
    // The Unicode-to-CID CMap of the collection, such as "UniJIS-UCS2-V".
    static Orv::CString GetUnicodeTableName(uint32_t codePage, bool vertical);

private:
    Orv::CPtr<const IPdfCMap> cmap(const Orv::CString& name) const;

    Orv::CPtr<const IPdfCMapCreator> m_cmaps;
    Orv::CUnicodeSet m_sets[7]; // by the rows of the collections' table
};

} // namespace Pagewright
