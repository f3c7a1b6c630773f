/*
 * Reads and writes the dictionaries of Type 0 fonts, of the CIDFonts below them and of
 * /CIDSystemInfo. The values live in the PDF dictionary itself, and the getters work them out
 * again from there on a call. A Type 0 font reaches its CIDFont through /DescendantFonts, and the
 * subtype found there picks the wrapper class. Glyph metrics go through one reader and one writer
 * shared by /W and /W2, which turn the sign of vertical widths in opposite directions. The base
 * font name of a Type 0 font is derived from its descendant, so the descendant and the encoding
 * have to be set before it is calculated.
 */
#include "CompositeFontObjectImpl.h"

#include "StreamEngine.h"
#include "TypedKeys.h"
#include "UnicodeCMapObjectImpl.h"

#include <algorithm>

namespace Pagewright
{

namespace
{

// The descendant wrapper of a dictionary (the value of the object when there is one) by its /Subtype;
// null for another subtype or none.
IDescendantFontObject* descendantOf(CPdfTypifiedItem& font, CPdfObject* object, CPdfDictionary* dict)
{
    // The caller passes either an object or a direct dictionary and null for the other; the object
    // wins when it is there.
    const Orv::CString subtype = object != nullptr ? font.GetObjectName(object, PdfNames::Subtype)
                                                   : font.GetDictName(dict, PdfNames::Subtype);
    if (subtype == PdfNames::CIDFontType0)
        return object != nullptr ? font.GetTypifiedObject<CDescendantType0FontObjectImpl>(object)
                                 : &font.GetTypifiedDict<CDescendantType0FontObjectImpl>(dict, false);
    if (subtype == PdfNames::CIDFontType2)
        return object != nullptr ? font.GetTypifiedObject<CDescendantType2FontObjectImpl>(object)
                                 : &font.GetTypifiedDict<CDescendantType2FontObjectImpl>(dict, false);
    return nullptr;
}

// A metric at position p: one number (horizontal) or three (vertical: -w1y, vx, vy).
bool readMetric(const CPdfArray& array, int& p, bool vertical, CCIDFontsGlyphMetrics& entry)
{
    // The numbers are collected before anything is stored, so a failure leaves both the position
    // and the entry as they were.
    const int count = vertical ? 3 : 1;
    int numbers[3] = {0, 0, 0};
    for (int k = 0; k < count; ++k)
    {
        // The bound is tested before the item is fetched, so an array that ends in the middle of a
        // triple fails here.
        if (p + k >= array.GetSize() || !array.GetItem(p + k)->IsNumber())
            return false;
        numbers[k] = array.GetItem(p + k)->GetAsInt();
    }
    p += count;
    // Vertical advances are negative in the file and positive in the entry: -1000 250 772 gives
    // width 1000, vx 250 and vy 772. A horizontal metric leaves vx and vy at 0.
    entry.width = vertical ? -numbers[0] : numbers[0];
    entry.vx = numbers[1];
    entry.vy = numbers[2];
    return true;
}

// CIDs and the form of an entry are told by exact type: a real number does not count here, though
// readMetric takes one as a metric.
bool isInteger(const CPdfValue* value)
{
    return value->GetValueType() == pdfInt;
}

} // namespace

// The null name ends the list. CalculateBaseFont relies on these encodings lying between
// EncodingIdentityH and EncodingUniKSUCS2V, so a new row outside that range gets no suffix there.
const CStringToEnumItem CCompositeFontObjectImpl::EncodingTable[] = {
    {"Identity-H", EncodingIdentityH},
    {"UniGB-UCS2-H", EncodingUniGBUCS2H},
    {"UniCNS-UCS2-H", EncodingUniCNSUCS2H},
    {"UniJIS-UCS2-H", EncodingUniJISUCS2H},
    {"UniKS-UCS2-H", EncodingUniKSUCS2H},
    {"Identity-V", EncodingIdentityV},
    {"UniGB-UCS2-V", EncodingUniGBUCS2V},
    {"UniCNS-UCS2-V", EncodingUniCNSUCS2V},
    {"UniJIS-UCS2-V", EncodingUniJISUCS2V},
    {"UniKS-UCS2-V", EncodingUniKSUCS2V},
    {nullptr, 0},
};

const CStringToEnumItem CDescendantFontObjectImpl::TypeTable[] = {
    {"CIDFontType0", CIDFontType0},
    {"CIDFontType2", CIDFontType2},
    {nullptr, 0},
};

void CCompositeFontObjectImpl::FillRequiredFields()
{
    SetName(PdfNames::Type, PdfNames::Font);
    SetName(PdfNames::Subtype, PdfNames::Type0);
}

// Not to be called on a Type 0 font: it ends in an internal error, so callers ask
// IsSimpleFontObject first.
ISimpleFontObject* CCompositeFontObjectImpl::AsSimpleFontObject()
{
    ORV_INTERNAL_ERROR();
}

// Takes the name from the descendant, which must exist and have its own base font set. With a
// descendant named Sample and Identity-H, a CIDFontType0 gives Sample-Identity-H and a
// CIDFontType2 gives plain Sample.
void CCompositeFontObjectImpl::CalculateBaseFont()
{
    IDescendantFontObject* descendant = GetDescendantFonts();
    if (descendant == nullptr)
        ORV_INTERNAL_ERROR();
    Orv::CString name = descendant->GetBaseFont();
    const TCompositEncodingType encoding = GetEncodingType();
    // The range test keeps NameOfEnum to encodings that have a row in the table; a font with its
    // own CMap or without an encoding name gets no suffix.
    if (descendant->GetType() == CIDFontType0 && encoding >= EncodingIdentityH &&
        encoding <= EncodingUniKSUCS2V)
        name += "-" + NameOfEnum(EncodingTable, encoding);
    SetBaseFont(name);
}

// The result -1 means that there is no name at all, while EncodingOtherCMap means a name that the
// table does not list. Callers must not use -1 as an index.
TCompositEncodingType CCompositeFontObjectImpl::GetEncodingType() const
{
    const Orv::CString name = GetName(PdfNames::Encoding);
    if (name.IsEmpty())
        return static_cast<TCompositEncodingType>(-1);
    return CPdfKeyReader::EnumOfName(name, EncodingTable, EncodingOtherCMap);
}

void CCompositeFontObjectImpl::SetEncodingType(TCompositEncodingType type)
{
    SetEnumName(PdfNames::Encoding, EncodingTable, type);
}

// Null unless /Encoding is a reference. A stream is an indirect object in PDF, so an embedded CMap
// can be held in no other way.
IStreamObject* CCompositeFontObjectImpl::GetEncoding()
{
    CPdfObjRef* ref = GetRef(PdfNames::Encoding);
    return ref != nullptr ? GetTypifiedObject<CStreamObjectImpl>(ref->GetObjectW(Document())) : nullptr;
}

// Looks up the same object as GetEncoding but asks for the CMap wrapper instead of the plain
// stream one.
IUnicodeCMapObject* CCompositeFontObjectImpl::GetEncodingAsCMapObject()
{
    CPdfObjRef* ref = GetRef(PdfNames::Encoding);
    return ref != nullptr ? GetTypifiedObject<CUnicodeCMapObjectImpl>(ref->GetObjectW(Document())) : nullptr;
}

IStreamObject* CCompositeFontObjectImpl::GetOrCreateEncoding()
{
    return &GetOrCreateTypifiedObject<CStreamObjectImpl>(PdfNames::Encoding);
}

// Only the first descendant counts; /DescendantFonts may also be a single reference to it.
IDescendantFontObject* CCompositeFontObjectImpl::GetDescendantFonts()
{
    // The order of the tests matters: an empty array first, then an object, then a reference
    // without an object, and a direct dictionary last.
    if (GetArrayCount(PdfNames::DescendantFonts) == 0)
        return nullptr;
    // An object whose value is not a dictionary gives null before its subtype is asked for.
    if (CPdfObject* object = GetArrayPdfObject(PdfNames::DescendantFonts, 0))
        return LoadedDict(object) != nullptr ? descendantOf(*this, object, nullptr) : nullptr;
    // A reference that led to no object ends the search here instead of being read as a direct
    // dictionary.
    if (GetArrayRef(PdfNames::DescendantFonts, 0) != nullptr)
        return nullptr;
    CPdfDictionary* dict = GetArrayDict(PdfNames::DescendantFonts, 0);
    return dict != nullptr ? descendantOf(*this, nullptr, dict) : nullptr;
}

// Keeps a descendant of the wanted kind with all its keys. One of the other kind is dropped from
// the array and a blank one takes its place, so choose the kind before setting widths or a
// descriptor.
IDescendantFontObject* CCompositeFontObjectImpl::GetOrCreateDescendantFonts(TCompositeFontType type)
{
    IDescendantFontObject* found = GetDescendantFonts();
    if (found != nullptr && found->GetType() == type)
        return found;
    // The fresh array puts the new descendant at index 0, the one position GetDescendantFonts
    // reads.
    SetArray(PdfNames::DescendantFonts, GetValueCreator()->CreateArray());
    if (type == CIDFontType0)
        return &GetOrCreateTypifiedObject<CDescendantType0FontObjectImpl>(
            AddArrayPdfObject(PdfNames::DescendantFonts));
    if (type == CIDFontType2)
        return &GetOrCreateTypifiedObject<CDescendantType2FontObjectImpl>(
            AddArrayPdfObject(PdfNames::DescendantFonts));
    return nullptr;
}

// Null when the key holds no reference; GetOrCreateToUnicode is the call that adds a stream.
IUnicodeCMapObject* CCompositeFontObjectImpl::GetToUnicode()
{
    CPdfObjRef* ref = GetRef(PdfNames::ToUnicode);
    return ref != nullptr ? GetTypifiedObject<CUnicodeCMapObjectImpl>(ref->GetObjectW(Document())) : nullptr;
}

IUnicodeCMapObject* CCompositeFontObjectImpl::GetOrCreateToUnicode()
{
    return &GetOrCreateTypifiedObject<CUnicodeCMapObjectImpl>(PdfNames::ToUnicode);
}

// The getters are called for the wrappers they make, so their results are dropped; a missing child
// is simply null.
void CCompositeFontObjectImpl::BuildTypifiedChildren()
{
    GetEncoding();
    GetDescendantFonts();
    GetToUnicode();
}

// On a wrong /Type or /Subtype the callback decides: a nonzero answer lets the check pass all the
// same.
bool CCompositeFontObjectImpl::CheckTypifiedDict(const IPdfCheckingCallback& callback) const
{
    if (CheckNameField(PdfNames::Type, PdfNames::Font) && CheckNameField(PdfNames::Subtype, PdfNames::Type0))
        return true;
    return callback.OnCheckMessage(0, 3, GetDictIdentificator()) != 0;
}

// A row holds a key, a PDF version and whether the key is required. The 1.0 in these rows sets no
// limit in practice, since GetMinItemVersion already asks for 1.3.
const CKeyTable& CCompositeFontObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, true},
        {&PdfNames::Subtype, PdfVersion10, true},
        {&PdfNames::BaseFont, PdfVersion10, true},
        {&PdfNames::Encoding, PdfVersion10, true},
        {&PdfNames::DescendantFonts, PdfVersion10, true},
        {&PdfNames::ToUnicode, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

void CDescendantFontObjectImpl::FillRequiredFields()
{
    SetName(PdfNames::Type, PdfNames::Font);
    // GetType is virtual, so this one function writes the right subtype for both kinds.
    SetEnumName(PdfNames::Subtype, TypeTable, GetType());
}

ICIDSystemInfoDict* CDescendantFontObjectImpl::GetCIDSystemInfo()
{
    return GetTypifiedDict<CCIDSystemInfoDictImpl>(PdfNames::CIDSystemInfo);
}

// An existing dictionary is returned untouched. A new one is placed under the key before it is
// wrapped, so what the caller sets through the wrapper belongs to this font.
ICIDSystemInfoDict* CDescendantFontObjectImpl::GetOrCreateCIDSystemInfo()
{
    if (ICIDSystemInfoDict* found = GetCIDSystemInfo())
        return found;
    CPdfDictionary* dict = GetValueCreator()->CreateDictionary();
    SetDictionary(PdfNames::CIDSystemInfo, dict);
    return &GetTypifiedDict<CCIDSystemInfoDictImpl>(dict, false);
}

// 1000 is the default that PDF gives for a missing /DW.
int CDescendantFontObjectImpl::GetDefaultWidth() const
{
    return TInt32Key<PdfNames::DW, 1000>::Get(*this);
}

// Entries come in two forms, first last metric and first [metric ...]. For example [1 [500 600] 10
// 20 700] gives 1 to 1 with 500, 2 to 2 with 600 and 10 to 20 with 700. An empty array succeeds
// with no entries. On false, the entries read before the bad place stay in the list.
bool CDescendantFontObjectImpl::ReadWidths(const CPdfArray& array, bool vertical,
                                           Orv::CArray<CCIDFontsGlyphMetrics>& widths)
{
    const int n = array.GetSize();
    if (n == 1)
        return false;
    int i = 0;
    while (i < n)
    {
        if (!isInteger(array.GetItem(i)) || i + 1 >= n)
            return false;
        const int first = int(array.GetItem(i)->AsInt()->GetValue());
        const CPdfValue* form = array.GetItem(i + 1);
        // Steps past the first CID and the item after it, so that for a range readMetric starts
        // right at the metric.
        i += 2;
        CCIDFontsGlyphMetrics entry;
        if (isInteger(form))
        {
            entry.first = first;
            entry.last = int(form->AsInt()->GetValue());
            if (!readMetric(array, i, vertical, entry))
                return false;
            widths.Add(entry);
        }
        else if (form->GetValueType() == pdfArray)
        {
            // The cast is there because AsArray is called on a non-const value; the array is only
            // read.
            const CPdfArray& metrics = *const_cast<CPdfValue*>(form)->AsArray();
            // readMetric moves k by one or three numbers while m counts CIDs: six vertical numbers
            // are read at k 0 and 3 for the CIDs first and first + 1.
            for (int k = 0, m = 0; k < metrics.GetSize(); ++m)
            {
                if (!readMetric(metrics, k, vertical, entry))
                    return false;
                entry.first = entry.last = first + m;
                widths.Add(entry);
            }
        }
        else
            return false;
        // One leftover item cannot form an entry, as the shortest form takes two.
        if (n - i == 1)
            return false;
    }
    return true;
}

// The list is emptied first, so old entries do not survive. False covers both a missing /W and a
// malformed one, and the default width then applies to glyphs without an entry.
bool CDescendantFontObjectImpl::GetWidths(Orv::CArray<CCIDFontsGlyphMetrics>& widths) const
{
    widths.SetSize(0);
    const CPdfArray* array = GetArray(PdfNames::W);
    return array != nullptr && ReadWidths(*array, false, widths);
}

bool CDescendantFontObjectImpl::GetVertWidths(Orv::CArray<CCIDFontsGlyphMetrics>& widths) const
{
    widths.SetSize(0);
    const CPdfArray* array = GetArray(PdfNames::W2);
    return array != nullptr && ReadWidths(*array, true, widths);
}

// Entries are written in CID order, runs of single consecutive CIDs as one array.
void CDescendantFontObjectImpl::WriteWidths(const Orv::CString& key,
                                            const Orv::CArray<CCIDFontsGlyphMetrics>& widths, bool vertical)
{
    // The argument is const and may come in any order, so a copy is sorted.
    Orv::CArray<CCIDFontsGlyphMetrics> sorted = widths;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CCIDFontsGlyphMetrics& a, const CCIDFontsGlyphMetrics& b)
                     { return a.first < b.first; });
    // Overlaps and duplicates are refused before anything is created: 5 to 8 followed by 8 to 9
    // fails because 8 <= 8.
    for (int i = 1; i < sorted.GetSize(); ++i)
        if (sorted[i].first <= sorted[i - 1].last)
            ORV_INTERNAL_ERROR();
    CPdfValueCreator& creator = *GetValueCreator();
    CPdfArray* array = creator.CreateArray();
    CPdfArray* run = nullptr;
    int runFirst = 0;
    // Mirrors readMetric: same order of numbers, and the vertical width is negated on the way out.
    const auto addMetrics = [&](CPdfArray& into, const CCIDFontsGlyphMetrics& entry)
    {
        into.Add(creator.CreateInt(vertical ? -entry.width : entry.width));
        if (vertical)
        {
            into.Add(creator.CreateInt(entry.vx));
            into.Add(creator.CreateInt(entry.vy));
        }
    };
    for (const CCIDFontsGlyphMetrics& entry : sorted)
    {
        const bool single = entry.first == entry.last;
        // The size of the run tells the next CID that fits: a vertical run from 10 with six
        // numbers holds 10 and 11, so 12 continues it.
        if (single && run != nullptr && entry.first == runFirst + run->GetSize() / (vertical ? 3 : 1))
        {
            addMetrics(*run, entry);
            continue;
        }
        // A gap or a real range ends the run. The singles 1 and 2 with 500 and 600 and the range
        // 10 to 20 with 700 become [1 [500 600] 10 20 700].
        run = nullptr;
        array->Add(creator.CreateInt(entry.first));
        if (single)
        {
            run = creator.CreateArray();
            runFirst = entry.first;
            // The run joins the outer array while still empty and is filled through the pointer,
            // also in later rounds of the loop.
            array->Add(run);
            addMetrics(*run, entry);
        }
        else
        {
            array->Add(creator.CreateInt(entry.last));
            addMetrics(*array, entry);
        }
    }
    SetArray(key, array);
}

