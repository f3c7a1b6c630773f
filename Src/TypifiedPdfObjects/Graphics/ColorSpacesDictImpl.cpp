#include "ColorSpacesDictImpl.h"

namespace Pagewright
{

// The family is a bare name or the first item (a direct name) of an array; anything else is none.
TColorSpaceType CColorSpacesDictImpl::GetColorSpaceType(const Orv::CString& name) const
{
    const CPdfValue* value = Keys().GetValue(name);
    const CPdfValue* family = value;
    if (value != nullptr && value->GetValueType() == pdfArray)
    {
        const CPdfArray& array = *const_cast<CPdfValue*>(value)->AsArray();
        family = array.GetSize() > 0 ? array.GetItem(0) : nullptr;
    }
    if (family == nullptr || family->GetValueType() != pdfName)
        return static_cast<TColorSpaceType>(-1);
    return CPdfKeyReader::EnumOfName(const_cast<CPdfValue*>(family)->AsName()->GetName(),
                                     PdfNames::ColorSpaceTypeTable, static_cast<TColorSpaceType>(-1));
}

void CColorSpacesDictImpl::SetColorSpaceType(const Orv::CString& name, TColorSpaceType type)
{
    SetEnumName(name, PdfNames::ColorSpaceTypeTable, type);
}

Orv::CString CColorSpacesDictImpl::GetColorSpaceKey(int position) const
{
    if (Dict() == nullptr)
        ORV_INTERNAL_ERROR();
    return Dict()->GetKey(position);
}

} // namespace Pagewright
