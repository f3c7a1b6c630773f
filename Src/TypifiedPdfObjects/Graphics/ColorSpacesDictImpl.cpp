/*
 * Reads and writes the named entries of a colour-space dictionary. Views are built anew on each
 * request, whereas ICC profiles are reached through the typed-object helpers.
 * GetOrCreateICCProfile first tries GetICCProfile and otherwise stores its new profile with
 * SetICCProfile.
 */
#include "ColorSpacesDictImpl.h"

#include "ColorSpaceImpl.h"
#include "ICCProfileObjectImpl.h"
#include "ImageFields.h"
#include "PdfValueCreator.h"

namespace Pagewright
{

// The family is a bare name or the first item (a direct name) of an array; anything else is none.
TColorSpaceType CColorSpacesDictImpl::GetColorSpaceType(const Orv::CString& name) const
{
    return ImageFields::Family(Keys().GetValue(name), PdfNames::ColorSpaceTypeTable);
}

void CColorSpacesDictImpl::SetColorSpaceType(const Orv::CString& name, TColorSpaceType type)
{
    SetEnumName(name, PdfNames::ColorSpaceTypeTable, type);
}

Orv::CPtr<IColorSpace> CColorSpacesDictImpl::GetColorSpace(const Orv::CString& name)
{
    return createColorSpace(Dict() != nullptr ? Dict()->GetValue(name) : nullptr, Container());
}

IICCProfileObject* CColorSpacesDictImpl::GetICCProfile(const Orv::CString& name)
{
    // An entry of another family, or one whose second item is no reference, has no profile and
    // gives null.
    if (GetColorSpaceType(name) != csICCBased)
        return nullptr;
    CPdfArray* space = GetArray(name);
    CPdfObjRef* ref = space != nullptr && space->GetSize() >= 2 ? GetArrayRef(space, 1) : nullptr;
    return ref != nullptr ? GetTypifiedObject<CICCProfileObjectImpl>(ref->GetObjectW(Document())) : nullptr;
}

IICCProfileObject* CColorSpacesDictImpl::GetOrCreateICCProfile(const Orv::CString& name, TICCColours colours)
{
    // An existing profile is returned as it is, and the requested colours are then ignored. A name
    // that holds some other family counts as having no profile and gets a new entry.
    if (IICCProfileObject* found = GetICCProfile(name))
        return found;
    CICCProfileObjectImpl& profile = GetOrCreateTypifiedObject<CICCProfileObjectImpl>(&NewObject());
    profile.SetN(colours);
    SetICCProfile(name, &profile);
    return &profile;
}

void CColorSpacesDictImpl::SetICCProfile(const Orv::CString& name, IICCProfileObject* profile)
{
    if (profile == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfArray* space = GetValueCreator()->CreateArray();
    space->Add(GetValueCreator()->CreateName(PdfNames::ICCBased));
    // The profile is a stream, which PDF requires to be an indirect object, so the array holds a
    // reference to it.
    space->Add(NewRef(TypifiedDetail::ObjectOf(*profile)));
    SetArray(name, space);
}

void CColorSpacesDictImpl::BuildTypifiedChildren()
{
    // The returned pointers are dropped on purpose; the calls are made so that each profile gets
    // its wrapper.
    for (int position = GetFirstPosition(); position != -1; position = GetNextPosition(position))
        GetICCProfile(position);
}

Orv::CString CColorSpacesDictImpl::GetColorSpaceKey(int position) const
{
    if (Dict() == nullptr)
        ORV_INTERNAL_ERROR();
    return Dict()->GetKey(position);
}

} // namespace Pagewright