void CDescendantFontObjectImpl::SetWidths(const Orv::CArray<CCIDFontsGlyphMetrics>& widths)
{
    WriteWidths(PdfNames::W, widths, false);
}

void CDescendantFontObjectImpl::SetVertWidths(const Orv::CArray<CCIDFontsGlyphMetrics>& widths)
{
    WriteWidths(PdfNames::W2, widths, true);
}

// The outputs start at the PDF defaults and change only when /DW2 is exactly two integers. The
// second is an advance, negated as in /W2: [900 -1200] gives vy 900 and width 1200.
void CDescendantFontObjectImpl::GetDefaultVertWidth(int& vy, int& width) const
{
    vy = 880;
    width = 1000;
    const CPdfArray* array = GetArray(PdfNames::DW2);
    if (array == nullptr || array->GetSize() != 2 || !isInteger(array->GetItem(0)) ||
        !isInteger(array->GetItem(1)))
        return;
    vy = int(array->GetItem(0)->AsInt()->GetValue());
    width = -int(array->GetItem(1)->AsInt()->GetValue());
}

void CDescendantFontObjectImpl::SetDefaultVertWidth(int vy, int width)
{
    CPdfArray* array = GetValueCreator()->CreateArray();
    array->Add(GetValueCreator()->CreateInt(vy));
    // Takes a positive width and stores it negated, so GetDefaultVertWidth returns what was set
    // here.
    array->Add(GetValueCreator()->CreateInt(-width));
    SetArray(PdfNames::DW2, array);
}

