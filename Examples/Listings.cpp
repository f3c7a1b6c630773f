/*
 * Lists the fonts, images, annotations and form fields of a document, as a text table or as JSON.
 * A command goes through one shared function that opens the file and calls its listing with the
 * document, the output choice and a warning callback. The listing walks the pages, or the field
 * tree, and collects rows before it prints any. The walks remember what they have visited, which
 * keeps shared objects from being listed again and ends loops in damaged files. Rows holding
 * strings of the file are repaired to valid UTF-8 before they are written as JSON.
 */
#include "Listings.h"

#include "ClientCore.h"
#include "ClientInput.h"

#include "IAcroForm.h"
#include "IAnnotationSubtypes.h"
#include "IColorSpace.h"
#include "IColorSpacesDict.h"
#include "ICompositeFontObject.h"
#include "IContent.h"
#include "IDigitalSignature.h"
#include "IExtGState.h"
#include "IFontDescriptorDict.h"
#include "IFontsDict.h"
#include "IInlineImage.h"
#include "IPageObject.h"
#include "IPdfObject.h"
#include "IPdfTypifiedTrailer.h"
#include "IResourcesDict.h"
#include "IStreamObject.h"
#include "IXObjectObject.h"
#include "PagewrightModules.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Pagewright;

namespace
{

// Uses the stored length rather than a closing zero, so names holding a zero byte keep their full
// length.
std::string bytes(const Orv::CString& text)
{
    return std::string(text.c_str(), static_cast<size_t>(text.GetLength()));
}

// The cast to unsigned matters where char is signed: 0xE9 would otherwise be negative and index
// before the table. It gives "e9".
std::string hexOf(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : text)
    {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

// The text of bytes meant as UTF-8, every byte outside a valid sequence (overlong forms, surrogates and
// values past U+10FFFF too) replaced by U+FFFD, as JSON output replaces them; valid tells whether any was.
std::string replaced(const std::string& text, bool& valid)
{
    // Indexed by sequence length, the smallest code that may use it; the first two entries are 0
    // because lengths 0 and 1 need no such check.
    static const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    std::string out;
    valid = true;
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone decides the length. A continuation byte (80 to BF) or a lead from F8
        // up gives 0, which marks it as bad.
        const size_t length = lead < 0x80             ? 1
                              : (lead & 0xE0) == 0xC0 ? 2
                              : (lead & 0xF0) == 0xE0 ? 3
                              : (lead & 0xF8) == 0xF0 ? 4
                                                      : 0;
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        bool good = length != 0 && i + length <= text.size();
        // Keeps the payload bits of the lead. For E2 82 AC the mask is 0x0F, leaving 2, and the
        // two following bytes bring the code to 0x20AC, the euro sign.
        unsigned code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (size_t k = 1; good && k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            good = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3Fu);
        }
        // Beyond the byte pattern, this refuses overlong forms (C0 80 gives 0, below 0x80), values
        // past the Unicode range, and the surrogates D800 to DFFF.
        good = good && code >= least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (good)
        {
            out.append(text, i, length);
            i += length;
        }
        else
        {
            out += "\xEF\xBF\xBD";
            valid = false;
            // Moves on by one byte, not by the claimed length, so that a valid character after a
            // broken lead is kept: C3 41 becomes U+FFFD and "A".
            ++i;
        }
    }
    return out;
}

// Names and strings of the file are bytes, not always UTF-8 (and a text string's unpaired UTF-16 surrogate
// comes out of its UTF-8 form as three bytes no reader takes): each string of the rows that is not valid
// becomes its text with U+FFFD, and its bytes go beside it in hex under KEY_hex (for a list, one hex or
// null per item), so that nothing of the file is lost.
void keepBytes(nlohmann::json& value)
{
    // An array that is reached directly only passes the work on to its items. It has no key under
    // which hex could be stored, so strings standing in such an array are left as they are.
    if (value.is_array())
    {
        for (nlohmann::json& item : value)
            keepBytes(item);
        return;
    }
    if (!value.is_object())
        return;
    // Gathered apart and merged at the end, so that the loop does not run over the keys it
    // creates.
    nlohmann::json hexes = nlohmann::json::object();
    for (auto& [key, item] : value.items())
    {
        bool valid = true;
        if (item.is_string())
        {
            const std::string text = replaced(item.get<std::string>(), valid);
            if (!valid)
            {
                // The hex has to be taken before the next line replaces the item, as the original
                // bytes are gone afterwards.
                hexes[key + "_hex"] = hexOf(item.get<std::string>());
                item = text;
            }
            continue;
        }
        // The first item decides whether an array is treated as a list of strings. Numbers,
        // objects, nested arrays and empty arrays take the recursive way, which does nothing for
        // plain values.
        if (!item.is_array() || item.empty() || !item[0].is_string())
        {
            keepBytes(item);
            continue;
        }
        nlohmann::json list = nlohmann::json::array();
        bool any = false;
        for (nlohmann::json& text : item)
        {
            const std::string shown = text.is_string() ? replaced(text.get<std::string>(), valid) : "";
            // Keeps the places aligned with the list: for the items "ok" and a lone byte E9 the
            // hex list is [null, "e9"].
            list.push_back(valid ? nlohmann::json(nullptr) : nlohmann::json(hexOf(text.get<std::string>())));
            any = any || !valid;
            if (!valid)
                text = shown;
            // Items that are not strings skip the call that sets the flag. Without the reset, such
            // an item after a bad string would be taken for a bad string too, and reading it as
            // one would throw.
            valid = true;
        }
        if (any)
            hexes[key + "_hex"] = std::move(list);
    }
    value.update(hexes);
}

