/*
 * Gives typed access to the dictionary and data of an inline image, whose keys may be spelled in
 * full or abbreviated. Getters go through Value and keyOf, which prefer the abbreviation; most
 * setters go through setAbbreviated, which stores the short key and removes the full one. The
 * filter methods keep the filter list and the parameter list parallel. AddAsciiFilterIfNeeded
 * changes the dictionary and the data together, while AddFilter touches the dictionary alone.
 * Setters for values that an inline image cannot hold raise an error.
 */
#include "InlineImage.h"

#include "Ascii85Encoder.h"
#include "CCITTFaxDecodeParamsDict.h"
#include "ColorSpaceImpl.h"
#include "CommonStreams.h"
#include "FlateDecodeParamsDict.h"
#include "ImageFields.h"
#include "ImageObjectImpl.h"
#include "JBIG2DecodeParamsDict.h"
#include "OptionalContentImpl.h"
#include "PdfErrors.h"
#include "PdfValueCreator.h"
#include "PdfValueToStringConverter.h"

#include "Orv/Files.h"

namespace Pagewright
{

namespace
{
// Holds addresses and not copies of the names, so the table can be set up without depending on the
// order in which static strings of other source files are constructed.
struct CAbbreviation
{
    const Orv::CString* key;
    const Orv::CString* abbreviation;
};
const CAbbreviation abbreviations[] = {
    {&PdfNames::Width, &PdfNames::WidthAbbreviation},
    {&PdfNames::Height, &PdfNames::HeightAbbreviation},
    {&PdfNames::BitsPerComponent, &PdfNames::BitsPerComponentAbbreviation},
    {&PdfNames::ColorSpace, &PdfNames::ColorSpaceAbbreviation},
    {&PdfNames::ImageMask, &PdfNames::ImageMaskAbbreviation},
    {&PdfNames::Decode, &PdfNames::DecodeAbbreviation},
    {&PdfNames::Interpolate, &PdfNames::InterpolateAbbreviation},
    {&PdfNames::Filter, &PdfNames::FilterAbbreviation},
    {&PdfNames::DecodeParms, &PdfNames::DecodeParmsAbbreviation},
};

// Null means that the key has no short form, as with Intent or SMask; callers then use the key as
// it is.
const Orv::CString* abbreviationOf(const Orv::CString& key)
{
    for (const CAbbreviation& a : abbreviations)
        if (*a.key == key)
            return a.abbreviation;
    return nullptr;
}

// A negative value stands for no kind and gives an empty name without a lookup. AddFilter relies
// on an empty name to recognise kinds that it cannot write.
template <class E>
Orv::CString nameOf(const CStringToEnumItem* table, E value)
{
    return int(value) < 0 ? Orv::CString()
                          : CStringToEnumFastConverter<E>::GetInstance(table)->GetStringByEnumItem(value);
}

// The name the filter table gives back for a kind (its last row), "UNDEFINED" for none.
Orv::CString filterName(TFilterType type)
{
    const Orv::CString name = nameOf(PdfNames::FilterTypeTable, type);
    return name.IsEmpty() ? Orv::CString("UNDEFINED") : name;
}

// Both spellings are tested, since a dictionary as read may use either. A missing filter or one
// that is not a name gives false.
bool isAsciiFilter(const CPdfValue* name)
{
    if (name == nullptr || name->GetValueType() != pdfName)
        return false;
    const Orv::CString& text = name->AsName()->GetName();
    return text == "AHx" || text == "ASCIIHexDecode" || text == "A85" || text == "ASCII85Decode";
}

[[noreturn]] void refused()
{
    // What an inline image cannot hold is refused, not taken and lost.
    Orv::GenerateCheck(ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
}
} // namespace

// Both spellings of a key are listed, because either may stand in a dictionary that was read. Keys
// without a short form appear once and are found by keyOf under their full name.
const CKeyTable& CInlineImage::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Width, PdfVersion10, false},
        {&PdfNames::WidthAbbreviation, PdfVersion10, false},
        {&PdfNames::Height, PdfVersion10, false},
        {&PdfNames::HeightAbbreviation, PdfVersion10, false},
        {&PdfNames::ColorSpace, PdfVersion10, false},
        {&PdfNames::ColorSpaceAbbreviation, PdfVersion10, false},
        {&PdfNames::BitsPerComponent, PdfVersion10, false},
        {&PdfNames::BitsPerComponentAbbreviation, PdfVersion10, false},
        {&PdfNames::Intent, PdfVersion11, false},
        {&PdfNames::ImageMask, PdfVersion10, false},
        {&PdfNames::ImageMaskAbbreviation, PdfVersion10, false},
        {&PdfNames::Mask, PdfVersion13, false},
        {&PdfNames::Decode, PdfVersion10, false},
        {&PdfNames::DecodeAbbreviation, PdfVersion10, false},
        {&PdfNames::Interpolate, PdfVersion10, false},
        {&PdfNames::InterpolateAbbreviation, PdfVersion10, false},
        {&PdfNames::Filter, PdfVersion10, false},
        {&PdfNames::FilterAbbreviation, PdfVersion10, false},
        {&PdfNames::DecodeParms, PdfVersion10, false},
        {&PdfNames::DecodeParmsAbbreviation, PdfVersion10, false},
        {&PdfNames::Length, PdfVersion10, false},
        {&PdfNames::L, PdfVersion10, false},
        {&PdfNames::Alternates, PdfVersion13, false},
        {&PdfNames::SMask, PdfVersion14, false},
        {&PdfNames::SMaskInData, PdfVersion15, false},
        {&PdfNames::Name, PdfVersion10, false},
        {&PdfNames::StructParent, PdfVersion13, false},
        {&PdfNames::ID, PdfVersion13, false},
        {&PdfNames::OPI, PdfVersion12, false},
        {&PdfNames::Metadata, PdfVersion14, false},
        {&PdfNames::OC, PdfVersion15, false},
        {&PdfNames::AF, PdfVersionLater, false},
        {&PdfNames::Measure, PdfVersionLater, false},
        {&PdfNames::PtData, PdfVersionLater, false},
    };
    static const CKeyTable table{rows};
    return table;
}

