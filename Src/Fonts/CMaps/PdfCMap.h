#pragma once

// A predefined CMap. Made by the CMap cache for the composite fonts.

#include "IPdfCMap.h"

#include "Orv/String.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace Pagewright
{

// Codes low to high map to first, first + 1, ...
struct CConversionItem
{
    int low = 0;
    int high = 0;
    int first = 0;
};

struct CCodeSpaceRange
{
    int bytes = 2;
    int low = -1;
    int high = -1;
};

// A predefined CMap read from its cache file, or else from its resource file (and then cached); it
// never changes afterwards. Made only by the CMap cache, which also loads its parent.
class CPdfCMap : public IPdfCMap
{
public:
    // The record of the cache files; readers take versions 0 to 2.
    static constexpr int RecordVersion = 2;
    static constexpr long long Signature = 0x68077D6632A64008LL;

    CPdfCMap(const Orv::CString& name, const IPdfCMapCreator* creator, bool stopAtCidCount);

    int Convert(int code) const override;
    int InverseConvert(int value) const override;
    void GetAllValues(Orv::CUnicodeSet& codes, Orv::CUnicodeSet& values) const override;
    int GetCidCount() const override { return m_contents.cidCount; }
    Orv::CString GetRegistry() const override { return m_contents.registry; }
    Orv::CString GetOrdering() const override { return m_contents.ordering; }
    Orv::CString GetSupplement() const override { return m_contents.supplement; }
    bool HasValue(int code, int byteCount) const override;
    void Serialize(Orv::CArchive& archive) override;

    // The resource file of a name: CMap/<name> in the shared folder "DIZIRResources", or else in the
    // resources directory's "Resource" folder.
    static Orv::CUnicodeString GetFileName(const Orv::CString& name);
    // The cache file of a name in the application-data folder's "Export" folder.
    static Orv::CUnicodeString GetCacheFolder();

private:
    class CResourceReader;

    // The parsed contents: what a cache record holds.
    struct CContents
    {
        bool stop = false;
        int cidCount = -1;
        Orv::CString parentName;
        Orv::CPtr<const CPdfCMap> parent;
        std::vector<std::pair<int, int>> singles; // in the order read
        Orv::CString registry, ordering, supplement;
        std::vector<CConversionItem> ranges; // in the order read
        std::vector<CCodeSpaceRange> codeSpaces;
    };

    bool loadFromCache();
    void storeToCache() const;
    bool readFromFile(const Orv::CUnicodeString& path);
    void writeToFile(const Orv::CUnicodeString& path) const;
    void serialize(Orv::CArchive& archive, CContents& contents) const;
    void parseFile(const Orv::CUnicodeString& path);
    Orv::CPtr<const CPdfCMap> loadParent(const Orv::CString& name) const;
    // The lookup tables of the contents: the first value of each single code, the ranges by code and by
    // value.
    void index();
    bool convert(int code, int& value) const;
    bool inverseConvert(int value, int& code) const;

    const IPdfCMapCreator* m_creator;
    Orv::CString m_name;
    CContents m_contents;
    std::unordered_map<int, int> m_single;
    std::vector<CConversionItem> m_byCode;
    std::vector<CConversionItem> m_byValue;
};

} // namespace Pagewright