// The appearance a viewer shows of an annotation, as poppler picks it: /N when it is one form, else the
// state /AS names (the only state when /AS is missing, "Off" when there are several).
IFormObject* shownAppearance(IAnnotationObject& annotation)
{
    IAppearanceStream* appearance = annotation.GetAP();
    if (appearance == nullptr)
        return nullptr;
    // A single form wins over any /AS, which has a meaning only where /N is a set of states.
    if (IFormObject* normal = appearance->GetN())
        return normal;
    Orv::CString state = annotation.GetAS();
    if (state.IsEmpty())
    {
        Orv::CArray<Orv::CString> states;
        appearance->GetNStates(states);
        // A set with just one state shows that state; an empty set and one with several both end
        // at "Off", which may have no form and then gives null.
        state = states.GetSize() == 1 ? states[0] : Orv::CString("Off");
    }
    return appearance->GetNState(state);
}

nlohmann::json objectId(IPdfObject* object)
{
    return object != nullptr ? nlohmann::json{object->GetRefNumber(), object->GetGeneration()}
                             : nlohmann::json(nullptr);
}

std::string objectText(IPdfObject* object)
{
    return object != nullptr
               ? std::to_string(object->GetRefNumber()) + " " + std::to_string(object->GetGeneration()) + " R"
               : "(direct)";
}

nlohmann::json rectangle(const IAnnotationObject& annotation)
{
    // The corner order is left, bottom, right, top, the same as in a PDF rectangle.
    CFloatRect rect;
    return annotation.GetRect(rect) ? nlohmann::json{shortest(rect.left), shortest(rect.bottom),
                                                     shortest(rect.right), shortest(rect.top)}
                                    : nlohmann::json(nullptr);
}

// ---- fonts

// What pdffonts shows of one font.
struct CFontRow
{
    // The three texts are kept as bytes of the file until output, where only the JSON form repairs
    // them.
    std::string name, type, encoding;
    bool embedded = false, subset = false, unicode = false;
    int number = -1, generation = 0; // -1: a direct font
};

// The program's kind of an embedded font: 1 FontFile, 2 FontFile2, 3 FontFile3 (with its subtype), 0 none.
int programOf(IFontDescriptorDict* descriptor, TFontFile3Type& subtype)
{
    // Set on each path to a value unequal to the named kinds, so callers may compare it with
    // FontFile3OpenType even when there is no FontFile3.
    subtype = static_cast<TFontFile3Type>(-1);
    if (descriptor == nullptr)
        return 0;
    // The entries are tried in a fixed order and the first one present decides, should a
    // descriptor carry more than one.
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
    // Works on its own copy of the name: "Times New Roman,Bold" becomes "TimesNewRoman,Bold" and
    // is then found. The comparison is otherwise exact, so a name with a subset prefix such as
    // "ABCDEF+Arial" is not found.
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
    // An encoding the file states outright settles the matter; the cases after the switch only
    // apply when it states none of these.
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
    // TrueType and Type 3 fonts never count as Builtin, and neither does an OpenType program in
    // FontFile3, which goes on to the defaults below.
    if (!trueType && kind != FontObjectType3 &&
        (program == 1 || (program == 3 && subtype != FontFile3OpenType)))
        return "Builtin";
    // A font that is not embedded is judged by its name: "Symbol" gives Symbol and "Arial" gives
    // Standard even when its kind is TrueType, whereas an unlisted TrueType name falls through to
    // WinAnsi.
    if (program == 0)
        if (const char* standard = standardEncodingOf(name))
            return standard;
    return trueType ? "WinAnsi" : "Standard";
}

