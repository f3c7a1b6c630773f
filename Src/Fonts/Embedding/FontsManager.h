#pragma once

// The implementation of the fonts manager and its parameters. Registered for clients and the shaping service
// to create.

#include "FontDescriptorsCluster.h"
#include "IFontsCreator.h"
#include "IFontsManager.h"

#include "Fonts/FontServices.h"
#include "Fonts/InternalNamesManager.h"

namespace Pagewright
{

// "Pagewright.IFontsManagerParams".
class CFontsManagerParams final : public IFontsManagerParams
{
public:
    IFontsCreator* GetFontsCreator() const override { return m_creator; }
    void SetFontsCreator(IFontsCreator* creator) override { m_creator = creator; }
    const Fonts::IFontFactory* GetFontFactory() const override { return m_factory; }
    void SetFontFactory(const Fonts::IFontFactory* factory) override { m_factory = factory; }
    IFontsManagerCallback* GetCallback() const override { return m_callback; }
    void SetCallback(IFontsManagerCallback* callback) override { m_callback = callback; }

private:
    Orv::CPtr<IFontsCreator> m_creator;
    Orv::CPtr<const Fonts::IFontFactory> m_factory;
    IFontsManagerCallback* m_callback = nullptr;
};

// "Pagewright.IFontsManager": finds a physical font for every request, decides its embedding, and places
// the glyphs shown in PDF fonts through one cluster per request.
class CFontsManager final : public IFontsManager, public IFontDescriptorsCreator
{
public:
    CFontsManager();

    IFontsManagerParams* GetFontsManagerParams() const override { return m_params; }
    void SetFontsManagerParams(const Orv::CPtr<IFontsManagerParams>& params) override;
    const ISimpleFontDescriptor* GetFont(uint16_t index) const override;
    bool ShouldEmulateBoldItalic(uint16_t index) const override;
    int CreatePhysicalFontDescriptor(const CFontParams& request) override;
    IPhysicalFontDescriptor* GetPhysicalFontDescriptor(int index) const override;
    int CreateFontCluster(const CFontParams& request) override;
    int FindFontCluster(const CFontParams& request) const override;
    CGlyphSize GetGlyphSize(int cluster, uint32_t glyph) override;
    uint32_t AddGlyph(int cluster, const Orv::CUnicodeString& text, wchar_t character, uint16_t glyphIndex,
                      uint16_t language) override;
    void GetPdfFontIndexAndGlyph(int cluster, uint32_t glyph, uint16_t& font, uint16_t& code) const override;

    Orv::CPtr<CFontDescriptorImpl> CreateDescriptor(const CFontParams& request,
                                                    CPhysicalFontDescriptorImpl* physical,
                                                    TPdfFontEncoding encoding) override;
    // The character collections the clusters place CJK text with: those of the predefined CMaps unless
    // others are given.
    const IAdobeCollections& GetCollections() const override;
    void SetCollections(const IAdobeCollections& collections) { m_collections = &collections; }

private:
    Orv::CPtr<Fonts::IFontFile> findFontFile(const CFontParams& request);
    void decideEmbedding(const CFontParams& request, CPhysicalFontDescriptorImpl& physical);
    Orv::CString createPostscriptName(const CFontParams& request);
    IFontsCreator& fontsCreator() const;
    void warn(int code, const CFontParams& request) const;
    const CFontDescriptorImpl& font(uint16_t index) const;
    CFontDescriptorsCluster& cluster(int index);
    const CFontDescriptorsCluster& cluster(int index) const;

    Orv::CPtr<IFontsManagerParams> m_params;
    Orv::CArray<Orv::CPtr<CPhysicalFontDescriptorImpl>> m_physicalFonts;
    Orv::CArray<CFontDescriptorsCluster> m_clusters;
    Orv::CArray<Orv::CPtr<CFontDescriptorImpl>> m_fonts;
    Orv::CMap<CFontParams, int> m_clusterByRequest;
    Orv::CMap<CFontParams, int> m_physicalByRequest;
    // The outside modules, created at first use and kept.
    Orv::CPtr<Fonts::IFontServices> m_services;
    Orv::CPtr<Fonts::IInternalNamesManager> m_names;
    const IAdobeCollections* m_collections = nullptr;
};

} // namespace Pagewright
