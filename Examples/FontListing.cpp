#include "Listings.h"

#include "ClientCore.h"
#include "ListingJson.h"
#include "ListingWalks.h"

#include "ICompositeFontObject.h"
#include "IFontDescriptorDict.h"
#include "IFontsDict.h"
#include "IPageObject.h"
#include "IResourcesDict.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Pagewright;

namespace
{

// What pdffonts shows of one font.
struct CFontRow
{
    std::string name, type, encoding;
    bool embedded = false, subset = false, unicode = false;
    int number = -1, generation = 0; // -1: a direct font
};

// The program's kind of an embedded font: 1 FontFile, 2 FontFile2, 3 FontFile3 (with its subtype), 0 none.
int programOf(IFontDescriptorDict* descriptor, TFontFile3Type& subtype)
{
    subtype = static_cast<TFontFile3Type>(-1);
    if (descriptor == nullptr)
        return 0;
    if (descriptor->GetFontFile() != nullptr)
        return 1;
    if (descriptor->GetFontFile2() != nullptr)
        return 2;
    if (IFontFile3Object* file = descriptor->GetFontFile3())
    {
        subtype = file->GetType();
        return 3;
    }
    return 0;
}

// The encoding of the standard font that poppler takes a font of the name for (the 14 standard names and
// the Arial, Courier New and Times New Roman names it maps to them, blanks left out); null for another.
const char* standardEncodingOf(std::string name)
{
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    static const std::set<std::string> symbol = {
        "Symbol",   "Symbol,Bold",   "Symbol,BoldItalic",   "Symbol,Italic",
        "SymbolMT", "SymbolMT,Bold", "SymbolMT,BoldItalic", "SymbolMT,Italic"};
    static const std::set<std::string> others = {"Arial",
                                                 "Arial,Bold",
                                                 "Arial,BoldItalic",
                                                 "Arial,Italic",
                                                 "Arial-Bold",
                                                 "Arial-BoldItalic",
                                                 "Arial-BoldItalicMT",
                                                 "Arial-BoldMT",
                                                 "Arial-Italic",
                                                 "Arial-ItalicMT",
                                                 "ArialMT",
                                                 "Courier",
                                                 "Courier,Bold",
                                                 "Courier,BoldItalic",
                                                 "Courier,Italic",
                                                 "Courier-Bold",
                                                 "Courier-BoldOblique",
                                                 "Courier-Oblique",
                                                 "CourierNew",
                                                 "CourierNew,Bold",
                                                 "CourierNew,BoldItalic",
                                                 "CourierNew,Italic",
                                                 "CourierNew-Bold",
                                                 "CourierNew-BoldItalic",
                                                 "CourierNew-Italic",
                                                 "CourierNewPS-BoldItalicMT",
                                                 "CourierNewPS-BoldMT",
                                                 "CourierNewPS-ItalicMT",
                                                 "CourierNewPSMT",
                                                 "Helvetica",
                                                 "Helvetica,Bold",
                                                 "Helvetica,BoldItalic",
                                                 "Helvetica,Italic",
                                                 "Helvetica-Bold",
                                                 "Helvetica-BoldItalic",
                                                 "Helvetica-BoldOblique",
                                                 "Helvetica-Italic",
                                                 "Helvetica-Oblique",
                                                 "Times-Bold",
                                                 "Times-BoldItalic",
                                                 "Times-Italic",
                                                 "Times-Roman",
                                                 "TimesNewRoman",
                                                 "TimesNewRoman,Bold",
                                                 "TimesNewRoman,BoldItalic",
                                                 "TimesNewRoman,Italic",
                                                 "TimesNewRoman-Bold",
                                                 "TimesNewRoman-BoldItalic",
                                                 "TimesNewRoman-Italic",
                                                 "TimesNewRomanPS",
                                                 "TimesNewRomanPS-Bold",
                                                 "TimesNewRomanPS-BoldItalic",
                                                 "TimesNewRomanPS-BoldItalicMT",
                                                 "TimesNewRomanPS-BoldMT",
                                                 "TimesNewRomanPS-Italic",
                                                 "TimesNewRomanPS-ItalicMT",
                                                 "TimesNewRomanPSMT",
                                                 "TimesNewRomanPSMT,Bold",
                                                 "TimesNewRomanPSMT,BoldItalic",
                                                 "TimesNewRomanPSMT,Italic"};
    if (symbol.count(name) != 0)
        return "Symbol";
    if (name == "ZapfDingbats")
        return "ZapfDingbats";
    return others.count(name) != 0 ? "Standard" : nullptr;
}

// pdffonts's word for a simple font's encoding: the base encoding /Encoding names, Custom for an encoding
// dictionary (which brings /Differences), else the encoding of a Type 1 program in the file (Builtin), the
// one of the standard font a font that is not embedded stands for, or the default of the font's kind.
std::string simpleEncoding(TEncodingType encoding, const std::string& name, TFontObjectType kind, int program,
                           TFontFile3Type subtype)
{
    switch (encoding)
    {
    case EncodingWinAnsi:
        return "WinAnsi";
    case EncodingMacRoman:
        return "MacRoman";
    case EncodingMacExpert:
        return "MacExpert";
    case EncodingDictionary:
        return "Custom";
    default:
        break;
    }
    const bool trueType = kind == FontObjectTrueType;
    if (!trueType && kind != FontObjectType3 &&
        (program == 1 || (program == 3 && subtype != FontFile3OpenType)))
        return "Builtin";
    if (program == 0)
        if (const char* standard = standardEncodingOf(name))
            return standard;
    return trueType ? "WinAnsi" : "Standard";
}

CFontRow describeFont(IFontObject& font)
{
    CFontRow row;
    TFontFile3Type subtype;
    if (font.IsSimpleFontObject())
    {
        ISimpleFontObject& simple = *font.AsSimpleFontObject();
        row.name = bytes(simple.GetBaseFont());
        const int program = programOf(simple.GetFontDescriptor(), subtype);
        const TFontObjectType kind = font.GetType();
        // A Type 3 font's glyphs are always in the file.
        row.embedded = program != 0 || kind == FontObjectType3;
        if (kind == FontObjectType3)
            row.type = "Type 3";
        else if (kind == FontObjectTrueType)
            row.type = subtype == FontFile3OpenType ? "TrueType (OT)" : "TrueType";
        else
            row.type = program != 3 ? "Type 1" : subtype == FontFile3OpenType ? "Type 1C (OT)" : "Type 1C";
        row.encoding = simpleEncoding(simple.GetEncodingType(), row.name, kind, program, subtype);
        row.unicode = simple.GetToUnicode() != nullptr;
    }
    else
    {
        ICompositeFontObject& composite = *font.AsCompositeFontObject();
        row.name = bytes(composite.GetBaseFont());
        IDescendantFontObject* descendant = composite.GetDescendantFonts();
        const int program =
            programOf(descendant != nullptr ? descendant->GetFontDescriptor() : nullptr, subtype);
        row.embedded = program != 0;
        if (descendant == nullptr)
            row.type = "unknown";
        else if (descendant->GetType() == CIDFontType2)
            row.type = subtype == FontFile3OpenType ? "CID TrueType (OT)" : "CID TrueType";
        else
            row.type = program != 3                   ? "CID Type 0"
                       : subtype == FontFile3OpenType ? "CID Type 0C (OT)"
                                                      : "CID Type 0C";
        row.encoding = composite.GetEncodingName().IsEmpty() ? "Custom" : bytes(composite.GetEncodingName());
        row.unicode = composite.GetToUnicode() != nullptr;
    }
    // A subset's name starts with six capitals and a plus sign.
    row.subset =
        row.name.size() > 7 && row.name[6] == '+' &&
        std::all_of(row.name.begin(), row.name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
    if (row.name.empty())
        row.name = "[none]";
    return row;
}

// The fonts of resources and of the forms they use, each font object once.
void collectFonts(IResourcesDict* resources, std::vector<CFontRow>& rows, std::set<std::pair<int, int>>& seen,
                  std::set<IResourcesDict*>& visited)
{
    if (resources == nullptr || !visited.insert(resources).second)
        return;
    if (IFontsDict* fonts = resources->GetFonts())
        for (int position = fonts->GetFirstPosition(); position != -1;
             position = fonts->GetNextPosition(position))
        {
            const Orv::CString name = fonts->GetFontKey(position);
            IFontObject* font = fonts->GetFont(name);
            if (font == nullptr)
                continue;
            IPdfObject* object = fonts->GetFontObject(name);
            if (object != nullptr && !seen.insert({object->GetRefNumber(), object->GetGeneration()}).second)
                continue;
            CFontRow row = describeFont(*font);
            if (object != nullptr)
            {
                row.number = object->GetRefNumber();
                row.generation = object->GetGeneration();
            }
            rows.push_back(std::move(row));
        }
    for (int position = resources->GetXObjectFirstPosition(); position != -1;
         position = resources->GetXObjectNextPosition(position))
        collectFonts(resources->GetXObjectResources(position), rows, seen, visited);
    // pdffonts looks into the resources of tiling patterns after those of forms.
    Orv::CArray<IResourcesDict*> patterns;
    resources->GetPatternResources(patterns);
    for (int i = 0; i < patterns.GetSize(); ++i)
        collectFonts(patterns[i], rows, seen, visited);
}

} // namespace

namespace Listings
{

int Fonts(IPdfDocument& document, bool json, const TWarn& /*warn*/)
{
    std::vector<CFontRow> rows;
    std::set<std::pair<int, int>> seen;
    std::set<IResourcesDict*> visited;
    // As pdffonts: each page's resources, then those of the appearances its annotations show.
    for (int i = 0; i < document.GetPagesCount(); ++i)
        if (IPageObject* page = document.GetPage(i))
        {
            collectFonts(page->GetResources(), rows, seen, visited);
            for (int a = 0; a < page->GetAnnotsCount(); ++a)
                if (IAnnotationObject* annotation = page->GetAnnotsItem(a))
                    if (IFormObject* appearance = shownAppearance(*annotation))
                        collectFonts(appearance->GetResources(), rows, seen, visited);
        }
    if (json)
    {
        nlohmann::json out = nlohmann::json::array();
        for (const CFontRow& row : rows)
            out.push_back({{"name", row.name},
                           {"type", row.type},
                           {"encoding", row.encoding},
                           {"embedded", row.embedded},
                           {"subset", row.subset},
                           {"unicode", row.unicode},
                           {"object", row.number < 0 ? nlohmann::json(nullptr)
                                                     : nlohmann::json{row.number, row.generation}}});
        keepBytes(out);
        printJson(out);
        return ExitDone;
    }
    std::printf("%-36s %-17s %-16s emb sub uni object ID\n", "name", "type", "encoding");
    std::printf(
        "------------------------------------ ----------------- ---------------- --- --- --- ---------\n");
    for (const CFontRow& row : rows)
    {
        std::printf("%-36s %-17s %-16s %-3s %-3s %-3s", row.name.c_str(), row.type.c_str(),
                    row.encoding.c_str(), row.embedded ? "yes" : "no", row.subset ? "yes" : "no",
                    row.unicode ? "yes" : "no");
        if (row.number < 0)
            std::printf("  [none]\n");
        else
            std::printf(" %6d %2d\n", row.number, row.generation);
    }
    return ExitDone;
}

} // namespace Listings

namespace Commands
{

int Fonts(IPdfServices& services, const CArguments& arguments)
{
    return runListing(services, arguments, Listings::Fonts);
}

} // namespace Commands
