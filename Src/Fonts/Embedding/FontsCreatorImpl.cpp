/*
 * Writes fonts into a PDF document, with their descriptors, widths, text maps, encodings and
 * embedded programs. Callers add PDF fonts, physical fonts to embed and the dictionaries a font
 * key is registered in; FlushToDocument then writes the registered fonts as simple or composite
 * ones. Both paths reach processFontDescriptor, which for an embedded font leads to one program
 * record shared by the PDF fonts of a physical font. That record supplies glyph names and the
 * glyph map, so encodings and CID maps must be filled after the descriptor. Fonts stay listed, so
 * a later flush can take in newly used glyphs.
 */
#include "FontsCreatorImpl.h"

#include "PFBFileParser.h"

#include "AdobeCollections.h"
#include "FontDescriptorImpl.h"
#include "OutsideModule.h"
#include "PdfDocument.h"
#include "PdfErrors.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfValues.h"

#include "ClassRegistration.h"
#include "ICIDSetProcessor.h"
#include "ICompositeFontObject.h"
#include "IEncodingDict.h"
#include "IFontObject.h"
#include "IPdfObjectStream.h"
#include "IStreamObject.h"
#include "IUnicodeCMapObject.h"

#include "Fonts/FontServices.h"
#include "Orv/Exceptions.h"
#include "Orv/Format.h"

#include <algorithm>