// Tells which spelling the dictionary uses. With /W 10 and /Width 20 both present the answer is W.
// The pointer returned may be the address of the argument, so it must not outlive the key passed
// in; the callers here pass the static names.
const Orv::CString* CInlineImage::keyOf(const Orv::CString& key) const
{
    const CPdfDictionary* dict = Dict();
    if (dict == nullptr)
        return nullptr;
    const Orv::CString* abbreviation = abbreviationOf(key);
    if (abbreviation != nullptr && dict->GetValue(*abbreviation) != nullptr)
        return abbreviation;
    return dict->GetValue(key) != nullptr ? &key : nullptr;
}

// Null when neither spelling is present or there is no dictionary, so the getters built on it must
// allow for a missing value.
CPdfValue* CInlineImage::Value(const Orv::CString& key) const
{
    const Orv::CString* found = keyOf(key);
    return found != nullptr ? GetValue(*found) : nullptr;
}

// Removes the full key before it writes the short one, so the two can never disagree: SetWidth(64)
// on a dictionary with /Width 32 leaves /W 64 alone. A key without a short form is simply
// replaced.
void CInlineImage::setAbbreviated(const Orv::CString& key, CPdfValue* value)
{
    CPdfDictionary& dict = WritableDict();
    const Orv::CString* abbreviation = abbreviationOf(key);
    dict.DeleteValue(key);
    dict.SetValue(abbreviation != nullptr ? *abbreviation : key, value);
}

int CInlineImage::GetWidth() const
{
    return ImageFields::WholeNumberOr(Value(PdfNames::Width));
}

void CInlineImage::SetWidth(int width)
{
    setAbbreviated(PdfNames::Width, GetValueCreator()->CreateInt(width));
}