// Fills a row from either kind of font, simple or composite; the object number is left to the
// caller, which knows the dictionary entry the font came from.
CFontRow describeFont(IFontObject& font)
{
    CFontRow row;
    TFontFile3Type subtype;
    if (font.IsSimpleFontObject())
    {
        ISimpleFontObject& simple = *font.AsSimpleFontObject();
        row.name = bytes(simple.GetBaseFont());
        // This call also sets subtype, which is uninitialized until then, so it must come before
        // the type and encoding are worked out.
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
        // Needs the font's name as the file has it, so it runs before an empty name is replaced by
        // "[none]".
        row.encoding = simpleEncoding(simple.GetEncodingType(), row.name, kind, program, subtype);
        row.unicode = simple.GetToUnicode() != nullptr;
    }
    else
    {
        ICompositeFontObject& composite = *font.AsCompositeFontObject();
        row.name = bytes(composite.GetBaseFont());
        IDescendantFontObject* descendant = composite.GetDescendantFonts();
        // A composite font carries its descriptor on the descendant. Without a descendant the null
        // goes through programOf, which answers 0 and still sets subtype.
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
        // An empty name means the encoding is not given by name, as with an embedded CMap stream,
        // and is shown as Custom.
        row.encoding = composite.GetEncodingName().IsEmpty() ? "Custom" : bytes(composite.GetEncodingName());
        row.unicode = composite.GetToUnicode() != nullptr;
    }
    // A subset's name starts with six capitals and a plus sign.
    row.subset =
        row.name.size() > 7 && row.name[6] == '+' &&
        std::all_of(row.name.begin(), row.name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
    // Done last, as the lookup by name and the subset test above need the real name.
    // "ABCDEF+Arial" is a subset, while "ABCDEF+" alone is too short to be one.
    if (row.name.empty())
        row.name = "[none]";
    return row;
}

// The fonts of resources and of the forms they use, each font object once.
void collectFonts(IResourcesDict* resources, std::vector<CFontRow>& rows, std::set<std::pair<int, int>>& seen,
                  std::set<IResourcesDict*>& visited)
{
    // Marks the dictionary before going into it, so forms or patterns whose resources lead back to
    // it end here. The set is shared by all pages, which also saves reading common resources
    // again.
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
            // A null object means the font stands directly in the dictionary. It has no number to
            // compare, so it is listed for each entry, kept single only by the check on visited
            // dictionaries.
            IPdfObject* object = fonts->GetFontObject(name);
            // The pair of number and generation identifies a font across dictionaries, even when
            // different resource names lead to it.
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
    // Fonts of this level come before those of nested ones, so the row order follows the walk;
    // changing the order of these loops changes the listing.
    for (int position = resources->GetXObjectFirstPosition(); position != -1;
         position = resources->GetXObjectNextPosition(position))
        collectFonts(resources->GetXObjectResources(position), rows, seen, visited);
    // pdffonts looks into the resources of tiling patterns after those of forms.
    Orv::CArray<IResourcesDict*> patterns;
    resources->GetPatternResources(patterns);
    for (int i = 0; i < patterns.GetSize(); ++i)
        collectFonts(patterns[i], rows, seen, visited);
}

// ---- images

// What pdfimages -list shows of one image as it is drawn.
struct CImageRow
{
    // Filled in when the page is finished; rows kept for a form hold 0 here, because the same form
    // may serve several pages.
    int page = 0;
    // The defaults are what is shown when nothing better is known: "-" for a mask, which has no
    // colour space, and "image" for data without an image coding.
    std::string kind, color = "-", filter = "image";
    int width = -1, height = -1, components = -1, bpc = -1;
    bool interpolate = false;
    // Also decides the output: a negative number is printed as inline and gives a null object in
    // JSON.
    int number = -1, generation = 0; // -1: an inline image
};

// pdfimages's words for a colour space and its number of components.
void describeColor(IColorSpace* space, CImageRow& row)
{
    // Colour spaces whose component count follows from the kind alone. An Indexed space counts as
    // 1, since a sample is one index whatever its base space has.
    static const std::map<int, std::pair<const char*, int>> fixed = {
        {csDeviceGray, {"gray", 1}}, {csCalGray, {"gray", 1}},    {csDeviceRGB, {"rgb", 3}},
        {csCalRGB, {"rgb", 3}},      {csDeviceCMYK, {"cmyk", 4}}, {csLab, {"lab", 3}},
        {csIndexed, {"index", 1}},   {csSeparation, {"sep", 1}}};
    // Leaves "-" and -1 in the row, for instance for a JPX image that has no /ColorSpace.
    if (space == nullptr)
        return;
    const int type = int(space->GetColorSpaceType());
    if (const auto it = fixed.find(type); it != fixed.end())
        row.color = it->second.first, row.components = it->second.second;
    else if (type == csICCBased)
        row.color = "icc", row.components = dynamic_cast<IIccBasedColorSpace*>(space)->GetStream()->GetN();
    else if (type == csDeviceN)
    {
        // A DeviceN space has one component per colorant name, so three names give 3.
        Orv::CArray<Orv::CString> names;
        dynamic_cast<IDeviceNColorSpace*>(space)->GetNames(names);
        row.color = "devn", row.components = names.GetSize();
    }
}

// pdfimages's word for the last filter: the coding a viewer meets.
std::string encodingOf(TFilterType last)
{
    // Only image codings have a word of their own; general ones such as Flate or LZW are shown as
    // "image". The switch is on int, so values outside the named ones reach the default as well.
    switch (int(last))
    {
    case ftDCT:
        return "jpeg";
    case ftJPX:
        return "jpx";
    case ftJBIG2:
        return "jbig2";
    case ftCCITTFax:
        return "ccitt";
    default:
        return "image";
    }
}

// Shared by image objects and inline images. The caller sets the kind beforehand, because the mask
// case below depends on it, and passes the colour space already resolved.
void describeImage(IPdfImage& image, Orv::CPtr<IColorSpace> space, CImageRow& row)
{
    row.width = image.GetWidth();
    row.height = image.GetHeight();
    row.interpolate = image.IsInterpolate();
    if (image.IsImageMask())
    {
        // A mask drawn by itself becomes "stencil", while one attached to another image keeps its
        // "mask" or "smask". It returns before the colour is looked at, as a mask has one
        // component of one bit and no colour space.
        row.kind = row.kind == "image" ? "stencil" : row.kind;
        row.components = 1;
        row.bpc = 1;
        return;
    }
    describeColor(space.Get(), row);
    row.bpc = image.GetBitsPerComponent();
}

// The images each page draws, in the order pdfimages meets them: the page's content (with the groups of
// the soft masks it sets), then the shown appearance of each visible annotation. A form yields the same
// images wherever it is drawn with the same resources, so each form is read once per resource dictionary and
// its rows are remembered.
class CImageLister
{
public:
    // Only references are kept, so the document and the warning callback must live as long as the
    // lister.
    CImageLister(IPdfDocument& document, const Listings::TWarn& warn) : m_document(document), m_warn(warn) {}

    // Called once per page in page order, with an index from 0; the rows are added to those of
    // earlier pages. A missing page adds none.
    void Page(int index)
    {
        IPageObject* page = m_document.GetPage(index);
        if (page == nullptr)
            return;
        TRows rows;
        Orv::CPtr<IContent> content = CreateObject<IContent>(ContentClassName);
        content->AddPageContent(*page);
        // The page's own content goes first and the annotations after it, which gives the order of
        // the rows.
        walk(*content, page->GetResources(), rows);
        // Hidden (2) and NoView (32) annotations are not drawn on the screen.
        for (int a = 0; a < page->GetAnnotsCount(); ++a)
            if (IAnnotationObject* annotation = page->GetAnnotsItem(a))
                if ((annotation->GetFlags() & 34u) == 0)
                    if (IFormObject* appearance = shownAppearance(*annotation))
                        append(form(*appearance, nullptr), rows);
        // The page number is put on copies. The rows remembered per form stay without one, so that
        // the next page drawing the form can stamp its own.
        for (CImageRow& row : rows)
        {
            row.page = index + 1;
            m_rows.push_back(row);
        }
    }
    const std::vector<CImageRow>& Rows() const { return m_rows; }

private:
    using TRows = std::vector<CImageRow>;
    using TFormKey = std::pair<IPdfObject*, IResourcesDict*>;

    static void append(const TRows& from, TRows& to) { to.insert(to.end(), from.begin(), from.end()); }

    // Goes through the content items in drawing order and adds rows for those that bring images.
    // Without resources no name can be looked up, so only inline images are found.
    void walk(IContent& content, IResourcesDict* resources, TRows& rows)
    {
        for (int i = 0; i < content.Count(); ++i)
        {
            IContentItem* item = content.Item(i);
            // The item's type tells which cast applies. Undefined items are tried as well, as a gs
            // operator may arrive in that form.
            if (item->GetContentItemType() == ctInlineImage)
                inlineImage(*dynamic_cast<IInlineImageContentItem*>(item), resources, rows);
            else if (item->GetContentItemType() == ctDrawExternalObject && resources != nullptr)
                xobject(resources->GetXObject(dynamic_cast<IDrawExternalObject*>(item)->GetObjectName()),
                        resources, rows);
            else if (item->GetContentItemType() == ctExtGState && resources != nullptr)
                softMask(dynamic_cast<IExtGStateCommand*>(item)->GetObjectName(), resources, rows);
            else if (item->GetContentItemType() == ctUndefined && resources != nullptr)
                softMask(stateName(dynamic_cast<IUndefinedContentItem*>(item)->GetString()), resources, rows);
        }
    }

    // The resource name of a gs operator, which the content parser keeps as it stands ("/GS1 gs"); empty
    // for any other operator.
    static Orv::CString stateName(const Orv::CString& text)
    {
        std::string operation(text.c_str(), static_cast<size_t>(text.GetLength()));
        // Trailing blanks go first, so that the operator is at the very end. For a text of blanks
        // only, the search gives npos, which plus 1 is 0, and the string becomes empty.
        operation.erase(operation.find_last_not_of(" \t\r\n") + 1);
        const size_t slash = operation.rfind('/');
        if (operation.size() < 2 || operation.compare(operation.size() - 2, 2, "gs") != 0 ||
            slash == std::string::npos)
            return Orv::CString();
        // What stands between the last slash and the operator: for "/GS1 gs", 7 characters with
        // the slash at 0, that is the 4 characters "GS1 ". The length cannot drop below zero, as
        // the slash lies before the closing "gs".
        const std::string name = operation.substr(slash + 1, operation.size() - 2 - slash - 1);
        // Only blanks may follow the name. "/GS1 gs" gives GS1, while "/GS1 2 gs" has another
        // operand and gives an empty name.
        const size_t end = name.find_first_of(" \t\r\n");
        return end == std::string::npos || name.find_first_not_of(" \t\r\n", end) == std::string::npos
                   ? Orv::CString(name.substr(0, end).c_str())
                   : Orv::CString();
    }

    // A graphics state with a soft mask draws the mask's group form as it is set.
    void softMask(const Orv::CString& name, IResourcesDict* resources, TRows& rows)
    {
        // Any link missing on the way from the state's name to the group form ends the lookup
        // quietly and adds no rows.
        IPdfTypifiedDictDict<IExtGState>* states = resources->GetExtGState();
        IExtGState* state = states != nullptr ? states->GetValue(name) : nullptr;
        ISoftMask* mask = state != nullptr ? state->GetSMask() : nullptr;
        if (IFormObject* group = mask != nullptr ? mask->GetGForm() : nullptr)
            append(form(*group, resources), rows);
    }

    // A null object, from a name the resources do not hold, fails both casts and adds nothing.
    void xobject(IXObjectObject* xobject, IResourcesDict* resources, TRows& rows)
    {
        if (auto* image = dynamic_cast<IImageObject*>(xobject))
        {
            // The image comes before its soft mask and its mask, so the mask rows follow directly
            // on the image they belong to.
            add(*image, "image", rows);
            if (IImageObject* smask = image->GetSMask())
                add(*smask, "smask", rows);
            if (IImageObject* mask = image->GetMask())
                add(*mask, "mask", rows);
            return;
        }
        if (auto* drawn = dynamic_cast<IFormObject*>(xobject))
            append(form(*drawn, resources), rows);
    }

    // The rows of a form drawn with the resources of its drawer (those it has of its own first).
    const TRows& form(IFormObject& form, IResourcesDict* drawer)
    {
        // Returned by reference for a form that is still being read, so it has to outlive the
        // call.
        static const TRows none;
        IResourcesDict* own = form.GetResources();
        // The resources are part of the key because names in the content may mean other images
        // elsewhere. A form with resources of its own has one key wherever it is drawn; one
        // without has a key per drawer.
        const TFormKey key{form.GetObjectW(), own != nullptr ? own : drawer};
        if (const auto found = m_forms.find(key); found != m_forms.end())
            return found->second;
        // The key is already there when the form is reached again while its own content is being
        // walked. Cutting off here is what ends the recursion.
        if (!m_open.insert(key).second)
        {
            // The second set keeps the warning to one per key, however often the loop is met.
            if (m_looped.insert(key).second)
                m_warn("form " + objectText(key.first) + " draws itself: its images are listed once");
            return none;
        }
        TRows rows;
        auto* stream = dynamic_cast<IStreamObject*>(&form);
        if (IPdfObjectStream* data = stream != nullptr ? stream->GetStream() : nullptr)
        {
            // Declared before the content and in the same scope, so the bytes outlive the content
            // parsed from them and the walk over it.
            const std::vector<unsigned char> bytes = decoded(*data);
            Orv::CPtr<IContent> content = CreateObject<IContent>(ContentClassName);
            content->AddParsedContent(bytes.data(), int(bytes.size()));
            walk(*content, key.second, rows);
        }
        // Removed only after the walk, which has to see the form as open; later draws are answered
        // from the remembered rows.
        m_open.erase(key);
        // The reference stays good while other forms are added, since a map does not move its
        // elements. A vector or a hash table with open addressing would break this.
        return m_forms.emplace(key, std::move(rows)).first->second;
    }

    void add(IImageObject& image, const char* kind, TRows& rows)
    {
        CImageRow row;
        row.kind = kind;
        describeImage(image, image.GetColorSpaceView(), row);
        auto* stream = dynamic_cast<IStreamObject*>(&image);
        const int filters = stream != nullptr ? stream->GetFiltersCount() : 0;
        // Filters are listed in the order they are undone, so the last one is the coding of the
        // image itself: Flate followed by DCT is shown as "jpeg".
        row.filter = filters > 0 ? encodingOf(stream->GetFilterItem(filters - 1)) : "image";
        if (IPdfObject* object = image.GetObjectW())
        {
            row.number = object->GetRefNumber();
            row.generation = object->GetGeneration();
        }
        rows.push_back(row);
    }

    void inlineImage(IInlineImageContentItem& item, IResourcesDict* resources, TRows& rows)
    {
        // The trailer is handed over with the request for the image; the row is then filled
        // through the same steps as for an image object.
        IInlineImage& image = *item.GetInlineImage(m_document.GetTypifiedTrailer());
        CImageRow row;
        row.kind = "image";
        Orv::CPtr<IColorSpace> space = image.GetColorSpaceView();
        IColorSpacesDict* spaces = resources != nullptr ? resources->GetColorSpaces() : nullptr;
        // An inline image may name a colour space of the page or form that draws it. That name is
        // looked up only if the image has no usable space by itself; if this fails too, the row
        // keeps "-".
        if (space == nullptr && spaces != nullptr && !image.GetColorSpaceResource().IsEmpty())
            space = spaces->GetColorSpace(image.GetColorSpaceResource());
        describeImage(image, space, row);
        const int filters = image.GetFiltersCount();
        row.filter = filters > 0 ? encodingOf(image.GetFilter(filters - 1)) : "image";
        // The object number is left at -1, which marks the row as inline in both outputs.
        rows.push_back(row);
    }

    IPdfDocument& m_document;
    const Listings::TWarn& m_warn;
    std::vector<CImageRow> m_rows;
    // The finished rows of each form and resource pair, shared by all pages.
    std::map<TFormKey, TRows> m_forms;
    // The forms being read at this moment, from the outermost to the innermost.
    std::set<TFormKey> m_open;
    // The forms already warned about for drawing themselves.
    std::set<TFormKey> m_looped;
};

// ---- annotations

// The target of a link: the page an explicit destination names (from 1), a named destination or a URI;
// null for any other. Named destinations are not looked up.
nlohmann::json linkTarget(IPdfDocument& document, ILinkAnnotationObject& link)
{
    Orv::CPtr<IPdfDestination> dest = link.GetDestination();
    IActionDict* action = link.GetAction();
    // The link's own destination comes first; the action is looked at only without one, and a URI
    // action then answers directly while a go-to action supplies the destination.
    if (!dest && action != nullptr)
    {
        if (auto* uri = dynamic_cast<IURIActionDict*>(action))
            return {{"uri", bytes(uri->GetURI())}};
        if (auto* goTo = dynamic_cast<IGoToAction*>(action))
            dest = goTo->GetD();
    }
    if (!dest)
        return nullptr;
    switch (dest->GetDestinationType())
    {
    case DestinationThisDocument:
    {
        // The index counts from 0 and the row from 1, so index 0 gives page 1; a negative index,
        // for a page that is not found, gives null.
        const int index = dest->GetInternalPageIndex(&document);
        return index < 0 ? nlohmann::json(nullptr) : nlohmann::json{{"page", index + 1}};
    }
    case DestinationNamed:
        return {{"named", utf8(dest->GetName())}};
    default:
        return nullptr;
    }
}

// A string of the file as a row shows it: null when empty.
nlohmann::json orNull(const std::string& text)
{
    return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
}

// Builds the row with the same keys for each annotation, using null for what is missing, so the
// text output can test values without first testing for keys.
nlohmann::json describeAnnotation(IPdfDocument& document, int page, IAnnotationObject& annotation)
{
    nlohmann::json out;
    out["page"] = page;
    out["subtype"] = orNull(bytes(annotation.GetSubtype()));
    out["rect"] = rectangle(annotation);
    out["flags"] = annotation.GetFlags();
    out["contents"] = orNull(utf8(annotation.GetContents()));
    out["name"] = orNull(utf8(annotation.GetNM()));
    // Stays an empty array without an appearance, not null, because the text output asks whether
    // it is empty.
    nlohmann::json states = nlohmann::json::array();
    if (IAppearanceStream* appearance = annotation.GetAP())
    {
        Orv::CArray<Orv::CString> names;
        appearance->GetNStates(names);
        for (int i = 0; i < names.GetSize(); ++i)
            states.push_back(bytes(names[i]));
    }
    out["appearance_states"] = std::move(states);
    // The cast gives null for an annotation that is no link, and its target is then null.
    auto* link = dynamic_cast<ILinkAnnotationObject*>(&annotation);
    out["target"] = link != nullptr ? linkTarget(document, *link) : nlohmann::json(nullptr);
    return out;
}

// ---- fields

// A field value as text: UTF-8 text, a name without its slash, an array of texts, or null.
nlohmann::json fieldValue(const CFieldValue& value)
{
    // The kind says which member holds the value; any other kind, such as a field without a value,
    // becomes null. Strings of names are raw bytes here and are repaired later by keepBytes.
    switch (value.kind)
    {
    case CFieldValue::Text:
        return utf8(value.text);
    case CFieldValue::Name:
        return bytes(value.name);
    case CFieldValue::Texts:
    {
        nlohmann::json texts = nlohmann::json::array();
        for (int i = 0; i < value.texts.GetSize(); ++i)
            texts.push_back(utf8(value.texts[i]));
        return texts;
    }
    default:
        return nullptr;
    }
}

// Null when the field gives no object; objectText then writes "(direct)" in the messages.
IPdfObject* objectOf(IFields& field)
{
    auto* typified = dynamic_cast<IPdfTypifiedObject*>(&field);
    return typified != nullptr ? typified->GetObjectW() : nullptr;
}

// The terminal fields of the form, each with its widgets, as qpdf finds them: the fields /Fields reaches
// (a field whose kids are all widgets is terminal, and so is a widget merged with its field), then the
// widgets of the pages that it does not reach, each a field of its own. A widget on several pages is
// listed on each, and one on none with a null page.
class CFieldLister
{
public:
    CFieldLister(IPdfDocument& document, const Listings::TWarn& warn) : m_document(document), m_warn(warn)
    {
        // Notes for each annotation object the pages that list it, before any field is looked at,
        // so that widgets met in the field tree can be given their pages.
        for (int i = 0; i < document.GetPagesCount(); ++i)
            if (IPageObject* page = document.GetPage(i))
                for (int a = 0; a < page->GetAnnotsCount(); ++a)
                    if (IAnnotationObject* annotation = page->GetAnnotsItem(a))
                    {
                        std::vector<int>& on = m_pages[annotation->GetObjectW()];
                        // Pages are visited in rising order, so comparing with the last entry is
                        // enough: an annotation listed twice on page 3 is noted as {3}, one on
                        // pages 3 and 5 as {3, 5}.
                        if (on.empty() || on.back() != i + 1)
                            on.push_back(i + 1);
                    }
    }

    // Two passes, first the field tree and then the pages; the second relies on the first having
    // marked the widgets it reached.
    nlohmann::json Rows()
    {
        ICatalogObject* catalog =
            m_document.GetTypifiedTrailer() != nullptr ? m_document.GetTypifiedTrailer()->GetRoot() : nullptr;
        IAcroForm* form = catalog != nullptr ? catalog->GetAcroForm() : nullptr;
        // Without a form the result is an empty array, and stray widgets on the pages are not
        // looked for.
        if (form == nullptr)
            return m_rows;
        for (int i = 0; i < form->GetFieldsCount(); ++i)
            if (IFields* field = form->GetFields(i))
                walk(*field);
        for (int i = 0; i < m_document.GetPagesCount(); ++i)
            if (IPageObject* page = m_document.GetPage(i))
                for (int a = 0; a < page->GetAnnotsCount(); ++a)
                {
                    auto* widget = dynamic_cast<IFields*>(page->GetAnnotsItem(a));
                    IPdfObject* object = widget != nullptr ? objectOf(*widget) : nullptr;
                    // Adding a widget marks it as reached, so one that stands on two pages gets
                    // its row and warning at the first and is skipped at the second.
                    if (object == nullptr || !widget->IsWidget() || m_reached.count(object) != 0)
                        continue;
                    m_warn("widget " + objectText(object) + " of page " + std::to_string(i + 1) +
                           " is not reached from the form's /Fields: listed as a field of its own");
                    nlohmann::json widgets = nlohmann::json::array();
                    addWidget(*widget, widgets);
                    addRow(*widget, std::move(widgets));
                }
        return m_rows;
    }

private:
    // A field on the walk down the tree, with the widgets found below it so far.
    struct CStep
    {
        IFields* field;
        // The next kid to look at, so that the walk can go on here after coming back from a kid.
        int next = 0;
        // Becomes false once a kid turns out to be a field itself.
        bool terminal = true;
        nlohmann::json widgets = nlohmann::json::array();
    };

    // The tree below a root field, walked without recursion to any depth; a field met again (the /Kids of
    // a damaged file may loop) is not entered twice. A field's row follows those of the fields below it.
    void walk(IFields& root)
    {
        // Holds the fields from the root down to the current one, in place of the call stack.
        std::vector<CStep> path;
        enter(root, path);
        while (!path.empty())
        {
            // This reference is only good until the path grows or shrinks, so it must not be used
            // after enter or pop_back.
            CStep& step = path.back();
            if (step.next < step.field->GetKidsCount())
            {
                // The index is advanced before the kid is handled, because entering the kid may
                // move the steps in memory and the same kid must not be taken again on return.
                IFields* kid = step.field->GetKids(step.next++);
                if (kid == nullptr)
                    continue;
                // A widget is the field's own unless it is a field too: named, and naming a parent (a
                // named kid without /Parent is the widget of the field that lists it, as qpdf reads it).
                if (kid->IsWidget() && (kid->GetT().IsEmpty() || kid->GetParent() == nullptr))
                    addWidget(*kid, step.widgets);
                else
                {
                    // Set before enter, which may move this step to another place. It also holds
                    // when enter refuses a field it has met before.
                    step.terminal = false;
                    enter(*kid, path);
                }
                continue;
            }
            // Moved out of the path before it is popped, as the widgets are still needed for the
            // row.
            CStep done = std::move(step);
            path.pop_back();
            // A field with fields below it normally gets no row, since it only groups them, but it
            // gets one when it has widgets of its own, so that these are not lost.
            if (done.terminal || !done.widgets.empty())
                addRow(*done.field, std::move(done.widgets));
        }
    }

    void enter(IFields& field, std::vector<CStep>& path)
    {
        // Each field is entered once over all roots; on a second meeting it is reported and left
        // out of the path, which ends loops through /Kids.
        if (!m_seen.insert(&field).second)
        {
            m_warn("the form's field tree reaches field " + objectText(objectOf(field)) +
                   " again: it is listed once");
            return;
        }
        path.push_back(CStep{&field});
        // A widget merged with its field is one object, so the field is counted as its own first
        // widget before its kids are seen.
        if (field.IsWidget())
            addWidget(field, path.back().widgets);
    }

    void addWidget(IFields& field, nlohmann::json& widgets)
    {
        // The cast to a reference throws if the object is no annotation; callers make sure by
        // testing IsWidget first.
        auto& annotation = dynamic_cast<IAnnotationObject&>(field);
        IPdfObject* object = annotation.GetObjectW();
        m_reached.insert(object);
        const auto found = m_pages.find(object);
        // Page numbers start at 1, so 0 can stand for no page; it yields one entry with a null
        // page instead of leaving the widget out.
        const std::vector<int> none{0};
        for (const int page : found != m_pages.end() ? found->second : none)
            widgets.push_back({{"page", page != 0 ? nlohmann::json(page) : nlohmann::json(nullptr)},
                               {"rect", rectangle(annotation)},
                               {"state", orNull(bytes(annotation.GetAS()))},
                               {"object", objectId(object)}});
    }

    void addRow(IFields& field, nlohmann::json widgets)
    {
        // A /Parent chain that loops ends the full name where it closes.
        std::set<IFields*> up{&field};
        // Goes up from the field and stops at the first parent already passed. This only reports a
        // loop; the name itself comes from GetFullName.
        for (IFields* parent = field.GetParent(); parent != nullptr; parent = parent->GetParent())
            if (!up.insert(parent).second)
            {
                m_warn("the /Parent chain of field " + objectText(objectOf(field)) +
                       " loops: its full name ends where the loop closes");
                break;
            }
        // Indexed by the field type's value, so the order must match the enumeration; a type
        // outside 0 to 3 is shown as null.
        static const char* const types[] = {"Btn", "Tx", "Ch", "Sig"};
        const TPdfDict_Fields_FieldType type = field.GetInheritedFT();
        CFieldValue value;
        CFieldValue defaultValue;
        nlohmann::json shown;
        // A signature is shown by the object holding it, or null when unsigned. Its default is not
        // read, so the empty defaultValue goes into the row.
        if (type == FieldTypeSignature)
        {
            // A signed field's value is its signature dictionary.
            auto* widget = dynamic_cast<IWidgetAnnotation*>(&field);
            IDigitalSignature* signature = widget != nullptr ? widget->GetV() : nullptr;
            shown = signature != nullptr ? nlohmann::json{{"signature", objectId(signature->GetObjectW())}}
                                         : nlohmann::json(nullptr);
        }
        else
        {
            field.GetFieldValue(value);
            field.GetDefaultValue(defaultValue);
            shown = fieldValue(value);
        }
        // The keys are the same for each field type, which the text output depends on when it
        // reads them without testing.
        m_rows.push_back(
            {{"name", utf8(field.GetFullName())},
             {"type", type >= 0 && type <= 3 ? nlohmann::json(types[type]) : nlohmann::json(nullptr)},
             {"flags", field.GetInheritedFf()},
             {"value", std::move(shown)},
             {"default", fieldValue(defaultValue)},
             {"widgets", std::move(widgets)}});
    }

    IPdfDocument& m_document;
    const Listings::TWarn& m_warn;
    // From an annotation's object to the pages it stands on, counted from 1; filled by the
    // constructor and only read later.
    std::map<IPdfObject*, std::vector<int>> m_pages;
    // The fields entered so far, by which the walk notices repeats.
    std::set<IFields*> m_seen;
    // The objects of the widgets already placed under a field, by which the second pass tells the
    // stray ones.
    std::set<IPdfObject*> m_reached;
    nlohmann::json m_rows = nlohmann::json::array();
};

} // namespace

