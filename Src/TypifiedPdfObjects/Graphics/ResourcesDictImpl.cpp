#include "ResourcesDictImpl.h"

#include "ColorSpacesDictImpl.h"
#include "ExtGStateImpl.h"
#include "FontsDictImpl.h"
#include "FormObjectImpl.h"
#include "PdfValueCreator.h"
#include "PdfValues.h"
#include "StreamEngine.h"

namespace Pagewright
{

const CStringToEnumItem CResourcesDictImpl::ProcSetTable[] = {
    {"PDF", ProcSetPDF},       {"Text", ProcSetText},     {"ImageB", ProcSetImageB},
    {"ImageC", ProcSetImageC}, {"ImageI", ProcSetImageI}, {nullptr, 0},
};

const CKeyTable& CResourcesDictImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::ExtGState, PdfVersion10, false}, {&PdfNames::ColorSpace, PdfVersion10, false},
        {&PdfNames::Pattern, PdfVersion10, false},   {&PdfNames::Shading, PdfVersion13, false},
        {&PdfNames::XObject, PdfVersion10, false},   {&PdfNames::Font, PdfVersion10, false},
        {&PdfNames::ProcSet, PdfVersion10, false},   {&PdfNames::Properties, PdfVersion12, false},
    };
    static const CKeyTable table{rows};
    return table;
}

TProcSetEntry CResourcesDictImpl::GetProcSetItem(int index) const
{
    return CPdfKeyReader::EnumOfName(GetArrayName(PdfNames::ProcSet, index), ProcSetTable,
                                     static_cast<TProcSetEntry>(-1));
}

void CResourcesDictImpl::AddProcSetItem(TProcSetEntry entry)
{
    AddArrayName(PdfNames::ProcSet, NameOfEnum(ProcSetTable, entry));
}

IResourcesDict* CResourcesDictImpl::GetXObjectResources(int position)
{
    auto* form = dynamic_cast<IFormObject*>(GetXObject(position));
    return form != nullptr ? form->GetResources() : nullptr;
}

void CResourcesDictImpl::GetPatternResources(Orv::CArray<IResourcesDict*>& resources)
{
    resources.RemoveAll();
    for (int position = GetDictFirstPosition(PdfNames::Pattern); position != -1;
         position = GetDictNextPosition(PdfNames::Pattern, position))
    {
        // A tiling pattern is a stream with resources of its own; a shading pattern is a dictionary.
        CPdfObject* object = GetDictPdfObject(PdfNames::Pattern, position);
        CStreamObjectImpl* pattern =
            object != nullptr ? GetTypifiedObject<CStreamObjectImpl>(object) : nullptr;
        if (pattern != nullptr && object->GetStream() != nullptr)
            if (IResourcesDict* own = pattern->GetTypifiedDict<CResourcesDictImpl>(PdfNames::Resources))
                resources.Add(own);
    }
}

IXObjectObject* CResourcesDictImpl::GetXObject(const Orv::CString& name)
{
    return XObjects::Of(*this, GetDictPdfObject(PdfNames::XObject, name));
}

IXObjectObject* CResourcesDictImpl::GetXObject(int position)
{
    if (GetDictionary(PdfNames::XObject) == nullptr)
        ORV_INTERNAL_ERROR();
    return XObjects::Of(*this, GetDictPdfObject(PdfNames::XObject, position));
}

IXObjectObject* CResourcesDictImpl::GetOrCreateXObject(const Orv::CString& name, TXObjectType type)
{
    IXObjectObject* found = GetXObject(name);
    if (found != nullptr && found->GetType() == type)
        return found;
    xobjects().DeleteValue(name);
    if (int(type) < 0 || int(type) > 2)
        return nullptr;
    CPdfObject& object = NewObject();
    xobjects().SetValue(name, NewRef(object));
    return XObjects::Create(*this, object, type);
}

void CResourcesDictImpl::SetXObject(const Orv::CString& name, IXObjectObject* xobject)
{
    CPdfDictionary& dict = xobjects();
    dict.DeleteValue(name);
    if (xobject != nullptr)
        dict.SetValue(name, NewRef(TypifiedDetail::ObjectOf(*xobject)));
}

CPdfDictionary& CResourcesDictImpl::xobjects()
{
    if (CPdfDictionary* found = GetDictionary(PdfNames::XObject))
        return *found;
    CPdfDictionary* dict = GetValueCreator()->CreateDictionary();
    WritableDict().SetValue(PdfNames::XObject, dict);
    return *dict;
}

void CResourcesDictImpl::BuildTypifiedChildren()
{
    for (int position = GetXObjectFirstPosition(); position != -1;
         position = GetXObjectNextPosition(position))
        GetXObject(position);
    GetFonts();
}

IFontsDict* CResourcesDictImpl::GetFonts()
{
    return GetTypifiedDictOrObject<CFontsDictImpl>(PdfNames::Font);
}

IFontsDict* CResourcesDictImpl::GetOrCreateFonts(bool asObject)
{
    return &GetOrCreateTypifiedDictOrObject<CFontsDictImpl>(PdfNames::Font, asObject);
}

IFontsDict* CResourcesDictImpl::SetFonts(IFontsDict* fonts)
{
    auto* wrapper = dynamic_cast<CFontsDictImpl*>(fonts);
    if (wrapper == nullptr || wrapper->Dict() == nullptr)
        ORV_INTERNAL_ERROR();
    SetDictionary(PdfNames::Font, wrapper->Dict());
    return GetFonts();
}

IColorSpacesDict* CResourcesDictImpl::GetColorSpaces()
{
    return GetTypifiedDict<CColorSpacesDictImpl>(PdfNames::ColorSpace);
}

IColorSpacesDict* CResourcesDictImpl::GetOrCreateColorSpaces()
{
    return &GetOrCreateTypifiedDict<CColorSpacesDictImpl>(PdfNames::ColorSpace);
}

IPdfTypifiedDictDict<IExtGState>* CResourcesDictImpl::GetExtGState()
{
    return GetTypifiedDict<CExtGStates>(PdfNames::ExtGState);
}

IPdfTypifiedDictDict<IExtGState>* CResourcesDictImpl::GetOrCreateExtGState()
{
    return &GetOrCreateTypifiedDict<CExtGStates>(PdfNames::ExtGState);
}

IPropertiesDict* CResourcesDictImpl::GetProperties()
{
    return GetTypifiedDict<CPropertiesDictImpl>(PdfNames::Properties);
}

IPropertiesDict* CResourcesDictImpl::GetOrCreateProperties()
{
    return &GetOrCreateTypifiedDict<CPropertiesDictImpl>(PdfNames::Properties);
}

void CResourcesDictImpl::MergeWith(const IResourcesDict* other)
{
    if (other == nullptr)
        return;
    const auto* source = dynamic_cast<const CResourcesDictImpl*>(other);
    if (source == nullptr || source->Dict() == nullptr)
        ORV_INTERNAL_ERROR();
    const CPdfDictionary& from = *source->Dict();
    CPdfDictionary& into = WritableDict();
    if (&from == &into)
        return;
    for (int position = from.GetFirstPosition(); position != -1; position = from.GetNextPosition(position))
        into.SetValue(from.GetKey(position), GetValueCreator()->Clone(from.GetValue(position)));
}

} // namespace Pagewright