int CInlineImage::GetHeight() const
{
    return ImageFields::WholeNumberOr(Value(PdfNames::Height));
}

void CInlineImage::SetHeight(int height)
{
    setAbbreviated(PdfNames::Height, GetValueCreator()->CreateInt(height));
}

int CInlineImage::GetBitsPerComponent() const
{
    return ImageFields::WholeNumberOr(Value(PdfNames::BitsPerComponent));
}

void CInlineImage::SetBitsPerComponent(int bits)
{
    setAbbreviated(PdfNames::BitsPerComponent, GetValueCreator()->CreateInt(bits));
}

// The family is read through the table for inline images, which is not the one SetColorSpace
// writes with. The callers in this class take a negative result as no known family.
TColorSpaceType CInlineImage::GetColorSpace() const
{
    return ImageFields::Family(Value(PdfNames::ColorSpace), PdfNames::InlineImageColorSpaceReadTable);
}

void CInlineImage::SetColorSpace(TColorSpaceType type)
{
    // Indexed needs its base, highest index and table; other families have no inline name.
    if (type != csDeviceGray && type != csDeviceRGB && type != csDeviceCMYK)
        ORV_INTERNAL_ERROR();
    setAbbreviated(PdfNames::ColorSpace,
                   GetValueCreator()->CreateName(nameOf(PdfNames::InlineImageColorSpaceWriteTable, type)));
}

Orv::CPtr<IColorSpace> CInlineImage::GetColorSpaceView()
{
    return createColorSpace(Value(PdfNames::ColorSpace), Container(),
                            PdfNames::InlineImageColorSpaceReadTable);
}

// A colour space name that is no known family refers to an entry in the ColorSpace resources: /CS
// /CS0 gives CS0. A missing value, an array or a known family gives an empty string.
Orv::CString CInlineImage::GetColorSpaceResource() const
{
    const CPdfValue* space = Value(PdfNames::ColorSpace);
    if (space == nullptr || space->GetValueType() != pdfName || int(GetColorSpace()) >= 0)
        return Orv::CString();
    return space->AsName()->GetName();
}

bool CInlineImage::GetColorSpaceAsIndexed(TColorSpaceType& base, int& highest,
                                          Orv::CArray<unsigned char>& lookup) const
{
    return ImageFields::Indexed(Value(PdfNames::ColorSpace), *Document(),
                                PdfNames::InlineImageColorSpaceReadTable, base, highest, lookup);
}

// A profile is a stream, and a stream can only be held through a reference, which an inline
// dictionary has no room for.
void CInlineImage::SetICCProfile(IICCProfileObject* /*profile*/)
{
    refused();
}

// A missing entry and one of the wrong type both read as false, the default for an image that is
// no mask.
bool CInlineImage::IsImageMask() const
{
    const CPdfValue* value = Value(PdfNames::ImageMask);
    return value != nullptr && value->GetValueType() == pdfBool && value->AsBool()->GetValue();
}

void CInlineImage::SetImageMask(bool mask)
{
    setAbbreviated(PdfNames::ImageMask, GetValueCreator()->CreateBool(mask));
}

bool CInlineImage::IsInterpolate() const
{
    const CPdfValue* value = Value(PdfNames::Interpolate);
    return value != nullptr && value->GetValueType() == pdfBool && value->AsBool()->GetValue();
}

void CInlineImage::SetInterpolate(bool interpolate)
{
    setAbbreviated(PdfNames::Interpolate, GetValueCreator()->CreateBool(interpolate));
}

IImageObject* CInlineImage::GetMask()
{
    return CImageObjectImpl::ImageUnder(*this, PdfNames::Mask);
}

IImageObject* CInlineImage::GetOrCreateMask()
{
    if (IImageObject* found = GetMask())
        return found;
    return &GetOrCreateTypifiedObject<CImageObjectImpl>(PdfNames::Mask);
}

void CInlineImage::SetMask(IImageObject* /*mask*/)
{
    refused();
}

