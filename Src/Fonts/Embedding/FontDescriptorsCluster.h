#pragma once

// The PDF fonts made from one font request. Used by the fonts manager.

#include "AdobeCollections.h"
#include "FontDescriptorImpl.h"
#include "FontParams.h"

namespace Pagewright
{

// Opens PDF fonts for a cluster: the fonts manager.
class IFontDescriptorsCreator
{
public:
    virtual Orv::CPtr<CFontDescriptorImpl> CreateDescriptor(const CFontParams& request,
                                                            CPhysicalFontDescriptorImpl* physical,
                                                            TPdfFontEncoding encoding) = 0;
    virtual const IAdobeCollections& GetCollections() const = 0;

protected:
    ~IFontDescriptorsCreator() = default;
};

// The PDF fonts made from one request over one physical font; it gives every glyph shown a PDF font and
// a code, and a handle to find them again.
class CFontDescriptorsCluster
{
public:
    struct CClusterGlyph
    {
        int FontPosition = 0;
        uint16_t Code = 0;

        bool operator==(const CClusterGlyph&) const = default;
    };

    CFontDescriptorsCluster(CPhysicalFontDescriptorImpl* physical, const CFontParams& request,
                            IFontDescriptorsCreator& creator);

    uint32_t AddGlyph(const CFontDescriptorGlyph& glyph, uint16_t language);
    // The PDF font index of the handle's font; its code through the out-parameter.
    uint16_t FindGlyphFont(uint32_t handle, uint16_t& code) const;
    uint16_t GetFontGlyphIndex(uint32_t handle) const;

    const CFontParams& GetRequest() const noexcept { return m_request; }
    CPhysicalFontDescriptorImpl* GetPhysicalFont() const noexcept { return m_physical; }

private:
    CFontDescriptorGlyph getRightDescriptorGlyph(const CFontDescriptorGlyph& glyph) const;
    void selectFontEncoding(const CFontDescriptorGlyph& glyph, uint16_t language, TPdfFontEncoding& encoding,
                            int& version) const;
    int getEncodingVersion(const CFontDescriptorGlyph& glyph, TPdfFontEncoding encoding) const;
    int findFreeCodeFontIndex(TPdfFontEncoding encoding) const;
    int findGlyphIndex(const CFontDescriptorGlyph& glyph) const;
    uint32_t addGlyph(const CFontDescriptorGlyph& glyph, uint16_t language);
    uint32_t addGlyphToFont(int position, const CFontDescriptorGlyph& glyph, int version);

    Orv::CPtr<CPhysicalFontDescriptorImpl> m_physical;
    CFontParams m_request;
    IFontDescriptorsCreator* m_creator;
    Orv::CArray<Orv::CPtr<CFontDescriptorImpl>> m_fonts;
    Orv::CArray<CClusterGlyph> m_glyphs;
    Orv::CMap<CClusterGlyph, uint32_t> m_handles;
    // The Identity fonts' codes are the CIDs of the embedded CFF program.
    bool m_programCids = false;
};

inline unsigned HashKey(const CFontDescriptorsCluster::CClusterGlyph& g)
{
    return unsigned(g.FontPosition) << 16 | g.Code;
}

} // namespace Pagewright
