// text_page OUT.pdf FAMILY TEXT: an A4 page with TEXT, a line of left-to-right text, in the font family
// FAMILY at 24 points: shaped and placed by the text-shaping service, shown through the content builder,
// the font embedded as a subset; saved as OUT.pdf. Exit status 0 done, 2 failed.

#include "IContent.h"
#include "IFontsCreator.h"
#include "IFontsDict.h"
#include "IFontsManager.h"
#include "IPageObject.h"
#include "IPdfRenderingUniscribe.h"
#include "IPdfServices.h"
#include "IResourcesDict.h"
#include "PagewrightModules.h"

#include "Fonts/FontFactory.h"
#include "Orv/CodePage.h"
#include "Orv/Files.h"

#include <cstdio>
#include <cstring>

using namespace Pagewright;
using namespace TextRendering; // the shaping records; TextRendering::IFont is the font it shapes in

namespace
{

Orv::CUnicodeString Wide(const char* text)
{
    return Orv::MultiByteToUnicode(text, int(std::strlen(text)), 65001);
}

// The font as the shaping service asks for it: the family, 1000 units high, so that the lengths it gives
// are thousandths of an em.
class CFormatting : public IFontFormatting
{
public:
    explicit CFormatting(const Orv::CUnicodeString& family) : m_family(family) {}
    bool IsBold(TFontMatchingMode) const override { return false; }
    bool IsItalic(TFontMatchingMode) const override { return false; }
    int GetHorizontalScale(TFontMatchingMode) const override { return 1000; }
    int GetFontHeight(TFontMatchingMode) const override { return 1000; }
    Orv::CUnicodeString GetFaceName(TFontMatchingMode) const override { return m_family; }

private:
    Orv::CUnicodeString m_family;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: text_page OUT.pdf FAMILY TEXT\n");
        return 2;
    }
    // The font module gives the platform's font families (fontconfig, FreeType, HarfBuzz).
    Orv::CString reason;
    if (!LoadModules(&reason) || !Orv::LoadModule("liborvfonts.so", &reason))
    {
        std::fprintf(stderr, "cannot load the library: %s\n", reason.c_str());
        return 2;
    }
    try
    {
        Orv::CPtr<IPdfServices> services = CreateObject<IPdfServices>(PdfServicesClass);
        Orv::CPtr<IPdfDocument> document = services->CreateDocument();
        IPageObject* page = document->AddPage();
        page->SetMediaBox(CFloatRect{0, 842, 595, 0}); // left, top, right, bottom
        IFontsDict* fonts = page->GetOrCreateResources().GetOrCreateFonts(true);

        // The fonts manager finds the family's font file and gives every glyph a PDF font and a code; the
        // fonts creator writes those fonts into the document.
        Orv::CPtr<IPdfFontsCreator> creator = CreateObject<IPdfFontsCreator>(L"Pagewright.IFontsCreator");
        creator->SetDocument(document.Get());
        Orv::CPtr<IFontsManagerParams> params =
            CreateObject<IFontsManagerParams>(L"Pagewright.IFontsManagerParams");
        params->SetFontsCreator(creator);
        params->SetFontFactory(CreateObject<Fonts::IFontFactory>(L"FontSupport.SystemFontFactory"));
        Orv::CPtr<IFontsManager> manager = CreateObject<IFontsManager>(L"Pagewright.IFontsManager");
        manager->SetFontsManagerParams(params);
        CFontParams request;
        request.FamilyName = Wide(argv[2]);
        request.EmbeddingMode = FontsEmbeddedSubset;
        const int cluster = manager->CreateFontCluster(request);

        // The shaping service shapes and places the text in the same font.
        Orv::CPtr<IPdfRenderingUniscribe> shaping =
            CreateObject<IPdfRenderingUniscribe>(L"Pagewright.IPdfRenderingUniscribe");
        shaping->Init(manager, request.EmbeddingMode);
        const CFormatting formatting(request.FamilyName);
        Orv::CPtr<TextRendering::IFont> font =
            shaping->GetFont(&formatting, 0, false, 0, Orv::rational(1, 1));

        Orv::CPtr<IContent> content = CreateObject<IContent>(ContentClassName);
        Orv::CPtr<IContentBuilder> builder = CreateObject<IContentBuilder>(ContentBuilderClassName);
        builder->SetContent(content);
        const float size = 24, y = 842 - 72 - size;
        float x = 72;
        const Orv::CUnicodeString text = Wide(argv[3]);
        Orv::CArray<CScriptItem> items; // runs of one script, and one closing item
        Orv::CArray<CScriptLogicalAttributes> attributes;
        shaping->Itemize(text, items, attributes, false);
        for (int i = 0; i + 1 < items.GetSize(); ++i)
        {
            const Orv::CUnicodeString run =
                text.Mid(items[i].Position, items[i + 1].Position - items[i].Position);
            Orv::CArray<unsigned short> glyphs, clusters;
            Orv::CArray<CScriptVisualAttributes> visual;
            shaping->GlyphsShape(font, run, items[i].Analysis, glyphs, visual, clusters);
            Orv::CArray<Orv::CSize> offsets;
            Orv::CArray<int> advances;
            _ABC widths;
            shaping->GlyphsPlace(font, items[i].Analysis, glyphs, visual, offsets, advances, widths);
            for (int g = 0, c = 0; g < glyphs.GetSize(); ++g)
            {
                // The characters of a cluster go with its first glyph (a zero-width space with the others).
                Orv::CUnicodeString shown;
                for (; c < run.GetLength() && clusters[c] == g; ++c)
                    shown += run[c];
                if (shown.IsEmpty())
                    shown = L"\u200B";
                const uint32_t handle = manager->AddGlyph(cluster, shown, shown[0], glyphs[g], 0x0409);
                uint16_t pdfFont = 0, code = 0;
                manager->GetPdfFontIndexAndGlyph(cluster, handle, pdfFont, code);
                const ISimpleFontDescriptor* descriptor = manager->GetFont(pdfFont);
                creator->RegisterFontInResources(descriptor->GetInternalName(), fonts);
                builder->RequireFont(descriptor->GetInternalName(), size, false);
                builder->RequireTransformMatrix(
                    {1, 0, 0, 1, x + offsets[g].cx * size / 1000, y + offsets[g].cy * size / 1000});
                Orv::CArray<unsigned char> bytes; // one byte a code in a simple font, else two
                if (!descriptor->HasFlag(FontDescriptorSimple))
                    bytes.Add(static_cast<unsigned char>(code >> 8));
                bytes.Add(static_cast<unsigned char>(code));
                const CGlyphSize natural =
                    manager->GetGlyphSize(cluster, handle); // its width in the PDF font
                builder->AddText(bytes, natural.Advance * 1000 / natural.UnitsPerEm);
                x += advances[g] * size / 1000;
            }
        }
        Orv::CPtr<IContentWriter> writer = CreateObject<IContentWriter>(ContentCreatorClassName);
        writer->SetContent(content.Get());
        writer->SetDocument(document.Get());
        writer->Process(*page, -1);
        creator->FlushToDocument(); // the fonts, their widths, subsets and ToUnicode maps

        Orv::CPtr<IPdfSavingParams> saving = CreateObject<IPdfSavingParams>(PdfSavingParamsClass);
        Orv::CFile output(Wide(argv[1]), Orv::CFile::modeCreate | Orv::CFile::modeWrite);
        services->WriteToFile(document.Get(), saving.Get(), output, nullptr);
        output.Close();
        return 0;
    }
    catch (Orv::CException* e) // a file that cannot be written, a failed save
    {
        const Orv::CString message = Orv::UnicodeToMultiByte(e->GetMessageText(), 65001);
        std::fprintf(stderr, "error: %s\n", message.c_str());
        e->Delete();
        return 2;
    }
}