IImageObject* CInlineImage::GetSMask()
{
    return CImageObjectImpl::ImageUnder(*this, PdfNames::SMask);
}

IImageObject* CInlineImage::GetOrCreateSMask()
{
    if (IImageObject* found = GetSMask())
        return found;
    return &GetOrCreateTypifiedObject<CImageObjectImpl>(PdfNames::SMask);
}

void CInlineImage::SetSMask(IImageObject* /*mask*/)
{
    refused();
}

void CInlineImage::GetDecode(Orv::CArray<float>& decode) const
{
    ImageFields::Numbers(Value(PdfNames::Decode), decode);
}

// Builds a new array and replaces the whole entry. An empty input stores an empty array and does
// not remove the key.
void CInlineImage::SetDecode(const Orv::CArray<float>& decode)
{
    CPdfArray* array = GetValueCreator()->CreateArray();
    for (float number : decode)
        array->Add(GetValueCreator()->CreateFloat(number));
    setAbbreviated(PdfNames::Decode, array);
}

IOptionalContentGroup* CInlineImage::GetOC()
{
    return COptionalContentGroupImpl::GroupUnder(*this, PdfNames::OC);
}

void CInlineImage::SetOC(IOptionalContentGroup* group)
{
    COptionalContentGroupImpl::SetGroupUnder(*this, PdfNames::OC, group);
}

// Joins the filters, the colour space and a common tail with semicolons. An image with neither
// filters nor a colour space starts with inline;;UNDEFINED; and each filter present adds a space
// and its name.
Orv::CUnicodeString CInlineImage::DebugDump() const
{
    Orv::CString text = "inline;";
    for (int i = 0; i < GetFiltersCount(); ++i)
        text += " " + filterName(GetFilter(i));
    text += ";";
    const TColorSpaceType family = GetColorSpace();
    if (int(family) < 0)
        text += "UNDEFINED";
    else if (family == csIndexed)
    {
        // The base starts as no kind, so a lookup that does not set it ends in Indexed+ with
        // nothing after the plus.
        TColorSpaceType base = static_cast<TColorSpaceType>(-1);
        int highest = 0;
        Orv::CArray<unsigned char> lookup;
        GetColorSpaceAsIndexed(base, highest, lookup);
        text += "Indexed+" + nameOf(PdfNames::InlineImageColorSpaceReadTable, base);
    }
    else
        text += nameOf(PdfNames::InlineImageColorSpaceReadTable, family);
    text += ";";
    // The shared summary reads its fields through Value, so that it finds the abbreviated keys
    // too.
    text += ImageFields::SummaryTail(*this, [this](const Orv::CString& key) { return Value(key); });
    return text.CreateUnicodeString(0);
}

// Cuts off the two brackets at either end, because BI and ID enclose an inline dictionary in their
// place. For <</W 8>> the length is 8, and Mid(2, 4) leaves /W 8.
Orv::CString CInlineImage::GetBodyString() const
{
    const Orv::CString text =
        CPdfValueToStringConverter(stringStyleCompact, nullptr, false, endOfLineLf).Convert(WritableDict());
    return text.Mid(2, text.GetLength() - 4);
}

// A single name counts as one filter and an array as its size; a value of another type counts as
// none.
int CInlineImage::GetFiltersCount() const
{
    const CPdfValue* filters = Value(PdfNames::Filter);
    if (filters == nullptr)
        return 0;
    if (filters->GetValueType() == pdfName)
        return 1;
    return filters->GetValueType() == pdfArray ? filters->AsArray()->GetSize() : 0;
}

