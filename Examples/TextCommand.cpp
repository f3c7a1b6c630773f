#include "TextCommand.h"

#include "ClientCore.h"
#include "Saving.h"

#include "IContent.h"
#include "IFontDescriptorDict.h"
#include "IFontsCreator.h"
#include "IFontsDict.h"
#include "IFontsManager.h"
#include "IICCProfileCreator.h"
#include "IICCProfileObject.h"
#include "IMetadataCreator.h"
#include "IMetadataObject.h"
#include "IPageObject.h"
#include "IPdfDocument.h"
#include "IPdfRenderingUniscribe.h"
#include "IPdfTypifiedTrailer.h"
#include "IPhysicalFontDescriptor.h"
#include "IResourcesDict.h"
#include "PagewrightModules.h"

#include "FontSupport/FontFiles.h"
#include "Orv/Exceptions.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Pagewright;

namespace
{

// The font of the text command: a family of the platform, or a font file read by the font module.
class CTextFontFactory final : public Fonts::IFontFactory
{
public:
    CTextFontFactory(Orv::CPtr<Fonts::IFontFactory> system, Orv::CPtr<Fonts::IFontFile> file)
        : m_system(std::move(system)), m_file(std::move(file))
    {
    }
    Orv::CPtr<Fonts::IFontFile> CreateFontFile(const CFontParams& request, int style, int kind) const override
    {
        return m_file ? m_file : m_system->CreateFontFile(request, style, kind);
    }

private:
    Orv::CPtr<Fonts::IFontFactory> m_system;
    Orv::CPtr<Fonts::IFontFile> m_file;
};

// The engine's font: the family at one em of 1000 units, so that the service's lengths are thousandths.
class CTextFormatting final : public TextRendering::IFontFormatting
{
public:
    explicit CTextFormatting(Orv::CUnicodeString family) : m_family(std::move(family)) {}
    bool IsBold(TextRendering::TFontMatchingMode) const override { return false; }
    bool IsItalic(TextRendering::TFontMatchingMode) const override { return false; }
    int GetHorizontalScale(TextRendering::TFontMatchingMode) const override { return 1000; }
    int GetFontHeight(TextRendering::TFontMatchingMode) const override { return 1000; }
    Orv::CUnicodeString GetFaceName(TextRendering::TFontMatchingMode) const override { return m_family; }

private:
    Orv::CUnicodeString m_family;
};

// The fonts manager's warnings about the font named by --font, with the page and line being laid out. A
// character without a glyph is named once, at its first line.
class CFontWarnings final : public IFontsManagerCallback
{
public:
    explicit CFontWarnings(std::string font) : m_font(std::move(font)) {}
    void SetLine(int page, int line)
    {
        m_page = page;
        m_line = line;
    }
    // The characters of the glyph that the manager is given next.
    void SetCharacters(const Orv::CUnicodeString& characters) { m_characters = characters; }

    void OnFontWarning(int code, const CFontParams&) override
    {
        if (code != 1)
        {
            warn(m_font,
                 code == 2 ? "the font may not be embedded" : "font not found, a fallback font is used");
            return;
        }
        std::string named;
        for (int i = 0; i < m_characters.GetLength(); ++i)
        {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%sU+%04X", i == 0 ? "" : " ", unsigned(m_characters[i]));
            named += hex;
        }
        if (m_missing.insert(named).second)
            warn(m_font, named + " on page " + std::to_string(m_page) + ", line " + std::to_string(m_line) +
                             " has no glyph in the font");
    }

private:
    std::string m_font;
    int m_page = 0;
    int m_line = 0;
    Orv::CUnicodeString m_characters;
    std::set<std::string> m_missing;
};

// Lays out text as an outside layout engine does: runs of one script and direction, shaped and placed by
// the text-shaping service, shown glyph by glyph through the content builder in the PDF fonts the fonts
// manager gives each glyph.
class CTextLayout
{
public:
    CTextLayout(IPdfDocument& document, const std::string& font, const Orv::CUnicodeString& family,
                float size, bool vertical, bool whole)
        : m_document(document), m_formatting(family), m_size(size), m_vertical(vertical), m_warnings(font)
    {
        m_request.FamilyName = family;
        m_request.Vertical = vertical;
        m_request.EmbeddingMode = whole ? FontsEmbeddedWhole : FontsEmbeddedSubset;
    }