// Null means that there is no stream to read, which is also the case after MakeCIDToGIDMapIdentity
// has stored a name under the key.
IStreamObject* CDescendantFontObjectImpl::GetCIDToGIDMap()
{
    CPdfObjRef* ref = GetRef(PdfNames::CIDToGIDMap);
    return ref != nullptr ? GetTypifiedObject<CStreamObjectImpl>(ref->GetObjectW(Document())) : nullptr;
}

IStreamObject* CDescendantFontObjectImpl::GetOrCreateCIDToGIDMap()
{
    return &GetOrCreateTypifiedObject<CStreamObjectImpl>(PdfNames::CIDToGIDMap);
}

void CDescendantFontObjectImpl::BuildTypifiedChildren()
{
    GetCIDSystemInfo();
    GetFontDescriptor();
    GetCIDToGIDMap();
}

// The expected subtype follows from the wrapper's own kind; a mismatch is left to the callback, as
// for the Type 0 font.
bool CDescendantFontObjectImpl::CheckTypifiedDict(const IPdfCheckingCallback& callback) const
{
    if (CheckNameField(PdfNames::Type, PdfNames::Font) &&
        CheckNameField(PdfNames::Subtype, NameOfEnum(TypeTable, GetType())))
        return true;
    return callback.OnCheckMessage(0, 3, GetDictIdentificator()) != 0;
}

