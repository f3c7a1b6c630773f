/*
 * Implements image XObjects on top of the stream engine, reading each property from the image
 * dictionary when it is asked for. Sizes, colour spaces and decode arrays are interpreted by the
 * ImageFields functions, while this class deals with the objects an image refers to: ICC profiles,
 * masks and optional-content groups. The GetOrCreate methods first try the matching getter and
 * create an object only when that finds none. DebugDump joins the filters, the colour space and
 * the shared summary into one line.
 */
#include "ImageObjectImpl.h"

#include "ColorSpaceImpl.h"
#include "ImageFields.h"
#include "OptionalContentImpl.h"

#include "Orv/Format.h"

namespace Pagewright
{

// /Width and /Height are marked as required in the table below but are not set here; whoever
// creates the image has to supply them.
void CImageObjectImpl::FillRequiredFields()
{
    SetName(PdfNames::Type, PdfNames::XObject);
    SetName(PdfNames::Subtype, PdfNames::Image);
}

const CKeyTable& CImageObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, false},        {&PdfNames::Subtype, PdfVersion10, true},
        {&PdfNames::Width, PdfVersion10, true},        {&PdfNames::Height, PdfVersion10, true},
        {&PdfNames::ColorSpace, PdfVersion10, false},  {&PdfNames::BitsPerComponent, PdfVersion10, false},
        {&PdfNames::Intent, PdfVersion11, false},      {&PdfNames::ImageMask, PdfVersion10, false},
        {&PdfNames::Mask, PdfVersion13, false},        {&PdfNames::Decode, PdfVersion10, false},
        {&PdfNames::Interpolate, PdfVersion10, false}, {&PdfNames::Alternates, PdfVersion13, false},
        {&PdfNames::SMask, PdfVersion14, false},       {&PdfNames::SMaskInData, PdfVersion15, false},
        {&PdfNames::Name, PdfVersion10, false},        {&PdfNames::StructParent, PdfVersion13, false},
        {&PdfNames::ID, PdfVersion13, false},          {&PdfNames::OPI, PdfVersion12, false},
        {&PdfNames::Metadata, PdfVersion14, false},    {&PdfNames::OC, PdfVersion15, false},
        {&PdfNames::AF, PdfVersionLater, false},       {&PdfNames::Measure, PdfVersionLater, false},
        {&PdfNames::PtData, PdfVersionLater, false},
    };
    static const CKeyTable table{StreamKeys, rows};
    return table;
}

void CImageObjectImpl::BuildTypifiedChildren()
{
    // The base class builds its children first. The results of the two getters are dropped, as
    // they are called only for the child wrappers they obtain.
    CStreamEngine::BuildTypifiedChildren();
    GetMask();
    GetICCProfile();
}

void CImageObjectImpl::Reset()
{
    // Emptying comes first, as it would also remove the two names. They are put back because
    // XObjects::Of recognises an image by its /Subtype.
    WritableDict().Empty();
    FillRequiredFields();
}

int CImageObjectImpl::GetWidth() const
{
    // A real such as 100.0 is accepted as 100; a missing, fractional or out-of-range value gives
    // -1. Height and bits per component follow the same rule.
    return ImageFields::WholeNumberOr(GetValue(PdfNames::Width));
}

int CImageObjectImpl::GetHeight() const
{
    return ImageFields::WholeNumberOr(GetValue(PdfNames::Height));
}

int CImageObjectImpl::GetBitsPerComponent() const
{
    return ImageFields::WholeNumberOr(GetValue(PdfNames::BitsPerComponent));
}

TColorSpaceType CImageObjectImpl::GetColorSpace() const
{
    return ImageFields::Family(GetValue(PdfNames::ColorSpace), PdfNames::ColorSpaceTypeTable);
}

void CImageObjectImpl::SetColorSpace(TColorSpaceType type)
{
    // Only these families stand as a bare name; the others need their parameters.
    if (type != csDeviceGray && type != csDeviceRGB && type != csDeviceCMYK && type != csPattern)
        ORV_INTERNAL_ERROR();
    SetEnumName(PdfNames::ColorSpace, PdfNames::ColorSpaceTypeTable, type);
}