    bool Init(const Orv::CPtr<Fonts::IFontFactory>& factory)
    {
        m_creator = CreateObject<IPdfFontsCreator>(L"Pagewright.IFontsCreator");
        m_manager = CreateObject<IFontsManager>(L"Pagewright.IFontsManager");
        Orv::CPtr<IFontsManagerParams> params =
            CreateObject<IFontsManagerParams>(L"Pagewright.IFontsManagerParams");
        m_shaping = CreateObject<IPdfRenderingUniscribe>(L"Pagewright.IPdfRenderingUniscribe");
        if (!m_creator || !m_manager || !params || !m_shaping)
            return false;
        m_creator->SetDocument(&m_document);
        params->SetFontsCreator(m_creator);
        params->SetFontFactory(factory);
        params->SetCallback(&m_warnings);
        m_manager->SetFontsManagerParams(params);
        m_shaping->Init(m_manager, m_request.EmbeddingMode);
        m_cluster = m_manager->CreateFontCluster(m_request);
        m_file = m_manager->GetPhysicalFontDescriptor(m_manager->CreatePhysicalFontDescriptor(m_request))
                     ->FontFile();
        m_font = m_shaping->GetFont(&m_formatting, 0, m_vertical, 0, Orv::rational(1, 1));
        return m_font != nullptr;
    }

    // Archival output: a font that cannot be embedded is refused, and the fonts of part 1 get CIDSets.
    void SetArchivalPart(int part)
    {
        m_creator->SetIsVisibleTextPDFA(true);
        m_creator->SetPdfAConformanceLevel(part);
    }

    // One TEXT on a page of its own, a line under the other (a column beside the other when vertical), as
    // they come: a line that does not fit on the page runs off it, and the first of them is told.
    void AddPage(const Orv::CUnicodeString& text, int pageNumber)
    {
        IPageObject* page = m_document.AddPage();
        page->SetMediaBox(CFloatRect{0, pageHeight, pageWidth, 0});
        m_fonts = page->GetOrCreateResources().GetOrCreateFonts(true);
        Orv::CPtr<IContent> content = CreateObject<IContent>(ContentClassName);
        m_builder = CreateObject<IContentBuilder>(ContentBuilderClassName);
        m_builder->SetContent(content);
        const float line = m_size * 1.5f;
        float x = m_vertical ? pageWidth - margin - m_size : margin;
        float y = pageHeight - margin - (m_vertical ? 0 : m_size);
        int start = 0, lines = 0, offPage = 0, firstOffPage = 0;
        for (int i = 0; i <= text.GetLength(); ++i)
        {
            if (i < text.GetLength() && text[i] != L'\n')
                continue;
            m_warnings.SetLine(pageNumber, ++lines);
            if (!addLine(text.Mid(start, i - start), x, y) && offPage++ == 0)
                firstOffPage = lines;
            start = i + 1;
            (m_vertical ? x : y) -= line;
        }
        if (offPage > 0)
            warn("", "page " + std::to_string(pageNumber) + ", line " + std::to_string(firstOffPage) +
                         " does not fit on the page" +
                         (offPage > 1 ? " (" + std::to_string(offPage) + " of its " + std::to_string(lines) +
                                            " lines do not)"
                                      : ""));
        Orv::CPtr<IContentWriter> writer = CreateObject<IContentWriter>(ContentCreatorClassName);
        writer->SetContent(content.Get());
        writer->SetDocument(&m_document);
        writer->Process(*page, -1);
    }

    void Flush() { m_creator->FlushToDocument(); }

private:
    static constexpr float pageWidth = 595;
    static constexpr float pageHeight = 842;
    static constexpr float margin = 50;

