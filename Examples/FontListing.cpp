/*
 * Lists the fonts of a document the way pdffonts does, as a table or as JSON. Fonts hands the
 * resources of each page, and of the appearances its annotations show, to collectFonts, which
 * follows nested resources and adds a CFontRow for each font not met before. describeFont fills
 * the row: programOf finds the embedded program and looks at its first bytes, and the type is
 * chosen from these together with the dictionaries. For a simple font the encoding is worked out
 * after name and type, because simpleEncoding reads both from the row.
 */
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
    // The type is more than text to print: simpleEncoding compares it with exact words, so a
    // change of wording in describeFont must be made there too.
    std::string name, type, encoding;
    bool embedded = false, subset = false, unicode = false;
    int number = -1, generation = 0; // -1: a direct font
};

// An embedded font program: its key (1 FontFile, 2 FontFile2, 3 FontFile3 with its subtype, 0 none), and
// what pdffonts takes it for by its first bytes: a TrueType font (or collection), an OpenType font of
// compact outlines (a table "CFF "), or neither, when the dictionaries tell its kind.
struct CProgram
{
    // Unknown is also the answer for a program without a readable stream, so it says nothing about
    // whether a font is embedded; key does.
    enum TData
    {
        Unknown,
        TrueType,
        OpenTypeCff,
    };
    int key = 0;
    // Set only together with key 3. The cast -1 stands for no subtype, so the comparisons with
    // FontFile3OpenType fail for the other keys.
    TFontFile3Type subtype = static_cast<TFontFile3Type>(-1);
    TData data = Unknown;
};

CProgram::TData programData(const std::string& head)
{
    const std::string tag = head.substr(0, 4);
    // The length 4 is given because the literal has zero bytes, and without it the string would
    // end at the first one.
    if (tag == std::string("\0\1\0\0", 4) || tag == "true" || tag == "ttcf")
        return CProgram::TrueType;
    // The table directory starts after a header of 12 bytes, so a shorter head has no entry to
    // look at.
    if (tag != "OTTO" || head.size() < 12)
        return CProgram::Unknown;
    // The number of tables is stored with the high byte first: the bytes 1 and 2 make 258. The
    // casts keep a byte above 127 from turning negative where char is signed.
    const size_t tables = static_cast<unsigned char>(head[4]) << 8 | static_cast<unsigned char>(head[5]);
    // Each entry takes 16 bytes and starts with its four-letter tag. The bound on the head's size
    // guards against a count larger than the data: in 4096 bytes the last tag that fits is that of
    // entry 255, which ends exactly at 12 + 4080 + 4.
    for (size_t i = 0; i < tables && 12 + 16 * i + 4 <= head.size(); ++i)
        if (head.compare(12 + 16 * i, 4, "CFF ") == 0)
            return CProgram::OpenTypeCff;
    return CProgram::Unknown;
}

CProgram programOf(IFontDescriptorDict* descriptor)
{
    // Without a descriptor the result keeps its defaults, with key 0, which the callers read as
    // not embedded.
    CProgram program;
    IPdfTypifiedObject* file = nullptr;
    if (descriptor == nullptr)
        return program;
    // The first key present wins, so a descriptor with both FontFile and FontFile2 counts as key
    // 1.
    if ((file = descriptor->GetFontFile()) != nullptr)
        program.key = 1;
    else if ((file = descriptor->GetFontFile2()) != nullptr)
        program.key = 2;
    else if (IFontFile3Object* compact = descriptor->GetFontFile3())
    {
        program.key = 3;
        program.subtype = compact->GetType();
        // The cast reaches the object behind the compact program. Should it fail, key and subtype
        // are already set and only the look at the data is left out.
        file = dynamic_cast<IPdfTypifiedObject*>(compact);
    }
    IPdfObject* object = file != nullptr ? file->GetObjectW() : nullptr;
    // leadingBytes leaves the stream in its own state, so listing fonts does not change the
    // document's streams. The first 4096 bytes are enough for the tag and the table directory, and
    // the rest of a large font is not kept.
    if (IPdfObjectStream* data = object != nullptr ? object->GetStream() : nullptr)
        program.data = programData(leadingBytes(*data, StreamStateDecoded, 4096));
    return program;
}