namespace Pagewright
{

namespace
{

// createFontObject casts these values to TFontObjectType, so they must agree with that
// enumeration.
constexpr int fontType1 = 0;
constexpr int fontTrueType = 2;
constexpr int fontType0 = 4;

constexpr uint32_t cffTag = 0x43464620; // 'CFF '

// /Flags bits of a font descriptor.
constexpr unsigned flagFixedPitch = 1;
constexpr unsigned flagSerif = 2;
constexpr unsigned flagSymbolic = 4;
constexpr unsigned flagNonsymbolic = 32;
constexpr unsigned flagItalic = 64;
constexpr unsigned flagSmallCap = 0x20000;

// Collects what a font program writes, the data of its font-file stream.
class CStreamWriteObject final : public Fonts::IWriteObject
{
public:
    // Appends, so a program may arrive in several pieces, and the size of Bytes at the end is the
    // total written.
    void Write(const void* data, int count) override
    {
        if (count < 0)
            ORV_INTERNAL_ERROR();
        Bytes.Append(static_cast<const unsigned char*>(data), count);
    }
    Orv::CArray<unsigned char> Bytes;
};

// The caller checks that at + size lies within the array. At most four bytes fit the result; the
// two bytes 00 0A read as 10.
uint32_t readBigEndian(const Orv::CArray<unsigned char>& bytes, int at, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | bytes[at + i];
    return value;
}

// The bare CFF table of an OpenType program, which a PDF embeds in place of the whole file.
Orv::CArray<unsigned char> cffTable(const Orv::CArray<unsigned char>& font)
{
    // An OpenType file starts with a 12-byte header, whose table count is at byte 4, followed by
    // directory entries of 16 bytes: tag, checksum, offset and length.
    if (font.GetSize() < 12)
        Orv::GenerateCheck(Fonts::ERR_UNSUPPORTED_FONT_FILE);
    const int tables = int(readBigEndian(font, 4, 2));
    // The size test stops at the last entry that fits completely, whatever the header claims. A
    // file of 50 bytes yields at most two entries, since a third would end at byte 60.
    for (int i = 0; i < tables && 12 + 16 * (i + 1) <= font.GetSize(); ++i)
    {
        const int entry = 12 + 16 * i;
        if (readBigEndian(font, entry, 4) != cffTag)
            continue;
        const uint32_t offset = readBigEndian(font, entry + 8, 4);
        const uint32_t length = readBigEndian(font, entry + 12, 4);
        // The length is compared with the space left after the offset, because offset + length
        // could wrap around in 32 bits and pass the test. A table that does not fit ends the
        // search with the same refusal as a missing one.
        if (offset > uint32_t(font.GetSize()) || length > uint32_t(font.GetSize()) - offset)
            break;
        Orv::CArray<unsigned char> table;
        table.Append(font.GetData() + offset, int(length));
        return table;
    }
    Orv::GenerateCheck(Fonts::ERR_UNSUPPORTED_FONT_FILE);
}

// Flate-compresses what a stream holds, whatever the document is later saved with.
void compress(IStreamObject& stream)
{
    // Old filters go first, so that a stream compressed at an earlier flush ends up with one Flate
    // filter and not a chain of them.
    stream.RemoveAllFilterItems();
    stream.AddFilterItem(ftFlate, false);
    stream.GetStream()->ChangeState(StreamStateEncoded);
}

// New data for a stream, compressed.
void replaceStreamData(IStreamObject& stream, const unsigned char* data, int count)
{
    stream.CreateStream()->Write(data, count);
    compress(stream);
}

// The font-file interfaces are turned into the stream interface by a dynamic cast. A null wrapper
// fails here as well, since the cast of null gives null.
IStreamObject& asStream(Orv::IObject* wrapper)
{
    auto* stream = dynamic_cast<IStreamObject*>(wrapper);
    if (stream == nullptr)
        ORV_INTERNAL_ERROR();
    return *stream;
}

// Both strings are raised to upper case before the search, so "Bold" is found in "Sample-BOLD".
bool containsNoCase(const Orv::CString& text, const char* part)
{
    Orv::CString upper = text;
    upper.MakeUpper();
    Orv::CString wanted(part);
    wanted.MakeUpper();
    return upper.Find(wanted) >= 0;
}

// Checks the physical font together with the descriptor, so code that has called this may use
// GetPhysicalFont without a test of its own.
const ISimpleFontDescriptor& simple(const IFontDescriptor& font)
{
    const ISimpleFontDescriptor* descriptor = font.GetSimpleFontDescriptor();
    if (descriptor == nullptr || font.GetPhysicalFont() == nullptr)
        ORV_INTERNAL_ERROR();
    return *descriptor;
}

// The font keys of a dictionary of font resources, direct or behind a reference.
void addFontKeys(const CPdfValue* fonts, CPdfDocument* document, Orv::CMap<Orv::CString, bool>& names)
{
    // One reference is resolved. If its target is missing, the dictionary counts as absent and
    // adds no names.
    if (fonts != nullptr && fonts->GetValueType() == pdfRef && document != nullptr)
    {
        CPdfObject* target = fonts->AsRef()->GetObjectW(document);
        fonts = target != nullptr ? target->GetObjectBody() : nullptr;
    }
    if (fonts == nullptr || fonts->GetValueType() != pdfDict)
        return;
    const CPdfDictionary* dict = fonts->AsDict();
    for (int p = dict->GetFirstPosition(); p != -1; p = dict->GetNextPosition(p))
        names.SetAt(dict->GetKey(p), true);
}

// Every /Font resource dictionary within a value (resources of pages, forms, annotation appearances,
// patterns and Type 3 fonts alike).
void collectFontNames(const CPdfValue* value, CPdfDocument* document, Orv::CMap<Orv::CString, bool>& names,
                      int depth)
{
    // The limit bounds the recursion on deeply nested direct values. References are not followed
    // here, except for a /Font entry in addFontKeys: collectUsedNames visits the document's
    // objects one by one, so a cycle of references cannot trap the walk.
    if (value == nullptr || depth > 64)
        return;
    if (value->GetValueType() == pdfDict)
    {
        const CPdfDictionary* dict = value->AsDict();
        for (int p = dict->GetFirstPosition(); p != -1; p = dict->GetNextPosition(p))
        {
            if (dict->GetKey(p) == PdfNames::Font)
                addFontKeys(dict->GetValue(p), document, names);
            collectFontNames(dict->GetValue(p), document, names, depth + 1);
        }
    }
    else if (value->GetValueType() == pdfArray)
    {
        const CPdfArray* array = value->AsArray();
        for (int i = 0; i < array->GetSize(); ++i)
            collectFontNames(array->GetItem(i), document, names, depth + 1);
    }
}

} // namespace

// The list holds a counted pointer, and a flush does not empty it, so the font is considered again
// at later flushes.
void CFontsCreatorImpl::AddFont(IFontDescriptor* font)
{
    if (font == nullptr)
        ORV_INTERNAL_ERROR();
    m_fonts.Add(Orv::CPtr<IFontDescriptor>(font));
    m_fontsAdded = true;
}

// A physical font may be added once; a second call is an internal error, even with the same subset
// value. The map is keyed by the bare pointer, so the font has to outlive its use here.
void CFontsCreatorImpl::AddPhysicalFont(IPhysicalFontDescriptor* font, bool subset)
{
    if (font == nullptr || m_embeddable.Lookup(font) != nullptr)
        ORV_INTERNAL_ERROR();
    m_embeddable.SetAt(font, subset);
    m_fontsAdded = true;
}

// Another document has other names in use, so the collected ones are dropped and gathered again at
// the next request. Setting the same document again keeps them, including names already handed
// out.
void CFontsCreatorImpl::SetDocument(IPdfDocument* document)
{
    if (document != m_document)
    {
        m_usedNames.RemoveAll();
        m_usedNamesCollected = false;
    }
    m_document = document;
}

void CFontsCreatorImpl::collectUsedNames()
{
    // One walk over the document's objects, changing none of them: a name that any font resource
    // dictionary uses anywhere is taken.
    Orv::CArray<IPdfObject*> objects;
    m_document->GetAllObjects(objects);
    for (IPdfObject* object : objects)
        if (auto* pdfObject = dynamic_cast<CPdfObject*>(object))
            collectFontNames(pdfObject->GetObjectBody(), pdfObject->GetPdfDocument(), m_usedNames, 0);
    m_usedNamesCollected = true;
}

// Counts upward until a name is free. The counter starts at -1, so the first candidate is F_0; if
// the document already uses F_0 and F_1, the result is F_2.
Orv::CString CFontsCreatorImpl::GenerateFreeFontName()
{
    if (!m_document)
        ORV_INTERNAL_ERROR();
    if (!m_usedNamesCollected)
        collectUsedNames();
    Orv::CString candidate;
    do
        candidate = "F_" + Orv::Str(++m_lastFontNumber);
    while (m_usedNames.Lookup(candidate) != nullptr);
    // The name is marked as taken at once, before the caller has put it into a dictionary.
    m_usedNames.SetAt(candidate, true);
    return candidate;
}

void CFontsCreatorImpl::RegisterFontInResources(const Orv::CString& key, IFontsDict* fonts)
{
    if (fonts == nullptr)
        ORV_INTERNAL_ERROR();
    // The hash table filters out a repeated pair of key and dictionary. The array keeps the order
    // of registration, which matters because createFontObject creates the font in its first
    // dictionary.
    if (m_registered.Add(CPdfFontId{key, fonts}))
        m_registrations[key].Add(fonts);
}

// Hashes 256 pages of eight 32-bit words, enough for 65536 glyphs, with arithmetic that wraps at
// 32 bits. Equal glyph sets give equal tags; different sets can collide.
Orv::CString CFontsCreatorImpl::SubsetTag(const Orv::CPagedBitSet& glyphs)
{
    uint32_t h = 0;
    for (int page = 255; page >= 0; --page)
    {
        const uint32_t* words = glyphs.GetPage(page);
        uint32_t value = 0;
        // A page that is not allocated counts as eight zero words, so the tag depends on the
        // glyphs alone and not on how the set was built.
        for (int i = 0; i < 8; ++i)
            value = value * 33 + (words != nullptr ? words[i] : 0);
        h = h * 33 + value;
    }
    Orv::CString tag;
    for (int i = 0; i < 6; ++i)
    {
        // Takes base-26 digits, lowest first. A hash of 27 gives B, then B, then four times A:
        // "BBAAAA". A hash of zero gives "AAAAAA".
        tag += char('A' + h % 26);
        h /= 26;
    }
    return tag;
}

// Three conditions must hold: the physical font was added for embedding, its file permits it, and
// its outlines are of a kind that program can write. Descriptor, font type, encoding and CID data
// all ask here, so they agree on the answer.
bool CFontsCreatorImpl::isEmbedded(const IFontDescriptor& font) const
{
    const IPhysicalFontDescriptor* physical = font.GetPhysicalFont();
    if (physical == nullptr)
        ORV_INTERNAL_ERROR();
    if (m_embeddable.Lookup(physical) == nullptr || !physical->FontFile()->CanBeEmbedded())
        return false;
    const int outline = outlineKind(font);
    return outline == Fonts::OutlineTrueType || outline == Fonts::OutlineCff ||
           outline == Fonts::OutlineType1;
}

// Gives -1 when the font file yields no data. The physical font must not be null, which isEmbedded
// checks before it calls this.
int CFontsCreatorImpl::outlineKind(const IFontDescriptor& font) const
{
    const Orv::CPtr<Fonts::IFontData> data = font.GetPhysicalFont()->FontFile()->GetFontData();
    return data ? data->GetOutlineKind() : -1;
}

// With the visible-text setting on, a registered font that cannot be embedded stops the flush, and
// the message carries its display name.
void CFontsCreatorImpl::checkVisibleText(const IFontDescriptor& font) const
{
    if (m_visibleTextPdfA && !isEmbedded(font))
        Orv::GenerateCheck(ERR_PAGEWRIGHT_FONT_EMBEDDING_COPYRIGHT_VS_PDFA,
                           font.GetPhysicalFont()->FontFile()->GetDisplayName(0x409));
}

// A font whose key has no registration yet is passed over without an error. It stays in the list,
// and a flush after RegisterFontInResources writes it.
void CFontsCreatorImpl::FlushToDocument()
{
    if (!m_fontsAdded || m_fonts.IsEmpty())
        return;
    // Counted up before any program is looked at. Records start with -1, so the first flush,
    // number 1, differs from them and causes the program to be written.
    ++m_flush;
    // A refusal comes before anything is written, so that no font is left half-written.
    for (const auto& font : m_fonts)
        if (m_registrations.Lookup(simple(*font).GetInternalName()) != nullptr)
            checkVisibleText(*font);
    for (const auto& font : m_fonts)
    {
        if (m_registrations.Lookup(simple(*font).GetInternalName()) == nullptr)
            continue;
        if (simple(*font).HasFlag(FontDescriptorSimple))
            addSimpleFont(*font);
        else
            addCompositeFont(*font);
    }
}

// The first registered dictionary supplies the font object and the others receive that same
// object, so the font is written once however many resource dictionaries name it.
IFontObject* CFontsCreatorImpl::createFontObject(const IFontDescriptor& font, int type)
{
    const Orv::CString key = simple(font).GetInternalName();
    const Orv::CArray<IFontsDict*>* dictionaries = m_registrations.Lookup(key);
    if (dictionaries == nullptr || dictionaries->IsEmpty())
        ORV_INTERNAL_ERROR();
    IFontObject* object = (*dictionaries)[0]->GetOrCreateFont(key, static_cast<TFontObjectType>(type));
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    for (int i = 1; i < dictionaries->GetSize(); ++i)
        (*dictionaries)[i]->AddFont(key, object);
    return object;
}

void CFontsCreatorImpl::addSimpleFont(const IFontDescriptor& font)
{
    const Fonts::IFontFile& file = *font.GetPhysicalFont()->FontFile();
    const int kind = file.GetKind();
    int type;
    // The font type has to match the embedded data. For an embedded CFF font only the bare CFF
    // table is written, which calls for Type 1; the same font without its program is declared as
    // TrueType.
    if (kind == Fonts::FontKindDevice || kind == Fonts::FontKindType1)
        type = fontType1;
    else if (kind == Fonts::FontKindTrueType || kind == Fonts::FontKindOpenTypeCff ||
             kind == Fonts::FontKindCollectionFace)
        type = isEmbedded(font) && outlineKind(font) == Fonts::OutlineCff ? fontType1 : fontTrueType;
    else
        ORV_INTERNAL_ERROR();
    IFontObject* object = createFontObject(font, type);
    if (!object->IsSimpleFontObject())
        ORV_INTERNAL_ERROR();
    ISimpleFontObject& simpleFont = *object->AsSimpleFontObject();

    int widths[256] = {};
    // The range starts inverted, so a font without codes leaves first above last and is caught
    // below. A single code 65 gives first = last = 65.
    int first = 255, last = 0;
    for (int p = font.GetFirstPosition(); p >= 0; p = font.GetNextPosition(p))
    {
        const uint16_t code = font.GetGlyphCode(p);
        // A simple font shows one byte per character, so widths are stored by the low byte, while
        // the glyph is looked up with the full code.
        const int c = code & 0xFF;
        Fonts::CGlyphMetrics metrics;
        file.GetGlyphMetrics(font.GetGlyphIndex(code), metrics);
        widths[c] = CFontDescriptorImpl::Scale(metrics.HorizontalAdvance, metrics.UnitsPerEm);
        first = std::min(first, c);
        last = std::max(last, c);
    }
    if (first > last)
        ORV_INTERNAL_ERROR();
    // The font object may still hold the widths of an earlier flush, and AddWidthsItem would
    // append to them.
    simpleFont.RemoveAllWidthsItems();
    simpleFont.SetFirstChar(static_cast<unsigned char>(first));
    // Widths are listed without gaps from the first code. With codes 65 and 67 in use, three items
    // are written, and the one for 66 is 0.
    for (int c = first; c <= last; ++c)
        simpleFont.AddWidthsItem(widths[c]);

    // The descriptor comes before the encoding: writing the program fills the glyph names that
    // fillSimpleEncoding reads for an embedded Type 1 font.
    processFontDescriptor(font, simpleFont);
    fillToUnicodeCMap(font, *simpleFont.GetOrCreateToUnicode());
    fillSimpleEncoding(font, *simpleFont.GetOrCreateEncoding());
}

void CFontsCreatorImpl::processFontDescriptor(const IFontDescriptor& font,
                                              IFontObjectsCommonOperations& object)
{
    IFontDescriptorDict* descriptor = object.GetOrCreateFontDescriptor(true);
    if (descriptor == nullptr)
        ORV_INTERNAL_ERROR();
    // The base font name is a result of filling the descriptor, because the tag of a subset is
    // known only when its program has been brought up to date.
    object.SetBaseFont(fillFontDescriptor(font, *descriptor));
}

// Returns the name the font is to carry. For an embedded font this is the name of the program;
// otherwise it is the PostScript name, with the styles requested by name appended.
Orv::CString CFontsCreatorImpl::fillFontDescriptor(const IFontDescriptor& font,
                                                   IFontDescriptorDict& descriptor)
{
    const ISimpleFontDescriptor& s = simple(font);
    const CExtendedFontParams& e = s.ExtendedFontParams();
    // The source flags use other bit values than the PDF flags and are translated one by one.
    // Exactly one of symbolic and nonsymbolic is set. Source flags 17, which is 16 + 1, become 32
    // + 1 + 2 = 35 before the style flags are added.
    unsigned flags = (e.Flags & 4) != 0 ? flagSymbolic : flagNonsymbolic;
    if (s.HasFlag(FontDescriptorItalic))
        flags |= flagItalic;
    if ((e.Flags & 1) != 0)
        flags |= flagFixedPitch;
    if ((e.Flags & 16) != 0)
        flags |= flagSerif;
    if (s.HasFlag(FontDescriptorSmallCaps))
        flags |= flagSmallCap;
    descriptor.SetFlags(flags);
    descriptor.SetFontBBox(CFloatRect{float(e.BoundingBox[0]), float(e.BoundingBox[3]),
                                      float(e.BoundingBox[2]), float(e.BoundingBox[1])});
    // The fixed angle belongs to the same flag that adds "Italic" to the name of a font that is
    // not embedded; without the flag the font's own angle is used.
    descriptor.SetItalicAngle(s.HasFlag(FontDescriptorItalicByName) ? -18.0 : double(e.ItalicAngle));
    descriptor.SetFontWeight(s.HasFlag(FontDescriptorBold) ? FontWeightBold : FontWeightNormal);
    descriptor.SetAscent(e.Ascent);
    // PDF wants the descent below the baseline as a negative number. Both 212 and -212 come out as
    // -212, whichever sign the source uses.
    descriptor.SetDescent(-std::abs(e.Descent));
    descriptor.SetCapHeight(e.CapHeight);
    descriptor.SetStemV(e.StemV);

    if (isEmbedded(font))
        return program(font, descriptor).Name;
    Orv::CString name = s.GetPostscriptName();
    const bool bold = s.HasFlag(FontDescriptorBoldByName);
    const bool italic = s.HasFlag(FontDescriptorItalicByName);
    // A viewer picks a substitute by this name, so a style is added unless the name already
    // contains it. "Sample" with bold becomes "Sample,Bold", while "Sample-Bold" stays as it is.
    if (bold && italic)
    {
        if (!containsNoCase(name, "BoldItalic"))
            name += ",BoldItalic";
    }
    else
    {
        if (bold && !containsNoCase(name, "Bold"))
            name += ",Bold";
        if (italic && !containsNoCase(name, "Italic"))
            name += ",Italic";
    }
    return name;
}

// The first PDF font of a physical font creates the font-file stream through its own descriptor.
// Later ones attach that stream to theirs, so the program is stored once in the document.
CFontsCreatorImpl::CPhysicalFontsAndvancedParams& CFontsCreatorImpl::program(const IFontDescriptor& font,
                                                                             IFontDescriptorDict& descriptor)
{
    const IPhysicalFontDescriptor* physical = font.GetPhysicalFont();
    const bool* subset = m_embeddable.Lookup(physical);
    if (subset == nullptr)
        ORV_INTERNAL_ERROR();
    // Indexing adds an empty record for a font seen for the first time; its null Stream is what
    // marks it as new below.
    CPhysicalFontsAndvancedParams& record = m_programs[physical];
    const int outline = outlineKind(font);
    if (record.Stream == nullptr)
    {
        if (outline == Fonts::OutlineCff)
        {
            record.FontFile3 = descriptor.GetOrCreateFontFile3();
            record.Stream = &asStream(record.FontFile3);
        }
        else if (outline == Fonts::OutlineType1)
        {
            record.FontFile1 = descriptor.GetOrCreateFontFile();
            record.Stream = &asStream(record.FontFile1);
        }
        else
        {
            // TrueType is what remains here, since callers come only after isEmbedded has accepted
            // the outline kind.
            record.FontFile2 = descriptor.GetOrCreateFontFile2();
            record.Stream = &asStream(record.FontFile2);
        }
    }
    else if (record.FontFile3 != nullptr)
        descriptor.SetFontFile3(record.FontFile3);
    else if (record.FontFile1 != nullptr)
        descriptor.SetFontFile(record.FontFile1);
    else
        descriptor.SetFontFile2(record.FontFile2);
    // Once per flush the program is brought up to every glyph used so far.
    if (record.Flush != m_flush)
    {
        record.Flush = m_flush;
        Orv::CPagedBitSet glyphs;
        physical->GetGlyphSubset(glyphs);
        // An empty name means that nothing has been written yet. After that, the program is
        // rewritten only when its set of glyphs has changed, so an unchanged font costs a later
        // flush one comparison.
        if (record.Name.IsEmpty() || !(glyphs == record.Glyphs))
            writeProgram(*physical, *subset, record);
    }
    return record;
}

void CFontsCreatorImpl::writeProgram(const IPhysicalFontDescriptor& physical, bool subset,
                                     CPhysicalFontsAndvancedParams& record)
{
    if (record.FontFile1 != nullptr)
        return writeTypeOneProgram(physical, subset, record);
    const Fonts::IFontFile& file = *physical.FontFile();
    const Orv::CPtr<Fonts::IFontData> data = file.GetFontData();
    if (!data)
        ORV_INTERNAL_ERROR();
    const Orv::CPtr<Fonts::IFontServices> services =
        CreateOutsideModule<Fonts::IFontServices>(L"FontSupport.FontServices");
    const Orv::CPtr<Fonts::ISubsetter> subsetter = services->CreateSubsetter(*data);
    if (!subsetter)
        ORV_INTERNAL_ERROR();
    // The set is stored in the record first, because it restricts the subset, forms the tag and is
    // what the next flush compares with.
    physical.GetGlyphSubset(record.Glyphs);
    if (subset)
        subsetter->RestrictTo(record.Glyphs);
    CStreamWriteObject sink;
    const int length = subsetter->Write(sink);
    if (length != sink.Bytes.GetSize())
        ORV_INTERNAL_ERROR();
    // Dropping glyphs can renumber the rest, so the map is kept for fillCidToGidMap, which has to
    // point at glyphs of the written program.
    record.GlyphMap = subsetter->GetGlyphMap();
    // A whole program carries no subset tag.
    record.Name = subset ? SubsetTag(record.Glyphs) + "+" + file.GetName() : file.GetName();
    // The subsetter's output for a CFF font is a complete OpenType file, from which the one table
    // is cut out. A TrueType program goes in whole, with its uncompressed length beside it.
    if (record.FontFile3 != nullptr)
    {
        const Orv::CArray<unsigned char> cff = cffTable(sink.Bytes);
        replaceStreamData(*record.Stream, cff.GetData(), cff.GetSize());
        record.FontFile3->SetType(FontFile3CIDFontType0C);
    }
    else
    {
        replaceStreamData(*record.Stream, sink.Bytes.GetData(), sink.Bytes.GetSize());
        record.FontFile2->SetLength1(length);
    }
}

// The program keeps its own font name; a subset is tagged, as the format asks, so that readers know it.
void CFontsCreatorImpl::writeTypeOneProgram(const IPhysicalFontDescriptor& physical, bool subset,
                                            CPhysicalFontsAndvancedParams& record)
{
    const Fonts::IFontFile& file = *physical.FontFile();
    const Orv::CPtr<Fonts::IFontData> data = file.GetFontData();
    Orv::CArray<unsigned char> bytes;
    if (!data || !data->ReadTable(bytes) || bytes.IsEmpty())
        ORV_INTERNAL_ERROR();
    CPFBFileParser parser(bytes, file.GetDisplayName(0x409));
    parser.Read(0, 0x7FFFFFFF, nullptr);
    Orv::CArray<Orv::CString> names;
    parser.GetGlyphNames(names);
    // A rewrite starts from an empty list, or the names would be appended to the old ones and no
    // longer line up with glyph numbers.
    record.GlyphNames.RemoveAll();
    // Mid(1) drops the first character, turning "/A" into "A". The names are taken before
    // RestrictTo, so their positions are the glyph numbers of the full font file.
    for (const Orv::CString& name : names)
        record.GlyphNames.Add(name.Mid(1));
    physical.GetGlyphSubset(record.Glyphs);
    if (subset)
        parser.RestrictTo(record.Glyphs);
    CStreamWriteObject sink;
    Orv::CArray<int> lengths;
    parser.PDFWrite(sink, lengths);
    // A Type 1 font file in a PDF states the lengths of its three portions: clear text, encrypted
    // part and trailer.
    if (lengths.GetSize() != 3)
        ORV_INTERNAL_ERROR();
    replaceStreamData(*record.Stream, sink.Bytes.GetData(), sink.Bytes.GetSize());
    record.FontFile1->SetLength1(lengths[0]);
    record.FontFile1->SetLength2(lengths[1]);
    record.FontFile1->SetLength3(lengths[2]);
    record.Name = subset ? SubsetTag(record.Glyphs) + "+" + parser.GetFontName() : parser.GetFontName();
}

// Maps codes back to text, so that a reader can search and copy. Simple fonts use the low byte and
// one character; composite fonts use the full code and may map it to several characters, as for a
// ligature. A composite code without text is an internal error.
void CFontsCreatorImpl::fillToUnicodeCMap(const IFontDescriptor& font, IUnicodeCMapObject& cmap) const
{
    const bool simpleFont = simple(font).HasFlag(FontDescriptorSimple);
    for (int p = font.GetFirstPosition(); p >= 0; p = font.GetNextPosition(p))
    {
        const uint16_t code = font.GetGlyphCode(p);
        if (simpleFont)
        {
            cmap.AddTranslation(code & 0xFF, font.GetUnicode(p), false);
            continue;
        }
        const Orv::CUnicodeString text = font.GetString(p);
        if (text.GetLength() >= 2)
            cmap.AddLigatureTranslation(code, text, true);
        else if (text.GetLength() == 1)
            cmap.AddTranslation(code, text[0], true);
        else
            ORV_INTERNAL_ERROR();
    }
    // The translations have to reach the stream before it is compressed.
    cmap.FlushToObject();
    IStreamObject* stream = cmap.GetAsStreamObject();
    if (stream == nullptr)
        ORV_INTERNAL_ERROR();
    compress(*stream);
}

void CFontsCreatorImpl::fillSimpleEncoding(const IFontDescriptor& font, IEncodingDict& encoding) const
{
    // An embedded Type 1 program shows its codes through the names of its own glyphs.
    const CPhysicalFontsAndvancedParams* program =
        isEmbedded(font) ? m_programs.Lookup(font.GetPhysicalFont()) : nullptr;
    if (program != nullptr && program->FontFile1 != nullptr)
    {
        Orv::CArray<Orv::CString> names;
        // Codes that the font does not use keep an empty name, as does a code whose glyph lies
        // outside the list of names.
        names.SetSize(256);
        for (int p = font.GetFirstPosition(); p >= 0; p = font.GetNextPosition(p))
        {
            const uint16_t code = font.GetGlyphCode(p);
            const int glyph = font.GetGlyphIndex(code);
            if (glyph >= 0 && glyph < program->GlyphNames.GetSize())
                names[code & 0xFF] = program->GlyphNames[glyph];
        }
        encoding.SetGlyphNames(names);
        return;
    }
    CEncodingCharacters characters;
    characters.SetSize(256);
    // Zero marks the codes that the font does not use.
    for (int i = 0; i < 256; ++i)
        characters[i] = 0;
    for (int p = font.GetFirstPosition(); p >= 0; p = font.GetNextPosition(p))
    {
        const Orv::CUnicodeString text = font.GetString(p);
        // An encoding entry holds a single character, so only the first one of a longer text is
        // used here; fillToUnicodeCMap handles simple fonts separately with GetUnicode.
        characters[font.GetGlyphCode(p) & 0xFF] = text.IsEmpty() ? font.GetUnicode(p) : text[0];
    }
    encoding.SetDifferences(EncodingWinAnsi, characters);
}

void CFontsCreatorImpl::addCompositeFont(const IFontDescriptor& font)
{
    IFontObject* object = createFontObject(font, fontType0);
    if (object->IsSimpleFontObject())
        ORV_INTERNAL_ERROR();
    ICompositeFontObject& composite = *object->AsCompositeFontObject();
    fillToUnicodeCMap(font, *composite.GetOrCreateToUnicode());
    const bool vertical = simple(font).HasFlag(FontDescriptorVertical);
    // With an identity encoding the character code is itself the CID. Widths, CIDSet and
    // CID-to-glyph map therefore all use the glyph code as the CID.
    composite.SetEncodingType(vertical ? EncodingIdentityV : EncodingIdentityH);
    // As with simple fonts, the CFF type is chosen only when the program is embedded; other fonts
    // are described as CIDFontType2.
    const bool cff = isEmbedded(font) && outlineKind(font) == Fonts::OutlineCff;
    IDescendantFontObject* descendant =
        composite.GetOrCreateDescendantFonts(cff ? CIDFontType0 : CIDFontType2);
    if (descendant == nullptr)
        ORV_INTERNAL_ERROR();
    fillDescendantFont(font, *descendant);
    // Runs last, after fillDescendantFont has given the descendant its base font name.
    composite.CalculateBaseFont();
}

void CFontsCreatorImpl::fillDescendantFont(const IFontDescriptor& font, IDescendantFontObject& descendant)
{
    uint32_t codePage;
    switch (font.GetEncoding())
    {
    case PdfFontIdentity:
        codePage = AdobeCodePages::Identity();
        break;
    case PdfFontAdobeGB1:
        // One particular version selects the later supplement and every other value falls back to
        // the earlier one: version 3 of this collection gives GB1_2.
        codePage = font.GetEncodingVersion() == 4 ? AdobeCodePages::GB1_4() : AdobeCodePages::GB1_2();
        break;
    case PdfFontAdobeCNS1:
        codePage = font.GetEncodingVersion() == 3 ? AdobeCodePages::CNS1_3() : AdobeCodePages::CNS1_0();
        break;
    case PdfFontAdobeJapan1:
        codePage = font.GetEncodingVersion() == 4 ? AdobeCodePages::Japan1_4() : AdobeCodePages::Japan1_2();
        break;
    case PdfFontAdobeKorea1:
        codePage = AdobeCodePages::Korea1_1();
        break;
    default:
        ORV_INTERNAL_ERROR();
    }
    Orv::CString registry, ordering;
    int supplement = 0;
    CAdobeUnicodeSets::GetCIDSystemInfo(codePage, registry, ordering, supplement);
    ICIDSystemInfoDict* info = descendant.GetOrCreateCIDSystemInfo();
    if (info == nullptr)
        ORV_INTERNAL_ERROR();
    info->SetRegistry(registry);
    info->SetOrdering(ordering);
    info->SetSupplement(supplement);

    processFontDescriptor(font, descendant);
    // Fetches the descriptor that processFontDescriptor has just filled, now through the interface
    // that knows the CIDSet.
    auto* descriptor = dynamic_cast<ICompositFontDescriptorDict*>(descendant.GetOrCreateFontDescriptor(true));
    if (descriptor == nullptr)
        ORV_INTERNAL_ERROR();
    // The level starts at 1, so an embedded font gets a CIDSet by default. Deleting it in the
    // other case also removes one left from an earlier flush.
    const bool embedded = isEmbedded(font);
    // The CIDSet lists the CIDs the embedded program holds; a font without a program has none to list.
    if (!embedded || m_conformanceLevel >= 2)
        descriptor->DeleteCIDSet();
    else
    {
        const Orv::CPtr<ICIDSetProcessor> processor =
            CreateOutsideModule<ICIDSetProcessor>(L"RirevoVuzuvad.Pagewright.CIDSetProcessor");
        Orv::CPagedBitSet cids;
        // CID 0 is the glyph shown for missing characters. It belongs to the program even when no
        // text uses it, so it is listed explicitly.
        cids.Add(0);
        for (int p = font.GetFirstPosition(); p >= 0; p = font.GetNextPosition(p))
            cids.Add(font.GetGlyphCode(p));
        processor->SetCIDSet(cids);
        IStreamObject* stream = descriptor->GetOrCreateCIDSet();
        if (stream == nullptr)
            ORV_INTERNAL_ERROR();
        processor->Process(*stream);
        compress(*stream);
    }

    processWidths(font, descendant);
    // Only embedded TrueType programs need this map. It relies on the glyph map that
    // processFontDescriptor has caused to be written above.
    if (embedded && outlineKind(font) == Fonts::OutlineTrueType)
    {
        IStreamObject* map = descendant.GetOrCreateCIDToGIDMap();
        if (map == nullptr)
            ORV_INTERNAL_ERROR();
        fillCidToGidMap(font, *map);
    }
}

// Starts with one entry per code, its first and last CID equal, and leaves it to UniteWidths to
// combine them. Vertical fonts get a second list with the vertical advance and the position of the
// vertical origin.
void CFontsCreatorImpl::processWidths(const IFontDescriptor& font, IDescendantFontObject& descendant) const
{
    const Fonts::IFontFile& file = *font.GetPhysicalFont()->FontFile();
    const bool vertical = simple(font).HasFlag(FontDescriptorVertical);
    CCIDWidths horizontal, verticalWidths;
    for (int p = font.GetFirstPosition(); p >= 0; p = font.GetNextPosition(p))
    {
        const int code = font.GetGlyphCode(p);
        Fonts::CGlyphMetrics m;
        file.GetGlyphMetrics(font.GetGlyphIndex(uint16_t(code)), m);
        const auto scale = [&](int32_t length) { return CFontDescriptorImpl::Scale(length, m.UnitsPerEm); };
        horizontal.Add(CCIDFontsGlyphMetrics{code, code, scale(m.HorizontalAdvance), 0, 0});
        if (vertical)
            verticalWidths.Add(CCIDFontsGlyphMetrics{code, code, scale(m.VerticalAdvance),
                                                     scale(m.HorizontalOriginX - m.VerticalOriginX),
                                                     scale(m.HorizontalOriginY + m.VerticalOriginY)});
    }
    // Codes come in increasing order: the lists are sorted by CID already.
    int width = 0, positionY = 0;
    // The default has to be known first, as UniteWidths takes it as input.
    GetDefaultWidth(horizontal, width, positionY);
    UniteWidths(horizontal, width, positionY);
    descendant.SetDefaultWidth(width);
    descendant.SetWidths(horizontal);
    if (!vertical)
        return;
    GetDefaultWidth(verticalWidths, width, positionY);
    UniteWidths(verticalWidths, width, positionY);
    // Note the order of the arguments: position first, then width, the reverse of the calls above.
    descendant.SetDefaultVertWidth(positionY, width);
    descendant.SetVertWidths(verticalWidths);
}

// Each CID takes two bytes, high byte first, at twice its value. Code 3 with glyph 258 extends the
// array to 8 bytes and sets byte 6 to 1 and byte 7 to 2.
void CFontsCreatorImpl::fillCidToGidMap(const IFontDescriptor& font, IStreamObject& stream)
{
    const CPhysicalFontsAndvancedParams* record = m_programs.Lookup(font.GetPhysicalFont());
    if (record == nullptr || record->GlyphMap.IsEmpty())
        ORV_INTERNAL_ERROR();
    Orv::CArray<unsigned char> bytes;
    for (int p = font.GetFirstPosition(); p >= 0; p = font.GetNextPosition(p))
    {
        const int code = font.GetGlyphCode(p);
        const int glyph = font.GetGlyphIndex(uint16_t(code));
        // Skipped codes are filled with zeros, so they lead to glyph 0. The map ends at the
        // highest code used.
        while (bytes.GetSize() < 2 * (code + 1))
            bytes.Add(0);
        // An entry that is no longer zero means that the code has come up before.
        if (bytes[2 * code] != 0 || bytes[2 * code + 1] != 0)
            ORV_INTERNAL_ERROR();
        // A glyph beyond the map, or one dropped from the program, counts as -1 and is written as
        // glyph 0.
        const int mapped = glyph < record->GlyphMap.GetSize() ? record->GlyphMap[glyph] : -1;
        const unsigned value = mapped < 0 ? 0 : unsigned(mapped);
        bytes[2 * code] = static_cast<unsigned char>(value >> 8);
        bytes[2 * code + 1] = static_cast<unsigned char>(value);
    }
    replaceStreamData(stream, bytes.GetData(), bytes.GetSize());
}

} // namespace Pagewright

// Clients create the class by this string, so changing it would break their lookups.
PAGEWRIGHT_REGISTER_CLASS(Pagewright::CFontsCreatorImpl, L"Pagewright.IFontsCreator");