Orv::CPtr<IColorSpace> CImageObjectImpl::GetColorSpaceView()
{
    // The value is passed on as stored, with no reference followed here, together with the
    // container it belongs to.
    return createColorSpace(Dict() != nullptr ? Dict()->GetValue(PdfNames::ColorSpace) : nullptr,
                            Container());
}

bool CImageObjectImpl::GetColorSpaceAsIndexed(TColorSpaceType& base, int& highest,
                                              Orv::CArray<unsigned char>& lookup) const
{
    // The document is dereferenced, so the image must belong to one when this is called.
    return ImageFields::Indexed(GetValue(PdfNames::ColorSpace), *Document(), PdfNames::ColorSpaceTypeTable,
                                base, highest, lookup);
}

IICCProfileObject* CImageObjectImpl::GetICCProfile()
{
    // Looks at the outermost family only: an /Indexed space with an ICC base gives null here.
    if (GetColorSpace() != csICCBased)
        return nullptr;
    CPdfArray* space = GetArray(PdfNames::ColorSpace);
    // The profile must be a reference in second place, as in [/ICCBased ref]; a shorter array or a
    // direct item gives null.
    CPdfObjRef* ref = space != nullptr && space->GetSize() >= 2 ? GetArrayRef(space, 1) : nullptr;
    return ref != nullptr ? GetTypifiedObject<CICCProfileObjectImpl>(ref->GetObjectW(Document())) : nullptr;
}

IICCProfileObject* CImageObjectImpl::GetOrCreateICCProfile()
{
    if (IICCProfileObject* found = GetICCProfile())
        return found;
    // A profile in place of a device space has that space's number of components.
    static constexpr TICCColours components[] = {ICCColoursGray, ICCColoursRGB, ICCColoursCMYK};
    // Has to be read before SetICCProfile, which overwrites /ColorSpace and with it the only
    // record of the earlier space.
    const TColorSpaceType replaced = GetColorSpace();
    CPdfObject& object = NewObject();
    CICCProfileObjectImpl& profile = GetOrCreateTypifiedObject<CICCProfileObjectImpl>(&object);
    // The family serves as the array index, which relies on gray, RGB and CMYK being numbered 0, 1
    // and 2. An image in csDeviceRGB thus gets components[1], ICCColoursRGB. For any other space,
    // or none, /N stays unset and the caller must set it.
    if (replaced >= csDeviceGray && replaced <= csDeviceCMYK)
        profile.SetN(components[replaced]);
    SetICCProfile(&profile);
    return &profile;
}

void CImageObjectImpl::SetICCProfile(IICCProfileObject* profile)
{
    if (profile == nullptr)
        ORV_INTERNAL_ERROR();
    // The array refers to the profile's own object, so several images can use one profile, and a
    // later change to it shows in all of them.
    CPdfObject& object = TypifiedDetail::ObjectOf(*profile);
    CPdfArray* space = GetValueCreator()->CreateArray();
    space->Add(GetValueCreator()->CreateName(PdfNames::ICCBased));
    space->Add(NewRef(object));
    SetArray(PdfNames::ColorSpace, space);
}

bool CImageObjectImpl::IsImageMask() const
{
    bool value = false;
    // The stored flag counts only if GetBool succeeds; a missing key therefore means false, and
    // the same holds for IsInterpolate.
    return GetBool(PdfNames::ImageMask, value) && value;
}

bool CImageObjectImpl::IsInterpolate() const
{
    bool value = false;
    return GetBool(PdfNames::Interpolate, value) && value;
}

CImageObjectImpl* CImageObjectImpl::ImageUnder(CPdfTypifiedItem& owner, const Orv::CString& key)
{
    const CPdfValue* raw = owner.Dict() != nullptr ? owner.Dict()->GetValue(key) : nullptr;
    // The raw value is tested because a /Mask may also be an array of colour-key ranges. Such an
    // array is not an image and gives null, as does a missing key.
    if (raw == nullptr || raw->GetValueType() != pdfRef)
        return nullptr;
    return owner.GetTypifiedObject<CImageObjectImpl>(raw->AsRef()->GetObjectW(owner.Document()));
}