    // One line, its runs in visual order, from the pen at x, y on; answers whether it lies on the page.
    bool addLine(const Orv::CUnicodeString& text, float x, float y)
    {
        Orv::CArray<TextRendering::CScriptItem> items;
        Orv::CArray<TextRendering::CScriptLogicalAttributes> attributes;
        if (text.IsEmpty())
            return true;
        m_shaping->Itemize(text, items, attributes, false);
        Orv::CArray<unsigned char> levels;
        for (int i = 0; i + 1 < items.GetSize(); ++i)
            levels.Add(static_cast<unsigned char>(items[i].Analysis.GetLevel()));
        Orv::CArray<int> order;
        m_shaping->ConvertVisualToLogical(levels, order);
        float pen = m_vertical ? y : x;
        for (int v = 0; v < order.GetSize(); ++v)
        {
            const int i = order[v];
            const Orv::CUnicodeString run =
                text.Mid(items[i].Position, items[i + 1].Position - items[i].Position);
            pen = addRun(run, items[i].Analysis, m_vertical ? x : pen, m_vertical ? pen : y);
        }
        // Across the line its glyphs reach from the font's descent to its ascent (half the em each way
        // of a vertical font's column); along it, from where the pen started to where it stopped.
        const float ascent = float(m_font->Ascent()) * m_size / 1000;
        const float descent = float(m_font->Descent()) * m_size / 1000;
        if (m_vertical)
            return x - descent >= 0 && x + ascent <= pageWidth && pen >= 0 && y <= pageHeight;
        return y - descent >= 0 && y + ascent <= pageHeight && pen <= pageWidth && x >= 0;
    }

    // The position vector of a glyph in vertical writing, in thousandths of an em, as the fonts creator
    // writes it into /W2: from the glyph's horizontal origin to its vertical origin.
    Orv::CSize positionVector(unsigned short glyph) const
    {
        Fonts::CGlyphMetrics metrics;
        m_file->GetGlyphMetrics(glyph, metrics);
        const auto thousandths = [&](int length)
        {
            const float value = float(length) * 1000 / float(metrics.UnitsPerEm > 0 ? metrics.UnitsPerEm : 1);
            return int(value + (value > 0 ? 0.5f : -0.5f));
        };
        return Orv::CSize(thousandths(metrics.HorizontalOriginX - metrics.VerticalOriginX),
                          thousandths(metrics.HorizontalOriginY + metrics.VerticalOriginY));
    }

    // Places a run's glyphs from the pen on; answers where the pen stands after them.
    float addRun(const Orv::CUnicodeString& run, TextRendering::CScriptAnalysis analysis, float x, float y)
    {
        Orv::CArray<unsigned short> glyphs, clusters;
        Orv::CArray<TextRendering::CScriptVisualAttributes> visual;
        m_shaping->GlyphsShape(m_font, run, analysis, glyphs, visual, clusters);
        Orv::CArray<Orv::CSize> offsets;
        Orv::CArray<int> advances;
        _ABC widths;
        m_shaping->GlyphsPlace(m_font, analysis, glyphs, visual, offsets, advances, widths);
        // The characters of the glyph's cluster go with its first glyph; further glyphs of a cluster stand
        // for no character of their own. One pass over the cluster map: a run may be a whole long line.
        std::vector<Orv::CUnicodeString> shown(static_cast<size_t>(glyphs.GetSize()));
        for (int c = 0; c < clusters.GetSize(); ++c)
            if (clusters[c] < shown.size())
                shown[clusters[c]] += run[c];
        Orv::CUnicodeString named;
        for (int g = 0; g < glyphs.GetSize(); ++g)
        {
            Orv::CUnicodeString& characters = shown[static_cast<size_t>(g)];
            if (characters.IsEmpty())
                characters = L"\u200B";
            else
                named = characters;
            // A glyph of no character of its own is named by the characters of the cluster before it.
            m_warnings.SetCharacters(named.IsEmpty() ? characters : named);
            const uint32_t handle =
                m_manager->AddGlyph(m_cluster, characters, characters[0], glyphs[g], 0x0409);
            uint16_t font = 0, code = 0;
            m_manager->GetPdfFontIndexAndGlyph(m_cluster, handle, font, code);
            const ISimpleFontDescriptor* descriptor = m_manager->GetFont(font);
            const Orv::CString key = descriptor->GetInternalName();
            m_creator->RegisterFontInResources(key, m_fonts);
            m_builder->RequireFont(key, m_size, m_vertical);
            float dx = offsets[g].cx * m_size / 1000, dy = offsets[g].cy * m_size / 1000;
            if (m_vertical)
            {
                // The shaped offset puts the glyph's horizontal origin where it lies from the pen, its
                // vertical origin; a viewer does so itself, by the position vector of the font's /W2, so
                // the vector is added back: what remains is the shaper's own adjustment.
                const Orv::CSize v = positionVector(glyphs[g]);
                dx += float(v.cx) * m_size / 1000;
                dy += float(v.cy) * m_size / 1000;
            }
            m_builder->RequireTransformMatrix({1, 0, 0, 1, x + dx, y + dy});
            Orv::CArray<unsigned char> bytes;
            if (!descriptor->HasFlag(FontDescriptorSimple))
                bytes.Add(static_cast<unsigned char>(code >> 8));
            bytes.Add(static_cast<unsigned char>(code));
            // The builder is given the glyph's width in the font: where the shaped advance differs from
            // it (kerning, marks), the next glyph's position moves the text on.
            const CGlyphSize natural = m_manager->GetGlyphSize(m_cluster, handle);
            const long long width = natural.UnitsPerEm > 0 ? natural.Advance * 1000LL : 0;
            const int units = natural.UnitsPerEm > 0 ? natural.UnitsPerEm : 1;
            m_builder->AddText(bytes, int((width + (width >= 0 ? units / 2 : -units / 2)) / units));
            (m_vertical ? y : x) += (m_vertical ? -1 : 1) * advances[g] * m_size / 1000;
        }
        return m_vertical ? y : x;
    }

