/*
 * Turns font requests into physical fonts, glyph clusters and PDF fonts. A request first finds a
 * font file, which becomes a physical descriptor shared with earlier requests for the same file;
 * the cluster built on it receives the manager itself, which is also the creator of font
 * descriptors. The indices handed out are positions in arrays that are appended to and not
 * reordered, so they stay good. Parameters with a font factory and a fonts creator have to be set
 * first, because both are fetched at use and a missing one is an internal error.
 */
#include "FontsManager.h"

#include "OutsideModule.h"

#include "ClassRegistration.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

namespace Pagewright
{

namespace
{

int styleBits(const CFontParams& request)
{
    return (request.Bold ? Fonts::RequestBold : 0) | (request.Italic ? Fonts::RequestItalic : 0) |
           (request.EmbeddingMode == FontsNotEmbedded ? Fonts::RequestNotEmbedded : 0);
}

bool forbidsEmbedding(const Fonts::IFontFile& file)
{
    Fonts::CFontParams record;
    file.GetFontParams(record);
    return (record.Flags & Fonts::FontNoEmbedding) != 0;
}

// Fonts whose glyphs exist only in their program, embedded even when embedding is off.
bool isFontAlwaysEmbeded(const Fonts::IFontFile& file)
{
    const Orv::CString name = file.GetName();
    return name.CompareNoCase("PMingLiU") == 0 || name.CompareNoCase("MingLiU") == 0;
}

} // namespace

CFontsManager::CFontsManager() = default;

// The predefined sets stand in until SetCollections stores a pointer; the manager does not own the
// collections given, so they must outlive it.
const IAdobeCollections& CFontsManager::GetCollections() const
{
    return m_collections != nullptr ? *m_collections : CAdobeUnicodeSets::GetCollections();
}

void CFontsManager::SetFontsManagerParams(const Orv::CPtr<IFontsManagerParams>& params)
{
    if (!params)
        ORV_INTERNAL_ERROR();
    m_params = params;
}

const CFontDescriptorImpl& CFontsManager::font(uint16_t index) const
{
    if (index >= m_fonts.GetSize())
        ORV_INTERNAL_ERROR();
    return *m_fonts[index];
}

const ISimpleFontDescriptor* CFontsManager::GetFont(uint16_t index) const
{
    return &font(index);
}

// The answer follows decideEmbedding: true once the physical font behind this PDF font has been
// marked as embedded.
bool CFontsManager::ShouldEmulateBoldItalic(uint16_t index) const
{
    return font(index).GetPhysical()->IsEmbedded();
}

// Fetched from the parameters at each call, so nothing is cached here and parameters set later
// take effect at once.
IFontsCreator& CFontsManager::fontsCreator() const
{
    IFontsCreator* creator = m_params ? m_params->GetFontsCreator() : nullptr;
    if (creator == nullptr)
        ORV_INTERNAL_ERROR();
    return *creator;
}

// The codes used here are 0 when no font file was found, 1 when a character has no glyph and 2
// when the font forbids embedding. Without parameters or a callback the warning is dropped and the
// work goes on.
void CFontsManager::warn(int code, const CFontParams& request) const
{
    if (m_params && m_params->GetCallback() != nullptr)
        m_params->GetCallback()->OnFontWarning(code, request);
}

// Searches in falling order of fit: the styled face, the face without style bits if embedding is
// wanted, a styled face that is not to be embedded, and at last a fallback font. The result is
// never null; when even the fallback is missing, that is an internal error.
Orv::CPtr<Fonts::IFontFile> CFontsManager::findFontFile(const CFontParams& request)
{
    const Fonts::IFontFactory* factory = m_params ? m_params->GetFontFactory() : nullptr;
    if (factory == nullptr)
        ORV_INTERNAL_ERROR();
    const int style = styleBits(request);
    Orv::CPtr<Fonts::IFontFile> file = factory->CreateFontFile(request, style, 2);
    if (!file && request.EmbeddingMode != FontsNotEmbedded)
    {
        file = factory->CreateFontFile(request, 0, 2);
        // A face that cannot be embedded: the styled face, not to be embedded, serves as well. Nothing
        // found then is a missing font like any other.
        if (file && (file->GetKind() == Fonts::FontKindDevice || forbidsEmbedding(*file)))
            file = factory->CreateFontFile(request, (style & 3) | Fonts::RequestNotEmbedded, 2);
    }
    // A face found only by a later search is returned without a warning; code 0 is kept for the
    // case where the factory found nothing.
    if (file)
        return file;
    warn(0, request);
    if (!m_services)
        m_services = CreateOutsideModule<Fonts::IFontServices>(L"FontSupport.FontServices");
    const Orv::CPtr<Fonts::IFallbackFonts> fallback = m_services->GetFallbackFonts();
    if (!fallback)
        ORV_INTERNAL_ERROR();
    // The style bits reach the fallback only when the request is not embedded; an embedded request
    // takes the fallback without them.
    file = request.EmbeddingMode == FontsNotEmbedded ? fallback->GetFallbackFont(1, style)
                                                     : fallback->GetFallbackFont(0, 0);
    if (!file)
        ORV_INTERNAL_ERROR();
    return file;
}

// Duplicates are caught twice: by request, which saves the search, and by file, since different
// requests can lead to the same font file. Embedding is decided once, by the request that first
// brought the file; later requests that reach the same file share that decision.
int CFontsManager::CreatePhysicalFontDescriptor(const CFontParams& request)
{
    if (const int* known = m_physicalByRequest.Lookup(request))
        return *known;
    Orv::CPtr<CPhysicalFontDescriptorImpl> physical(new CPhysicalFontDescriptorImpl(findFontFile(request)));
    // On a match the new descriptor is dropped and the request is remembered under the existing
    // index, so the next lookup ends at the map.
    for (int i = 0; i < m_physicalFonts.GetSize(); ++i)
        if (m_physicalFonts[i]->IsEqual(physical))
        {
            m_physicalByRequest.SetAt(request, i);
            return i;
        }
    m_physicalFonts.Add(physical);
    const int index = m_physicalFonts.GetSize() - 1;
    m_physicalByRequest.SetAt(request, index);
    decideEmbedding(request, *physical);
    return index;
}

void CFontsManager::decideEmbedding(const CFontParams& request, CPhysicalFontDescriptorImpl& physical)
{
    const Fonts::IFontFile& file = *physical.FontFile();
    // A font that is always embedded passes this test even when the request turns embedding off.
    if (request.EmbeddingMode == FontsNotEmbedded && !isFontAlwaysEmbeded(file))
        return;
    if (file.GetKind() == Fonts::FontKindDevice)
        return;
    Fonts::CFontParams record;
    file.GetFontParams(record);
    // The font stays usable after the warning, but is neither marked as embedded nor given to the
    // fonts creator.
    if ((record.Flags & Fonts::FontNoEmbedding) != 0)
    {
        warn(2, request);
        return;
    }
    // A request without embedding gets here only for the fonts that are always embedded, and those
    // are cut down to a subset as well. The font's own flag against subsetting wins over both
    // modes, so the whole font is then embedded.
    const bool subset =
        (request.EmbeddingMode == FontsNotEmbedded || request.EmbeddingMode == FontsEmbeddedSubset) &&
        (record.Flags & Fonts::FontNoSubsetting) == 0;
    // The mark and the handover belong together: ShouldEmulateBoldItalic reads the mark, while the
    // fonts creator needs the font itself.
    physical.SetEmbedded();
    fontsCreator().AddPhysicalFont(&physical, subset);
}

IPhysicalFontDescriptor* CFontsManager::GetPhysicalFontDescriptor(int index) const
{
    // The cast turns a negative index into a very large number, so one comparison covers both ends
    // of the range.
    if (unsigned(index) >= unsigned(m_physicalFonts.GetSize()) || !m_physicalFonts[index])
        ORV_INTERNAL_ERROR();
    return m_physicalFonts[index];
}

// There is one cluster for each distinct request, even where several requests share a physical
// font. Cluster indices and physical font indices are therefore separate numberings and must not
// be mixed.
int CFontsManager::CreateFontCluster(const CFontParams& request)
{
    if (const int* known = m_clusterByRequest.Lookup(request))
        return *known;
    const int physical = CreatePhysicalFontDescriptor(request);
    m_clusters.Add(CFontDescriptorsCluster(m_physicalFonts[physical], request, *this));
    const int index = m_clusters.GetSize() - 1;
    m_clusterByRequest.SetAt(request, index);
    return index;
}

// Unlike CreateFontCluster this adds nothing, so a request that has no cluster yet is an internal
// error.
int CFontsManager::FindFontCluster(const CFontParams& request) const
{
    const int* known = m_clusterByRequest.Lookup(request);
    if (known == nullptr)
        ORV_INTERNAL_ERROR();
    return *known;
}

CFontDescriptorsCluster& CFontsManager::cluster(int index)
{
    if (unsigned(index) >= unsigned(m_clusters.GetSize()))
        ORV_INTERNAL_ERROR();
    return m_clusters[index];
}

const CFontDescriptorsCluster& CFontsManager::cluster(int index) const
{
    // The cast is sound because the other overload changes nothing; it checks the index and
    // returns the element.
    return const_cast<CFontsManager*>(this)->cluster(index);
}

CGlyphSize CFontsManager::GetGlyphSize(int clusterIndex, uint32_t glyph)
{
    const CFontDescriptorsCluster& c = cluster(clusterIndex);
    // A fresh record for every glyph: nothing of the one before remains where a font leaves fields out.
    Fonts::CGlyphMetrics metrics;
    // The glyph number belongs to the cluster and has to be translated to the font file's own
    // glyph index before the file is asked.
    c.GetPhysicalFont()->FontFile()->GetGlyphMetrics(c.GetFontGlyphIndex(glyph), metrics);
    const bool vertical = c.GetRequest().Vertical;
    CGlyphSize size;
    size.OriginX = vertical ? metrics.VerticalOriginX : metrics.HorizontalOriginX;
    size.OriginY = vertical ? metrics.VerticalOriginY : metrics.HorizontalOriginY;
    size.BlackBoxWidth = metrics.BlackBoxWidth;
    size.BlackBoxHeight = metrics.BlackBoxHeight;
    size.Advance = vertical ? metrics.VerticalAdvance : metrics.HorizontalAdvance;
    // The sizes stay in the font's units and need this value to be scaled: an advance of 500 with
    // 1000 units per em is half an em.
    size.UnitsPerEm = metrics.UnitsPerEm;
    size.Vertical = vertical;
    return size;
}

uint32_t CFontsManager::AddGlyph(int clusterIndex, const Orv::CUnicodeString& text, wchar_t character,
                                 uint16_t glyphIndex, uint16_t language)
{
    CFontDescriptorsCluster& c = cluster(clusterIndex);
    CFontDescriptorGlyph glyph{text, character, glyphIndex};
    // Index 0 means that the font has no glyph for the character. The space glyph is drawn
    // instead, or glyph 0 if the font has no space either, while the text and character stay as
    // given. A space with index 0 passes without a warning.
    if (character != L' ' && glyphIndex == 0)
    {
        warn(1, c.GetRequest());
        const int space = c.GetPhysicalFont()->FontFile()->GetGlyphIndex(L' ', false);
        glyph.GlyphIndex = space < 0 ? 0 : uint16_t(space);
    }
    return c.AddGlyph(glyph, language);
}

void CFontsManager::GetPdfFontIndexAndGlyph(int clusterIndex, uint32_t glyph, uint16_t& fontIndex,
                                            uint16_t& code) const
{
    fontIndex = cluster(clusterIndex).FindGlyphFont(glyph, code);
}

Orv::CString CFontsManager::createPostscriptName(const CFontParams& request)
{
    if (!m_names)
        m_names = CreateOutsideModule<Fonts::IInternalNamesManager>(L"FontSupport.InternalNamesManager");
    const Orv::CString name(m_names->GetPostscriptName(request.FamilyName));
    Orv::CString withoutSpaces;
    // Takes out blanks only, so "Some Font" becomes "SomeFont"; other characters stay as they are.
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] != ' ')
            withoutSpaces += name[i];
    return withoutSpaces;
}