namespace Listings
{

// The two sets live across the page loop, so a font used on many pages appears once, at the place
// where it is first met.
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
        // Font names are bytes of the file, and the rows need to be valid UTF-8 before they are
        // printed as JSON. The table below writes the names as they are.
        keepBytes(out);
        printJson(out);
        return ExitDone;
    }
    std::printf("%-36s %-17s %-16s emb sub uni object ID\n", "name", "type", "encoding");
    std::printf(
        "------------------------------------ ----------------- ---------------- --- --- --- ---------\n");
    for (const CFontRow& row : rows)
    {
        // The widths are minimums counted in bytes: a longer name is not cut but pushes the rest
        // of its line to the right.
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

// The lister keeps its memory of forms across the pages, so a form drawn on each page is read once
// but still gives rows for each.
int Images(IPdfDocument& document, bool json, const TWarn& warn)
{
    CImageLister lister(document, warn);
    for (int i = 0; i < document.GetPagesCount(); ++i)
        lister.Page(i);
    if (json)
    {
        nlohmann::json out = nlohmann::json::array();
        for (const CImageRow& row : lister.Rows())
            out.push_back({{"page", row.page},
                           {"kind", row.number < 0          ? "inline"
                                    : row.kind == "stencil" ? "image"
                                                            : row.kind},
                           {"width", row.width},
                           {"height", row.height},
                           {"color_space", row.color},
                           {"components", row.components},
                           {"bpc", row.bpc},
                           {"filter", row.filter},
                           {"object", row.number < 0 ? nlohmann::json(nullptr)
                                                     : nlohmann::json{row.number, row.generation}}});
        // No repair of strings is needed here, since kind, colour and filter are words of this
        // program and not bytes of the file.
        printJson(out);
        return ExitDone;
    }
    std::printf("page   num  type   width height color comp bpc  enc interp  object ID\n");
    std::printf("---------------------------------------------------------------------\n");
    // Counts the rows from 0 through the whole document, not per page.
    int num = 0;
    for (const CImageRow& row : lister.Rows())
    {
        std::printf("%4d %5d %-7s %5d %5d  %-5s %4d %3d  %-5s %-3s  ", row.page, num++, row.kind.c_str(),
                    row.width, row.height, row.color.c_str(), row.components, row.bpc, row.filter.c_str(),
                    row.interpolate ? "yes" : "no");
        if (row.number < 0)
            std::printf("[inline]\n");
        else
            std::printf("%6d %2d\n", row.number, row.generation);
    }
    return ExitDone;
}

int Annotations(IPdfDocument& document, bool json, const TWarn& /*warn*/)
{
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < document.GetPagesCount(); ++i)
        if (IPageObject* page = document.GetPage(i))
            for (int a = 0; a < page->GetAnnotsCount(); ++a)
                if (IAnnotationObject* annotation = page->GetAnnotsItem(a))
                    out.push_back(describeAnnotation(document, i + 1, *annotation));
    // Done for the text output too: it writes values with dump, which by default throws on a
    // string that is not valid UTF-8.
    keepBytes(out);
    if (json)
    {
        printJson(out);
        return ExitDone;
    }
    int page = 0;
    for (const nlohmann::json& row : out)
    {
        // The heading is written when the page changes, so pages without annotations have none.
        // Starting at 0 makes the first row differ, as pages count from 1.
        if (row["page"] != page)
        {
            page = row["page"];
            std::cout << "Page " << page << ":\n";
        }
        std::cout << "  /" << (row["subtype"].is_null() ? "" : row["subtype"].get<std::string>()) << " rect "
                  << (row["rect"].is_null() ? "none" : row["rect"].dump()) << " flags " << row["flags"];
        if (!row["name"].is_null())
            std::cout << " name " << row["name"].dump();
        if (!row["appearance_states"].empty())
            std::cout << " states " << row["appearance_states"].dump();
        // A target that is not null is an object with a single key, page, named or uri, so its
        // first entry is all of it.
        if (!row["target"].is_null())
            std::cout << " -> " << row["target"].begin().key() << " " << row["target"].begin().value().dump();
        if (!row["contents"].is_null())
            std::cout << " contents " << row["contents"].dump();
        std::cout << "\n";
    }
    return ExitDone;
}

