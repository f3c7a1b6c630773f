/*
 * Gives access to transparency groups and to the form behind a soft mask. A soft mask reaches its
 * group in two steps: groupForm follows /G to a form XObject, and that form then looks up its own
 * /Group through GroupUnder, which accepts transparency groups only.
 */
#include "GroupXObjectImpl.h"

#include "FormObjectImpl.h"

namespace Pagewright
{

const CKeyTable& CTransparencyGroupXObject::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, false}, {&PdfNames::S, PdfVersion10, false},
        {&PdfNames::CS, PdfVersion10, false},   {&PdfNames::I, PdfVersion10, false},
        {&PdfNames::K, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

CTransparencyGroupXObject* CTransparencyGroupXObject::GroupUnder(CPdfTypifiedItem& owner)
{
    CPdfDictionary* group = owner.GetDictionary(PdfNames::Group);
    const CPdfValue* kind = group != nullptr ? group->GetValue(PdfNames::S) : nullptr;
    // The type of /S is tested before AsName is used, and an unknown name maps to -1. A missing
    // /Group, a missing /S and a different kind of group thus all give null.
    if (kind == nullptr || kind->GetValueType() != pdfName ||
        int(CPdfKeyReader::EnumOfName(kind->AsName()->GetName(), PdfNames::GroupXObjectTypeTable,
                                      static_cast<TGroupXObjectType>(-1))) != 0)
        return nullptr;
    return &owner.GetTypifiedDict<CTransparencyGroupXObject>(group, false);
}

const CKeyTable& CSoftMaskImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, false},  {&PdfNames::S, PdfVersionLater, false},
        {&PdfNames::G, PdfVersionLater, false},  {&PdfNames::BC, PdfVersionLater, false},
        {&PdfNames::TR, PdfVersionLater, false},
    };
    static const CKeyTable table{rows};
    return table;
}

CFormObjectImpl* CSoftMaskImpl::groupForm()
{
    const CPdfValue* raw = Dict() != nullptr ? Dict()->GetValue(PdfNames::G) : nullptr;
    // /G has to be a reference, because the form wrapper is bound to the object it leads to; a
    // direct value gives null, and so do GetG and GetGForm.
    if (raw == nullptr || raw->GetValueType() != pdfRef)
        return nullptr;
    return GetTypifiedObject<CFormObjectImpl>(raw->AsRef()->GetObjectW(Document()));
}

ITransparencyGroupXObject* CSoftMaskImpl::GetG()
{
    CFormObjectImpl* form = groupForm();
    return form != nullptr ? form->GetGroup() : nullptr;
}

IFormObject* CSoftMaskImpl::GetGForm()
{
    return groupForm();
}

} // namespace Pagewright