// The encoding of the standard font that poppler takes a font of the name for (the 14 standard names and
// the Arial, Courier New and Times New Roman names it maps to them, blanks left out); null for another.
const char* standardEncodingOf(std::string name)
{
    // The name is a copy, so the caller's keeps its blanks. "Times New Roman" becomes
    // "TimesNewRoman" and is found below.
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    // The sets are static, so they are built at the first call and not for each font.
    static const std::set<std::string> symbol = {
        "Symbol",   "Symbol,Bold",   "Symbol,BoldItalic",   "Symbol,Italic",
        "SymbolMT", "SymbolMT,Bold", "SymbolMT,BoldItalic", "SymbolMT,Italic"};
    // Names must match exactly, including case and the style after a comma or hyphen. A name with
    // a subset prefix, such as ABCDEF+Arial, is not found.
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
// dictionary (which brings /Differences), else the encoding of a Type 1 or compact program in the file
// (Builtin), the one of the standard font a font that is not embedded stands for, or the default of the
// font's kind.
std::string simpleEncoding(TEncodingType encoding, const CFontRow& row, const CProgram& program)
{
    // An encoding that the font states itself comes before all the guesses below, whether or not a
    // program is embedded.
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
    // Type 1C must match in full: "Type 1C (OT)" is not Builtin and goes on to the default at the
    // end.
    if ((row.type == "Type 1" && program.key == 1) || row.type == "Type 1C")
        return "Builtin";
    // This has to come before the default by kind: an Arial that is not embedded gives Standard
    // even as a TrueType font, while an embedded one gives WinAnsi.
    if (program.key == 0)
        if (const char* standard = standardEncodingOf(row.name))
            return standard;
    return row.type == "TrueType" ? "WinAnsi" : "Standard";
}

CFontRow describeFont(IFontObject& font)
{
    CFontRow row;
    if (font.IsSimpleFontObject())
    {
        ISimpleFontObject& simple = *font.AsSimpleFontObject();
        row.name = bytes(simple.GetBaseFont());
        // A missing descriptor is passed on as null and gives key 0.
        const CProgram program = programOf(simple.GetFontDescriptor());
        const TFontObjectType kind = font.GetType();
        const bool openType = program.subtype == FontFile3OpenType;
        // A Type 3 font's glyphs are always in the file.
        row.embedded = program.key != 0 || kind == FontObjectType3;
        // The bytes of the program outweigh the kind in the dictionary: a font declared as Type 1
        // whose program starts with "true" is listed as TrueType. The kind decides only when the
        // bytes are Unknown. Type 3 is tested first, as no program plays a part in it.
        if (kind == FontObjectType3)
            row.type = "Type 3";
        else if (program.data == CProgram::OpenTypeCff)
            row.type = "Type 1C (OT)";
        else if (program.data == CProgram::TrueType || kind == FontObjectTrueType)
            row.type = openType && program.data == CProgram::Unknown ? "TrueType (OT)" : "TrueType";
        else
            row.type = program.key != 3 ? "Type 1" : openType ? "Type 1C (OT)" : "Type 1C";
        // Type and name must be in the row by now, and the name must still be the real one, as the
        // placeholder would hide an empty name from the lookup.
        row.encoding = simpleEncoding(simple.GetEncodingType(), row, program);
        // Only the presence of the map is tested, not what it holds.
        row.unicode = simple.GetToUnicode() != nullptr;
    }
    else
    {
        ICompositeFontObject& composite = *font.AsCompositeFontObject();
        row.name = bytes(composite.GetBaseFont());
        IDescendantFontObject* descendant = composite.GetDescendantFonts();
        // The descriptor belongs to the descendant and not to the composite font, so without a
        // descendant there is no program either and the font counts as not embedded.
        const CProgram program = programOf(descendant != nullptr ? descendant->GetFontDescriptor() : nullptr);
        const bool openType = program.subtype == FontFile3OpenType;
        row.embedded = program.key != 0;
        // The same choice as for simple fonts, with the descendant's type in place of the font's
        // kind. The missing descendant must be ruled out first, since a later branch calls it.
        if (descendant == nullptr)
            row.type = "unknown";
        else if (program.data == CProgram::OpenTypeCff)
            row.type = "CID Type 0C (OT)";
        else if (program.data == CProgram::TrueType || descendant->GetType() == CIDFontType2)
            row.type = openType && program.data == CProgram::Unknown ? "CID TrueType (OT)" : "CID TrueType";
        else
            row.type = program.key != 3 ? "CID Type 0" : openType ? "CID Type 0C (OT)" : "CID Type 0C";
        // A composite font shows the name of its encoding as it stands; an empty name is listed as
        // Custom.
        row.encoding = composite.GetEncodingName().IsEmpty() ? "Custom" : bytes(composite.GetEncodingName());
        row.unicode = composite.GetToUnicode() != nullptr;
    }
    // A subset's name starts with six capitals and a plus sign.
    row.subset =
        row.name.size() > 7 && row.name[6] == '+' &&
        std::all_of(row.name.begin(), row.name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
    // The placeholder is set only after the subset test, which needs a name of at least eight
    // characters: ABCDEF+A passes, ABCDEF+ does not.
    if (row.name.empty())
        row.name = "[none]";
    return row;
}

// The fonts of resources, then of the forms they use and of their tiling patterns (as pdffonts looks into
// them), depth first without recursion, each resource dictionary and each font object once.
void collectFonts(IResourcesDict* first, std::vector<CFontRow>& rows, std::set<std::pair<int, int>>& seen,
                  std::set<IResourcesDict*>& visited)
{
    // The vector serves as a stack, so deeply nested forms cost heap memory and not call depth.
    std::vector<IResourcesDict*> pending{first};
    while (!pending.empty())
    {
        IResourcesDict* resources = pending.back();
        pending.pop_back();
        // Null entries are let onto the stack and dropped here, which spares each place that
        // pushes a test. Marking a dictionary before its contents are read ends the walk when a
        // form's resources lead back to themselves.
        if (resources == nullptr || !visited.insert(resources).second)
            continue;
        if (IFontsDict* fonts = resources->GetFonts())
            for (int position = fonts->GetFirstPosition(); position != -1;
                 position = fonts->GetNextPosition(position))
            {
                const Orv::CString name = fonts->GetFontKey(position);
                IFontObject* font = fonts->GetFont(name);
                if (font == nullptr)
                    continue;
                IPdfObject* object = fonts->GetFontObject(name);
                // A font is known by its object and generation number, so one shared by several
                // dictionaries, even under different names, gets one row. A font without an object
                // cannot be recognised again and is listed for each dictionary that holds it.
                if (object != nullptr &&
                    !seen.insert({object->GetRefNumber(), object->GetGeneration()}).second)
                    continue;
                // Described only after the test for duplicates, as this reads the start of the
                // font program.
                CFontRow row = describeFont(*font);
                if (object != nullptr)
                {
                    // Without an object the row keeps -1, which both outputs turn into their sign
                    // for a direct font.
                    row.number = object->GetRefNumber();
                    row.generation = object->GetGeneration();
                }
                rows.push_back(std::move(row));
            }
        // The inner ones go on the stack last first, so that the first is looked into first.
        std::vector<IResourcesDict*> inner;
        // Forms are gathered before patterns, and this order decides the order of the rows.
        for (int position = resources->GetXObjectFirstPosition(); position != -1;
             position = resources->GetXObjectNextPosition(position))
            inner.push_back(resources->GetXObjectResources(position));
        Orv::CArray<IResourcesDict*> patterns;
        resources->GetPatternResources(patterns);
        for (int i = 0; i < patterns.GetSize(); ++i)
            inner.push_back(patterns[i]);
        // With A, B and C gathered, C is pushed first and A is popped next; whatever A contains is
        // then pushed above B, so A is finished before B starts.
        pending.insert(pending.end(), inner.rbegin(), inner.rend());
    }
}

} // namespace

namespace Listings
{

// The third parameter is unnamed because nothing here warns; it keeps the signature in line with
// the listing of fields, which runListing takes as well.
int Fonts(IPdfDocument& document, bool json, const TWarn& /*warn*/)
{
    std::vector<CFontRow> rows;
    // Both sets last for the whole document, so a font used on ten pages appears once, at the
    // place where it is first met.
    std::set<std::pair<int, int>> seen;
    std::set<IResourcesDict*> visited;
    // As pdffonts: each page's resources, then those of the appearances its annotations show.
    for (int i = 0; i < document.GetPagesCount(); ++i)
        if (IPageObject* page = document.GetPage(i))
        {
            // A page without resources may pass null, which collectFonts skips.
            collectFonts(page->GetResources(), rows, seen, visited);
            for (int a = 0; a < page->GetAnnotsCount(); ++a)
                if (IAnnotationObject* annotation = page->GetAnnotsItem(a))
                    if (IFormObject* appearance = shownAppearance(*annotation))
                        collectFonts(appearance->GetResources(), rows, seen, visited);
        }
    if (json)
    {
        // An indirect font's object is an array of its two numbers, such as [12,0], and a direct
        // one's is null.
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
    // The widths must agree with those of the rows below and with the ruled line. They only pad: a
    // name longer than 36 characters is printed whole and pushes its row to the right.
    std::printf("%-36s %-17s %-16s emb sub uni object ID\n", "name", "type", "encoding");
    std::printf(
        "------------------------------------ ----------------- ---------------- --- --- --- ---------\n");
    for (const CFontRow& row : rows)
    {
        std::printf("%-36s %-17s %-16s %-3s %-3s %-3s", row.name.c_str(), row.type.c_str(),
                    row.encoding.c_str(), row.embedded ? "yes" : "no", row.subset ? "yes" : "no",
                    row.unicode ? "yes" : "no");
        // The two numbers take 6 and 2 places with a blank between, which fills the 9 dashes under
        // "object ID".
        if (row.number < 0)
            std::printf(" [none]\n");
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
    // runListing gets the listing as a function, and its answer becomes the exit status of the
    // command.
    return runListing(services, arguments, Listings::Fonts);
}

} // namespace Commands