    IPdfDocument& m_document;
    CTextFormatting m_formatting;
    CFontParams m_request;
    float m_size;
    bool m_vertical;
    CFontWarnings m_warnings;
    Orv::CPtr<IPdfFontsCreator> m_creator;
    Orv::CPtr<IFontsManager> m_manager;
    Orv::CPtr<IPdfRenderingUniscribe> m_shaping;
    Orv::CPtr<TextRendering::IFont> m_font;
    Orv::CPtr<Fonts::IFontFile> m_file;
    Orv::CPtr<IContentBuilder> m_builder;
    IFontsDict* m_fonts = nullptr;
    int m_cluster = -1;
};

// The archival levels in the order of the XMP packet's conformance levels 1 to 8.
const char* const archivalLevels[] = {"1a", "1b", "2a", "2b", "2u", "3a", "3b", "3u"};

// The information dictionary and the XMP packet with the same values (dates in UTC, to the second), and
// an output intent with the sRGB profile.
bool makeArchival(IPdfDocument& document, int level, const std::string& title)
{
    Orv::CPtr<IMetadataCreator> metadata =
        CreateObject<IMetadataCreator>(L"RirevoVuzuvad.Pagewright.MetadataCreator");
    Orv::CPtr<IICCProfileCreator> profile =
        CreateObject<IICCProfileCreator>(L"RirevoVuzuvad.Pagewright.ICCProfileCreator");
    if (!metadata || !profile)
        return false;
    const long long now = Orv::CTime::GetCurrentTime().GetTime();
    const Orv::CTime date(now - now % Orv::CTime::TicksPerSecond);
    CMetadataParams params;
    params.Title = wide(title);
    params.Creator = L"pagewright text";
    params.Producer = L"Pagewright";
    params.CreationDate = date;
    params.ModDate = date;
    params.PdfAConformanceLevel = level;
    IPdfTypifiedTrailer& trailer = *document.GetTypifiedTrailer();
    IDocumentInfoObject& info = *trailer.GetOrCreateInfoDict();
    info.SetTitle(params.Title);
    info.SetCreator(params.Creator);
    info.SetProducer(params.Producer);
    info.SetCreationDate(date.UnicodeFormatGmt(L"D:%Y%m%d%H%M%SZ"));
    info.SetModDate(date.UnicodeFormatGmt(L"D:%Y%m%d%H%M%SZ"));
    metadata->SetParams(params);
    metadata->SetTimeZoneWritingMode(TimeZoneUtc);
    ICatalogObject& catalog = *trailer.GetRoot();
    metadata->Process(catalog.GetOrCrCreateMetadata());
    IOutputIntentsDict& intent = catalog.AddOutputIntentsItem();
    intent.SetType(OutputIntentPDFA1);
    intent.SetOutputConditionIdentifier("sRGB IEC61966-2.1");
    profile->SetProfileType(ICCProfileSRGB);
    profile->Process(intent.GetOrCreateDestOutputProfile());
    return true;
}

// Whether --font names a file rather than a family: a path, or a font file's extension.
bool namesFontFile(const std::string& font)
{
    if (font.find('/') != std::string::npos)
        return true;
    const size_t dot = font.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = font.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    static const std::set<std::string> extensions = {"ttf", "otf", "ttc",  "otc",
                                                     "pfb", "pfa", "woff", "woff2"};
    return extensions.count(extension) != 0;
}

} // namespace