// The lister takes stock of the pages when it is made and gives back finished rows, so its
// warnings are raised before the first row is printed.
int Fields(IPdfDocument& document, bool json, const TWarn& warn)
{
    nlohmann::json out = CFieldLister(document, warn).Rows();
    // Must come before either output: values and states are written with dump below, which by
    // default refuses broken UTF-8.
    keepBytes(out);
    if (json)
    {
        printJson(out);
        return ExitDone;
    }
    for (const nlohmann::json& row : out)
    {
        std::cout << row["name"].get<std::string>() << " ("
                  << (row["type"].is_null() ? "?" : row["type"].get<std::string>()) << ", flags "
                  << row["flags"] << "): value " << row["value"].dump() << ", default "
                  << row["default"].dump() << "\n";
        // The widgets of a row are shown indented below it, a widget on two pages as two lines;
        // one that stands on no page is written with "null".
        for (const nlohmann::json& widget : row["widgets"])
            std::cout << "  widget on page " << widget["page"].dump() << " rect " << widget["rect"].dump()
                      << " state " << widget["state"].dump() << "\n";
    }
    return ExitDone;
}

} // namespace Listings

namespace
{

// A listing of a file opened as the other commands open it; its warnings are the file's.
int listing(IPdfServices& services, const CArguments& arguments,
            int (*list)(IPdfDocument&, bool, const Listings::TWarn&))
{
    // Holds the opened document, so it has to stay in scope until the listing has returned.
    CInput input;
    if (!openInput(services, arguments.files[0], arguments.Value("password"), input))
        return ExitError;
    // The callback refers to the arguments and lives until this call ends; a listing must not keep
    // it for later use.
    return list(*input.document, arguments.Has("json"),
                [&arguments](const std::string& text) { warn(arguments.files[0], text); });
}

} // namespace

namespace Commands
{

// The commands here differ only in the listing they pass on; the listing's own result becomes the
// exit code, unless the file cannot be opened.
int Fonts(IPdfServices& services, const CArguments& arguments)
{
    return listing(services, arguments, Listings::Fonts);
}

int Annotations(IPdfServices& services, const CArguments& arguments)
{
    return listing(services, arguments, Listings::Annotations);
}

int Fields(IPdfServices& services, const CArguments& arguments)
{
    return listing(services, arguments, Listings::Fields);
}

int Images(IPdfServices& services, const CArguments& arguments)
{
    return listing(services, arguments, Listings::Images);
}

} // namespace Commands