// Asking without a filter entry of a usable type is an internal error, so callers check
// GetFiltersCount first. An index outside the array, or an item that is no name, gives -1 instead.
// For a single name the index plays no part.
TFilterType CInlineImage::GetFilter(int index) const
{
    const CPdfValue* filters = Value(PdfNames::Filter);
    if (filters == nullptr || (filters->GetValueType() != pdfName && filters->GetValueType() != pdfArray))
        ORV_INTERNAL_ERROR();
    const CPdfValue* item = filters;
    if (filters->GetValueType() == pdfArray)
    {
        const CPdfArray& array = *filters->AsArray();
        item = index >= 0 && index < array.GetSize() ? array.GetItem(index) : nullptr;
    }
    const Orv::CString name =
        item != nullptr && item->GetValueType() == pdfName ? item->AsName()->GetName() : "";
    return CPdfKeyReader::EnumOfName(name, PdfNames::FilterTypeTable, static_cast<TFilterType>(-1));
}

IDecodeParamsDict* CInlineImage::GetDecodeParms(int index)
{
    CPdfValue* parameters = Value(PdfNames::DecodeParms);
    if (parameters != nullptr && parameters->GetValueType() == pdfArray)
    {
        CPdfArray& array = *parameters->AsArray();
        parameters = index >= 0 && index < array.GetSize() ? array.GetItem(index) : nullptr;
    }
    // The index is compared with the filter count before GetFilter is called, because GetFilter
    // raises an error when there is no filter at all.
    if (parameters == nullptr || parameters->GetValueType() != pdfDict || index >= GetFiltersCount())
        return nullptr;
    CPdfDictionary* dict = parameters->AsDict();
    // The filter decides which class wraps the dictionary. LZW and Flate share one, as they take
    // the same predictor parameters; filters without a class here give null even when a dictionary
    // is present.
    switch (GetFilter(index))
    {
    case ftLZW:
    case ftFlate:
        return &GetTypifiedDict<CFlateDecodeParamsDict>(dict, false);
    case ftCCITTFax:
        return &GetTypifiedDict<CCCITTFaxDecodeParamsDict>(dict, false);
    case ftJBIG2:
        return &GetTypifiedDict<CJBIG2DecodeParamsDict>(dict, false);
    default:
        return nullptr;
    }
}

// Appends a filter to the end of the list, which makes it the last one applied in decoding. Only
// the dictionary changes: the data are not encoded here, so they have to be in the matching form
// already or be set by the caller.
IDecodeParamsDict* CInlineImage::AddFilter(TFilterType type, bool withParameters)
{
    const Orv::CString name = nameOf(PdfNames::InlineImageFilterTypeWriteTable, type);
    if (name.IsEmpty())
        ORV_INTERNAL_ERROR(); // JBIG2, JPX and Crypt have no inline abbreviation
    CPdfDictionary& dict = WritableDict();
    dict.DeleteValue(PdfNames::Filter);
    dict.DeleteValue(PdfNames::DecodeParms);
    CPdfValue* filters = dict.GetValue(PdfNames::FilterAbbreviation);
    if (filters == nullptr || filters->GetValueType() != pdfArray)
    {
        filters = GetValueCreator()->CreateArray();
        dict.SetValue(PdfNames::FilterAbbreviation, filters);
    }
    filters->AsArray()->Add(GetValueCreator()->CreateName(name));
    if (!withParameters)
        return nullptr;
    CPdfValue* parameters = dict.GetValue(PdfNames::DecodeParmsAbbreviation);
    if (parameters == nullptr || parameters->GetValueType() != pdfArray)
    {
        parameters = GetValueCreator()->CreateArray();
        dict.SetValue(PdfNames::DecodeParmsAbbreviation, parameters);
    }
    // With two filters in the list after the append and no parameters so far, one null is added
    // and then the new entry, which gives [null <<>>].
    CPdfArray& list = *parameters->AsArray();
    // Earlier filters without parameters get null, so that the lists stay parallel.
    while (list.GetSize() < filters->AsArray()->GetSize() - 1)
        list.Add(GetValueCreator()->CreateNull());
    // Kinds without a parameter class get null, which holds their place in the list, and the
    // method returns null for them. For the others the new entry is the last one, so its index is
    // the list size less one.
    const bool typed = type == ftLZW || type == ftFlate || type == ftCCITTFax;
    list.Add(typed ? static_cast<CPdfValue*>(GetValueCreator()->CreateDictionary())
                   : GetValueCreator()->CreateNull());
    return typed ? GetDecodeParms(list.GetSize() - 1) : nullptr;
}