Orv::CPtr<CFontDescriptorImpl> CFontsManager::CreateDescriptor(const CFontParams& request,
                                                               CPhysicalFontDescriptorImpl* physical,
                                                               TPdfFontEncoding encoding)
{
    // Must be taken before the descriptor is added, because it is the position where the
    // descriptor will land and the index by which GetFont finds it.
    const uint16_t identificator = uint16_t(m_fonts.GetSize());
    // Fetched before anything is stored, so a missing creator leaves no half-registered font
    // behind.
    IFontsCreator& creator = fontsCreator();
    const Orv::CString internalName = creator.GenerateFreeFontName();
    uint32_t flags = request.Vertical ? uint32_t(FontDescriptorVertical) : 0u;
    if (request.Bold)
        flags |= FontDescriptorBold;
    if (request.Italic)
        flags |= FontDescriptorItalic;
    if (request.SmallCaps)
        flags |= FontDescriptorSmallCaps;
    Orv::CPtr<CFontDescriptorImpl> descriptor(new CFontDescriptorImpl(
        physical, identificator, internalName, createPostscriptName(request), flags, encoding));
    // The manager and the fonts creator hold the same descriptor object.
    m_fonts.Add(descriptor);
    creator.AddFont(descriptor);
    return descriptor;
}

} // namespace Pagewright

PAGEWRIGHT_REGISTER_CLASS(Pagewright::CFontsManagerParams, L"Pagewright.IFontsManagerParams");
PAGEWRIGHT_REGISTER_CLASS(Pagewright::CFontsManager, L"Pagewright.IFontsManager");