IImageObject* CImageObjectImpl::GetOrCreateMask()
{
    if (IImageObject* found = GetMask())
        return found;
    return &GetOrCreateTypifiedObject<CImageObjectImpl>(PdfNames::Mask);
}

IImageObject* CImageObjectImpl::GetOrCreateSMask()
{
    if (IImageObject* found = GetSMask())
        return found;
    return &GetOrCreateTypifiedObject<CImageObjectImpl>(PdfNames::SMask);
}

void CImageObjectImpl::setImage(const Orv::CString& key, IImageObject* image)
{
    // Null is refused and does not act as a request to remove the key.
    if (image == nullptr)
        ORV_INTERNAL_ERROR();
    SetObject<CImageObjectImpl>(key, *image);
}

void CImageObjectImpl::GetDecode(Orv::CArray<float>& decode) const
{
    // Without a /Decode the array comes back empty; the default range of the colour space is not
    // filled in.
    ImageFields::Numbers(GetValue(PdfNames::Decode), decode);
}

void CImageObjectImpl::SetDecode(const Orv::CArray<float>& decode)
{
    // An empty input still writes the key, with an empty array as its value.
    CPdfArray* array = GetValueCreator()->CreateArray();
    for (float number : decode)
        array->Add(GetValueCreator()->CreateFloat(number));
    SetArray(PdfNames::Decode, array);
}

Orv::CUnicodeString CImageObjectImpl::DebugDump() const
{
    // Filters, colour space and the shared fields follow, divided by ";". An image with no filters
    // and no /ColorSpace starts "normal;;undefined;".
    Orv::CString text = "normal;";
    for (int i = 0; i < GetFiltersCount(); ++i)
    {
        const TFilterType filter = GetFilterItem(i);
        const Orv::CString name =
            int(filter) < 0 ? Orv::CString()
                            : CStringToEnumFastConverter<TFilterType>::GetInstance(PdfNames::FilterTypeTable)
                                  ->GetStringByEnumItem(filter);
        text += " " + (name.IsEmpty() ? Orv::CString("undefined") : name);
    }
    text += ";";
    const TColorSpaceType family = GetColorSpace();
    auto familyName = [](TColorSpaceType type)
    {
        return int(type) < 0
                   ? Orv::CString()
                   : CStringToEnumFastConverter<TColorSpaceType>::GetInstance(PdfNames::ColorSpaceTypeTable)
                         ->GetStringByEnumItem(type);
    };
    if (int(family) < 0)
        text += "undefined";
    else if (family == csIndexed)
    {
        // The result of the call below is not checked. Presetting the base to -1 makes a space
        // that fails before its base is read print as "Indexed+" with no name after it.
        TColorSpaceType base = static_cast<TColorSpaceType>(-1);
        int highest = 0;
        Orv::CArray<unsigned char> lookup;
        GetColorSpaceAsIndexed(base, highest, lookup);
        text += "Indexed+" + familyName(base);
    }
    else
        text += familyName(family);
    text += ";";
    // The lambda hands over this image's GetValue under the full key names; an inline image would
    // supply a lookup that also knows the abbreviations.
    text += ImageFields::SummaryTail(*this, [this](const Orv::CString& key) { return GetValue(key); });
    return text.CreateUnicodeString(0);
}

IOptionalContentGroup* CImageObjectImpl::GetOC()
{
    // Reading and writing /OC both go through COptionalContentGroupImpl, which keeps the handling
    // of that key in one place.
    return COptionalContentGroupImpl::GroupUnder(*this, PdfNames::OC);
}

void CImageObjectImpl::SetOC(IOptionalContentGroup* group)
{
    COptionalContentGroupImpl::SetGroupUnder(*this, PdfNames::OC, group);
}

} // namespace Pagewright