// Puts ASCII85 in front of the existing filters and encodes the data to match. The first filter in
// the list is the first one undone in decoding, so the outermost encoding has to stand there. Data
// that already have an ASCII filter in front are left alone, which makes a second call do nothing.
void CInlineImage::AddAsciiFilterIfNeeded()
{
    const Orv::CString* filterKey = keyOf(PdfNames::Filter);
    CPdfValue* filters = filterKey != nullptr ? GetValue(*filterKey) : nullptr;
    // A filter entry that is neither a name nor an array cannot be extended, so the image stays
    // unchanged.
    if (filters != nullptr && filters->GetValueType() != pdfName && filters->GetValueType() != pdfArray)
        return;
    CPdfArray* list =
        filters != nullptr && filters->GetValueType() == pdfArray ? filters->AsArray() : nullptr;
    // An empty array has no first filter and is treated like a missing entry, except that it is
    // filled in place.
    const CPdfValue* first = list != nullptr ? (list->GetSize() > 0 ? list->GetItem(0) : nullptr) : filters;
    if (isAsciiFilter(first))
        return;
    CPdfValueCreator& creator = *GetValueCreator();
    // An array is extended where it is, under whichever key it was found. A single name has to
    // become an array first: /F /Fl turns into /F [/A85 /Fl].
    if (list != nullptr)
        list->InsertItem(0, creator.CreateName(PdfNames::Ascii85DecodeAbbreviation));
    else
    {
        CPdfArray* made = creator.CreateArray();
        made->Add(creator.CreateName(PdfNames::Ascii85DecodeAbbreviation));
        // Cloned because the original belongs to the entry about to be removed or replaced, and
        // done before DeleteValue for the same reason.
        if (filters != nullptr)
            made->Add(creator.Clone(filters));
        WritableDict().DeleteValue(PdfNames::Filter);
        WritableDict().SetValue(PdfNames::FilterAbbreviation, made);
    }
    // The parameters must shift along with the filters: /DP <<...>> becomes /DP [null <<...>>], so
    // that the dictionary still belongs to the second filter. Without a parameter entry there is
    // nothing to shift.
    const Orv::CString* parametersKey = keyOf(PdfNames::DecodeParms);
    CPdfValue* parameters = parametersKey != nullptr ? GetValue(*parametersKey) : nullptr;
    if (parameters != nullptr && parameters->GetValueType() == pdfArray)
        parameters->AsArray()->InsertItem(0, creator.CreateNull());
    else if (parameters != nullptr &&
             (parameters->GetValueType() == pdfNull || parameters->GetValueType() == pdfDict))
    {
        CPdfArray* made = creator.CreateArray();
        made->Add(creator.CreateNull());
        if (parameters->GetValueType() == pdfDict)
            made->Add(creator.Clone(parameters));
        // Counts the filters after the new one has gone in, so this step has to follow the change
        // to the filter list. For one earlier filter with null parameters the result is [null
        // null].
        while (made->GetSize() < GetFiltersCount())
            made->Add(creator.CreateNull());
        WritableDict().SetValue(*parametersKey, made);
    }
    // The encoder works on a stream, so the bytes pass through a memory file and come back in
    // blocks of up to 4096. The old data are replaced once the encoder has delivered everything.
    Orv::CMemoryFile source;
    source.Write(m_data.GetData(), m_data.GetSize());
    CAscii85Encoder encoder(new CSafeFileReadStream(source, 0, source.GetLength()));
    Orv::CArray<unsigned char> encoded;
    unsigned char block[4096];
    for (int read; (read = encoder.Read(block, int(sizeof block))) > 0;)
        encoded.Append(block, read);
    m_data = std::move(encoded);
}

} // namespace Pagewright
