#include "OptionalContentImpl.h"

namespace Pagewright
{

const CKeyTable& COptionalContentGroupImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion15, false},
        {&PdfNames::Name, PdfVersion15, false},
        {&PdfNames::Intent, PdfVersion15, false},
        {&OptionalContentNames::Usage, PdfVersion15, false},
    };
    static const CKeyTable table{rows};
    return table;
}

COptionalContentGroupImpl* COptionalContentGroupImpl::GroupUnder(CPdfTypifiedItem& owner,
                                                                 const Orv::CString& key)
{
    const CPdfValue* raw = owner.Dict() != nullptr ? owner.Dict()->GetValue(key) : nullptr;
    if (raw == nullptr || raw->GetValueType() != pdfRef)
        return nullptr;
    return owner.GetTypifiedObject<COptionalContentGroupImpl>(raw->AsRef()->GetObjectW(owner.Document()));
}

CPdfObject& COptionalContentGroupImpl::ObjectOf(IOptionalContentGroup* group)
{
    auto* own = dynamic_cast<COptionalContentGroupImpl*>(group);
    if (own == nullptr)
        ORV_INTERNAL_ERROR();
    return *own->Object();
}

void COptionalContentGroupImpl::SetGroupUnder(CPdfTypifiedItem& owner, const Orv::CString& key,
                                              IOptionalContentGroup* group)
{
    CPdfObject& object = ObjectOf(group);
    owner.SetRef(key, object);
    owner.GetOrCreateTypifiedObject<COptionalContentGroupImpl>(&object);
}

const CKeyTable& COptionalContentConfigurationDictionariesImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Name, PdfVersion10, false},
        {&PdfNames::Creator, PdfVersion10, false},
        {&PdfNames::BaseState, PdfVersion10, false},
        {&OptionalContentNames::ON, PdfVersion15, false},
        {&OptionalContentNames::OFF, PdfVersion15, false},
        {&PdfNames::Intent, PdfVersion15, false},
        {&PdfNames::AS, PdfVersion15, false},
        {&PdfNames::Order, PdfVersion15, false},
        {&OptionalContentNames::ListMode, PdfVersion15, false},
        {&OptionalContentNames::RBGroups, PdfVersion15, false},
        {&OptionalContentNames::Locked, PdfVersion16, false},
    };
    static const CKeyTable table{rows};
    return table;
}

TPdfDict_OptionalContentConfigurationDictionaries
COptionalContentConfigurationDictionariesImpl::GetBaseState() const
{
    return GetEnumName<TPdfDict_OptionalContentConfigurationDictionaries>(
        PdfNames::BaseState, PdfNames::PdfDict_OptionalContentConfigurationDictionaries_Table);
}

void COptionalContentConfigurationDictionariesImpl::SetBaseState(
    TPdfDict_OptionalContentConfigurationDictionaries state)
{
    SetEnumName(PdfNames::BaseState, PdfNames::PdfDict_OptionalContentConfigurationDictionaries_Table, state);
}

IOptionalContentGroup* COptionalContentConfigurationDictionariesImpl::GetOrder(int index)
{
    return GetTypifiedObject<COptionalContentGroupImpl>(GetArrayPdfObject(PdfNames::Order, index));
}

IOptionalContentGroup* COptionalContentConfigurationDictionariesImpl::AddOrder()
{
    CPdfObject& object = NewObject();
    IOptionalContentGroup* group = &GetOrCreateTypifiedObject<COptionalContentGroupImpl>(&object);
    return AddOrder(group);
}

IOptionalContentGroup* COptionalContentConfigurationDictionariesImpl::AddOrder(IOptionalContentGroup* group)
{
    CPdfObject& object = COptionalContentGroupImpl::ObjectOf(group);
    AddArrayPdfObject(PdfNames::Order, &object);
    listInProperties(object);
    return &GetOrCreateTypifiedObject<COptionalContentGroupImpl>(&object);
}

void COptionalContentConfigurationDictionariesImpl::listInProperties(CPdfObject& group)
{
    CPdfObjRef* rootRef = Container().GetRootRef();
    CPdfDictionary* catalog = rootRef != nullptr ? LoadedDict(rootRef->GetObjectW(Document())) : nullptr;
    CPdfValue* value = catalog != nullptr ? catalog->GetValue(PdfNames::OCProperties) : nullptr;
    CPdfDictionary* properties = value != nullptr ? value->AsDict(Document()) : nullptr;
    if (properties == nullptr)
        return;
    auto& wrapper = GetTypifiedDict<COptionalContentPropertiesImpl>(properties, false);
    bool ours = wrapper.GetDictionary(PdfNames::D) == Dict();
    for (int i = 0; !ours && i < wrapper.GetArrayCount(OptionalContentNames::Configs); ++i)
        ours = wrapper.GetArrayDict(OptionalContentNames::Configs, i) == Dict();
    if (ours)
        wrapper.ListGroup(group);
}

const CKeyTable& COptionalContentPropertiesImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::OCGs, PdfVersion10, false},
        {&PdfNames::D, PdfVersion10, false},
        {&OptionalContentNames::Configs, PdfVersion15, false},
    };
    static const CKeyTable table{rows};
    return table;
}

IOptionalContentGroup* COptionalContentPropertiesImpl::AddOCGs()
{
    CPdfObject* object = AddArrayPdfObject(PdfNames::OCGs);
    return &GetOrCreateTypifiedObject<COptionalContentGroupImpl>(object);
}

void COptionalContentPropertiesImpl::ListGroup(CPdfObject& group)
{
    for (int i = 0; i < GetOCGsCount(); ++i)
        if (GetArrayPdfObject(PdfNames::OCGs, i) == &group)
            return;
    AddArrayPdfObject(PdfNames::OCGs, &group);
}

IOptionalContentConfigurationDictionaries* COptionalContentPropertiesImpl::GetD()
{
    return GetTypifiedDict<COptionalContentConfigurationDictionariesImpl>(PdfNames::D);
}

IOptionalContentConfigurationDictionaries* COptionalContentPropertiesImpl::GetOrCreateD()
{
    return &GetOrCreateTypifiedDict<COptionalContentConfigurationDictionariesImpl>(PdfNames::D);
}

} // namespace Pagewright