namespace Commands
{

int Text(IPdfServices& services, const CArguments& arguments)
{
    const std::string* font = arguments.Value("font");
    if (font == nullptr || font->empty())
        return usageError("text needs --font=FAMILY-OR-FILE");
    float size = 12;
    if (const std::string* value = arguments.Value("size"))
    {
        char* end = nullptr;
        size = std::strtof(value->c_str(), &end);
        if (end == value->c_str() || *end != 0 || !(size > 0 && size <= 1000))
            return usageError("--size takes a number of points above 0 and up to 1000");
    }
    int archival = 0;
    if (const std::string* value = arguments.Value("archival"))
    {
        const auto found = std::find(std::begin(archivalLevels), std::end(archivalLevels), *value);
        if (found == std::end(archivalLevels))
            return usageError("--archival takes 1a, 1b, 2a, 2b, 2u, 3a, 3b or 3u");
        archival = int(found - std::begin(archivalLevels)) + 1;
    }
    // The font module maps FreeType, fontconfig, HarfBuzz and ICU: only this command loads it.
    Orv::CString reason;
    if (!Orv::LoadModule("liborvfonts.so", &reason))
        return fail("cannot load the font module: " + std::string(reason.c_str()));
    Orv::CPtr<Fonts::IFontFile> file;
    Orv::CUnicodeString family = wide(*font);
    struct stat info
    {
    };
    if (stat(font->c_str(), &info) == 0 && S_ISREG(info.st_mode))
    {
        try
        {
            Orv::GetSharedLibraryFunction<Fonts::TOpenFontFileEntry>(
                "liborvfonts.so", Fonts::OpenFontFileEntryName)(wide(*font), 0, file);
        }
        catch (Orv::CException* e)
        {
            const std::string why = utf8(e->GetMessageText());
            e->Delete();
            return fail(about(*font, why));
        }
        family = file->GetDisplayName(0x409);
    }
    else if (namesFontFile(*font))
    {
        const bool found = stat(font->c_str(), &info) == 0;
        return fail(*font + ": cannot open the font file: " +
                    (!found                  ? std::strerror(errno)
                     : S_ISDIR(info.st_mode) ? std::strerror(EISDIR)
                                             : "not a regular file"));
    }
    Orv::CPtr<Fonts::IFontFactory> system =
        CreateObject<Fonts::IFontFactory>(L"FontSupport.SystemFontFactory");
    if (!system)
        return fail("the platform offers no fonts");
    Orv::CPtr<IPdfDocument> document = services.CreateDocument();
    CTextLayout layout(*document, *font, family, size, arguments.Has("vertical"), arguments.Has("whole"));
    if (!layout.Init(Orv::CPtr<Fonts::IFontFactory>(new CTextFontFactory(system, file))))
        return fail("the library does not offer its font classes");
    if (archival != 0)
        layout.SetArchivalPart(archivalLevels[archival - 1][0] - '0');
    try
    {
        for (size_t i = 1; i < arguments.files.size(); ++i)
            layout.AddPage(wide(arguments.files[i]), int(i));
        layout.Flush();
        if (archival != 0 && !makeArchival(*document, archival, arguments.files[1]))
            return fail("the library does not offer its archival classes");
    }
    catch (Orv::CException* e)
    {
        const std::string why = utf8(e->GetMessageText());
        e->Delete();
        return fail("cannot lay out the text: " + why);
    }
    return save(services, *document, arguments, arguments.files[0], arguments.files[0]);
}

} // namespace Commands