// The widths and the glyph map are optional, since a reader has defaults for them.
const CKeyTable& CDescendantFontObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, true},
        {&PdfNames::Subtype, PdfVersion10, true},
        {&PdfNames::BaseFont, PdfVersion10, true},
        {&PdfNames::CIDSystemInfo, PdfVersion10, true},
        {&PdfNames::FontDescriptor, PdfVersion10, true},
        {&PdfNames::DW, PdfVersion10, false},
        {&PdfNames::W, PdfVersion10, false},
        {&PdfNames::DW2, PdfVersion10, false},
        {&PdfNames::W2, PdfVersion10, false},
        {&PdfNames::CIDToGIDMap, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

// The length is passed along because the bytes carry no closing zero. A missing string gives an
// empty one, so the two cannot be told apart by the result.
Orv::CString CCIDSystemInfoDictImpl::byteString(const Orv::CString& key) const
{
    Orv::CArray<unsigned char> bytes;
    if (!GetByteString(key, bytes))
        return Orv::CString();
    return Orv::CString(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
}

// -1 marks a missing supplement, as 0 is a valid one.
int CCIDSystemInfoDictImpl::GetSupplement() const
{
    return TInt32Key<PdfNames::Supplement, -1>::Get(*this);
}

const CKeyTable& CCIDSystemInfoDictImpl::AllowedKeys() const
{
    // These three together name a character collection, so none of them is optional.
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Registry, PdfVersion10, true},
        {&PdfNames::Ordering, PdfVersion10, true},
        {&PdfNames::Supplement, PdfVersion10, true},
    };
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
