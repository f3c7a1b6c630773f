/*
 * Places each glyph of one font request in a PDF font under a code, and returns a handle that
 * leads back to both. AddGlyph first settles which character the glyph stands for and looks for an
 * earlier placement; failing that, it selects an encoding, takes the first font of that encoding
 * with a free code or has the creator open one, and assigns the code. A handle is an index into
 * m_glyphs, while m_handles leads from font position and code to the handle. Fonts and placed
 * glyphs are only ever appended, so handles stay valid.
 */
#include "FontDescriptorsCluster.h"

#include "Glossan/Languages.h"
#include "Glossan/UnicodeProperties.h"
#include "Orv/Exceptions.h"

namespace Pagewright
{

namespace
{

constexpr TPdfFontEncoding cjkEncodings[] = {PdfFontAdobeGB1, PdfFontAdobeCNS1, PdfFontAdobeJapan1,
                                             PdfFontAdobeKorea1};

// The range test needs the four collections to stay next to each other in TPdfFontEncoding.
bool isCollection(TPdfFontEncoding e)
{
    return e >= PdfFontAdobeGB1 && e <= PdfFontAdobeKorea1;
}

uint16_t englishLanguage()
{
    static const uint16_t english = Languages::GetId("English");
    return english;
}

uint16_t spaceGlyph(const Fonts::IFontFile& file)
{
    // A file without a space glyph yields glyph 0.
    const int glyph = file.GetGlyphIndex(L' ', false);
    return glyph < 0 ? 0 : uint16_t(glyph);
}

} // namespace

CFontDescriptorsCluster::CFontDescriptorsCluster(CPhysicalFontDescriptorImpl* physical,
                                                 const CFontParams& request, IFontDescriptorsCreator& creator)
    : m_physical(physical), m_request(request), m_creator(&creator)
{
    if (!m_physical)
        ORV_INTERNAL_ERROR();
    m_physical->MarkGlyph(0);
    // Handle 0 is taken up front for glyph 0, before any font exists, so real placements start at
    // handle 1.
    m_glyphs.Add(CClusterGlyph{0, 0});
    if (m_physical->IsEmbedded())
    {
        const Orv::CPtr<Fonts::IFontData> data = m_physical->FontFile()->GetFontData();
        // Only an embedded program with CFF outlines has its CIDs used as codes; addGlyphToFont
        // reads this for Identity fonts.
        m_programCids = data && data->GetOutlineKind() == Fonts::OutlineCff;
    }
}

uint32_t CFontDescriptorsCluster::AddGlyph(const CFontDescriptorGlyph& offered, uint16_t language)
{
    const CFontDescriptorGlyph glyph = getRightDescriptorGlyph(offered);
    // A glyph already placed keeps its handle, even when every font of its encoding is full.
    const int found = findGlyphIndex(glyph);
    if (found >= 0)
        return uint32_t(found);
    return addGlyph(glyph, language);
}

CFontDescriptorGlyph CFontDescriptorsCluster::getRightDescriptorGlyph(const CFontDescriptorGlyph& glyph) const
{
    const Fonts::IFontFile* file = m_physical->FontFile();
    if (file == nullptr)
        ORV_INTERNAL_ERROR();
    // A space is kept as offered, so it can match the space that addGlyph puts in each new font.
    if (glyph.Unicode == L' ')
        return glyph;
    wchar_t candidates[5] = {Unicode::GetMirroredPair(glyph.Unicode)};
    const Unicode::TSymbolPosition positions[] = {Unicode::SymbolInitial, Unicode::SymbolIsolated,
                                                  Unicode::SymbolMedial, Unicode::SymbolFinal};
    for (int i = 0; i < 4; ++i)
        candidates[i + 1] = Unicode::GetShapedForm(glyph.Text, positions[i]);
    // The glyph may have been reached through mirroring or shaping. The first candidate that the
    // file maps to the same glyph index becomes its text and character: "(" offered with the index
    // of ")" is recorded as ")". With no match the glyph stays as offered.
    for (wchar_t candidate : candidates)
    {
        if (candidate == 0)
            continue;
        const int index = file->GetGlyphIndex(candidate, m_request.Vertical);
        if ((index < 0 ? 0 : index) == glyph.GlyphIndex)
            return CFontDescriptorGlyph{Orv::CUnicodeString(&candidate, 1), candidate, glyph.GlyphIndex};
    }
    return glyph;
}

int CFontDescriptorsCluster::getEncodingVersion(const CFontDescriptorGlyph& glyph,
                                                TPdfFontEncoding encoding) const
{
    // A result of -1 means that no supplement applies. A glyph without a character gets it for
    // every encoding, Identity included.
    if (glyph.Unicode == 0)
        return -1;
    if (encoding == PdfFontIdentity)
        return 0;
    if (!isCollection(encoding))
        ORV_INTERNAL_ERROR();
    // Where wchar_t is wider than 16 bits, characters beyond the basic plane are not looked up in
    // the collections.
    if (static_cast<uint32_t>(glyph.Unicode) > 0xFFFF)
        return -1;
    return m_creator->GetCollections().GetVersion(encoding, glyph.Unicode);
}

void CFontDescriptorsCluster::selectFontEncoding(const CFontDescriptorGlyph& glyph, uint16_t language,
                                                 TPdfFontEncoding& encoding, int& version) const
{
    version = 0;
    // A Type 1 program cannot stand in a CID font: its glyphs go to simple fonts by name.
    const int kind = m_physical->FontFile()->GetKind();
    if (kind == Fonts::FontKindDevice || kind == Fonts::FontKindType1)
    {
        encoding = PdfFontSingleByte;
        return;
    }
    // An embedded program is addressed through Identity whatever the language, so the collections
    // matter only for fonts that are not embedded.
    if (m_physical->IsEmbedded())
    {
        encoding = PdfFontIdentity;
        return;
    }
    // An unknown language is treated as English, which leads to the Identity code page and so, for
    // horizontal text with a character, to a simple font.
    if (language == 255 || !Languages::IsValidId(language))
        language = englishLanguage();
    const uint32_t codePage = GetPdfCodePage(language);
    if (codePage == AdobeCodePages::GB1_2() || codePage == AdobeCodePages::GB1_4())
        encoding = PdfFontAdobeGB1;
    else if (codePage == AdobeCodePages::CNS1_0() || codePage == AdobeCodePages::CNS1_3())
        encoding = PdfFontAdobeCNS1;
    else if (codePage == AdobeCodePages::Japan1_2() || codePage == AdobeCodePages::Japan1_4())
        encoding = PdfFontAdobeJapan1;
    else if (codePage == AdobeCodePages::Korea1_1())
        encoding = PdfFontAdobeKorea1;
    else if (codePage == AdobeCodePages::Identity())
        encoding = !m_request.Vertical && glyph.Unicode != 0 ? PdfFontSingleByte : PdfFontIdentity;
    else
        ORV_INTERNAL_ERROR();
    if (encoding == PdfFontSingleByte)
        return;

    if (encoding == PdfFontIdentity)
    {
        // A collection font of the cluster that covers the glyph takes it.
        int remembered = -1;
        for (const auto& font : m_fonts)
        {
            const TPdfFontEncoding e = font->GetEncoding();
            if (!isCollection(e))
                continue;
            // The first collection font is the fallback when none covers the glyph. With a GB1
            // font followed by a Japan1 font, a character found only in Japan1 selects Japan1; one
            // found in neither selects GB1 for now, and the checks below decide.
            if (remembered < 0)
                remembered = e;
            if (getEncodingVersion(glyph, e) != -1)
            {
                remembered = e;
                break;
            }
        }
        if (remembered >= 0)
            encoding = TPdfFontEncoding(remembered);
    }
    // Identity is accepted even with version -1, as for a glyph without a character. That does no
    // harm: AddGlyph keeps the maximum, which starts at 0, and only collection fonts demand a
    // version.
    version = getEncodingVersion(glyph, encoding);
    if (encoding == PdfFontIdentity || version != -1)
        return;
    // The language's own collection has failed here, so the others are tried in the order of the
    // table and the first that covers the character wins.
    for (TPdfFontEncoding e : cjkEncodings)
    {
        if (e == encoding)
            continue;
        const int v = getEncodingVersion(glyph, e);
        if (v != -1)
        {
            encoding = e;
            version = v;
            return;
        }
    }
    // No collection covers the character: the font's own glyph ids address it.
    encoding = PdfFontIdentity;
    version = 0;
}

int CFontDescriptorsCluster::findFreeCodeFontIndex(TPdfFontEncoding encoding) const
{
    // Fonts are searched in the order they were opened, so an earlier one fills up before a later
    // one of the same encoding is used.
    for (int i = 0; i < m_fonts.GetSize(); ++i)
        if (m_fonts[i]->GetEncoding() == encoding && m_fonts[i]->HasFreeCode())
            return i;
    return -1;
}

int CFontDescriptorsCluster::findGlyphIndex(const CFontDescriptorGlyph& glyph) const
{
    for (int i = 0; i < m_fonts.GetSize(); ++i)
    {
        const uint16_t code = m_fonts[i]->Translate(glyph);
        if (code == CFontDescriptorImpl::noCode)
            continue;
        // Each code in a font was assigned through addGlyphToFont, which also stores its handle,
        // so a missing handle means the tables disagree.
        const uint32_t* handle = m_handles.Lookup(CClusterGlyph{i, code});
        if (handle == nullptr)
            ORV_INTERNAL_ERROR();
        return int(*handle);
    }
    return -1;
}

uint32_t CFontDescriptorsCluster::addGlyph(const CFontDescriptorGlyph& glyph, uint16_t language)
{
    TPdfFontEncoding encoding;
    int version;
    selectFontEncoding(glyph, language, encoding, version);
    const int free = findFreeCodeFontIndex(encoding);
    if (free >= 0)
        return addGlyphToFont(free, glyph, version);

    m_fonts.Add(m_creator->CreateDescriptor(m_request, m_physical, encoding));
    const int position = m_fonts.GetSize() - 1;
    // Each new font receives a space first. In a simple font the space takes code 1 and the glyph
    // that opened the font takes code 2.
    const CFontDescriptorGlyph space{L" ", L' ', spaceGlyph(*m_physical->FontFile())};
    uint32_t handle = addGlyphToFont(position, space, version);
    // A glyph whose text is a space keeps the handle of the space just added.
    if (glyph.Text != L" ")
        handle = addGlyphToFont(position, glyph, version);
    return handle;
}

uint32_t CFontDescriptorsCluster::addGlyphToFont(int position, const CFontDescriptorGlyph& glyph, int version)
{
    if (unsigned(position) >= unsigned(m_fonts.GetSize()))
        ORV_INTERNAL_ERROR();
    CFontDescriptorImpl& font = *m_fonts[position];
    if (!font.HasFreeCode())
        ORV_INTERNAL_ERROR();
    const TPdfFontEncoding encoding = font.GetEncoding();
    uint16_t code;
    if (encoding == PdfFontIdentity && m_programCids)
    {
        // An embedded CFF program is shown without a CID-to-glyph map: the code is the glyph's CID.
        const int cid = m_physical->FontFile()->GetFontData()->GetGlyphCid(glyph.GlyphIndex);
        // The CID has to stay below 0xFFFF, because that value is noCode and would read as not
        // shown.
        if (cid < 0 || cid >= CFontDescriptorImpl::noCode)
            ORV_INTERNAL_ERROR();
        code = uint16_t(cid);
        // Another text of a glyph already placed shows the same glyph under the same code.
        if (const uint32_t* placed = m_handles.Lookup(CClusterGlyph{position, code}))
            return *placed;
    }
    else if (!isCollection(encoding))
        code = font.FirstFreeCode();
    else
    {
        // Only covered characters come to a collection font (selectFontEncoding).
        if (version < 0)
            ORV_INTERNAL_ERROR();
        const IAdobeCollections& collections = m_creator->GetCollections();
        int cid = m_request.Vertical ? collections.GetCid(encoding, glyph.Unicode, true) : -1;
        // In vertical text a character without a CID from the vertical lookup falls back to its
        // horizontal one.
        if (cid < 0)
            cid = collections.GetCid(encoding, glyph.Unicode, false);
        if (cid < 0 || cid > font.LastFreeCode())
            ORV_INTERNAL_ERROR();
        code = uint16_t(cid);
    }
    font.AddGlyph(glyph, code, version);
    // The handle is read before the append, so it equals the index that the new entry gets in
    // m_glyphs.
    const uint32_t handle = uint32_t(m_glyphs.GetSize());
    const CClusterGlyph placed{position, code};
    m_handles.SetAt(placed, handle);
    m_glyphs.Add(placed);
    return handle;
}

uint16_t CFontDescriptorsCluster::FindGlyphFont(uint32_t handle, uint16_t& code) const
{
    if (handle >= uint32_t(m_glyphs.GetSize()))
        ORV_INTERNAL_ERROR();
    const CClusterGlyph& placed = m_glyphs[int(handle)];
    // Handle 0 points at font position 0, so it resolves only after a first font has been opened.
    if (unsigned(placed.FontPosition) >= unsigned(m_fonts.GetSize()))
        ORV_INTERNAL_ERROR();
    code = placed.Code;
    return m_fonts[placed.FontPosition]->GetIdentificator();
}

uint16_t CFontDescriptorsCluster::GetFontGlyphIndex(uint32_t handle) const
{
    // Glyph 0 is answered without a font, since none need exist or hold code 0.
    if (handle == 0)
        return 0;
    if (handle >= uint32_t(m_glyphs.GetSize()))
        ORV_INTERNAL_ERROR();
    const CClusterGlyph& placed = m_glyphs[int(handle)];
    return m_fonts[placed.FontPosition]->GetGlyphIndex(placed.Code);
}

} // namespace Pagewright
