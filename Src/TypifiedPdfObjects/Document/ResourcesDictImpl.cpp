#include "ResourcesDictImpl.h"

#include "PdfValueCreator.h"
#include "PdfValues.h"
#include "FontsDictImpl.h"
#include "ColorSpacesDictImpl.h"
#include "ExtGStateImpl.h"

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
    CPdfObject* object = GetDictPdfObject(PdfNames::XObject, position);
    CPdfDictionary* form = LoadedDict(object);
    if (form == nullptr || GetDictName(form, PdfNames::Subtype) != PdfNames::Form)
        return nullptr;
    CPdfValue* resources = form->GetValue(PdfNames::Resources);
    CPdfDictionary* dict = resources != nullptr ? resources->AsDict(Document()) : nullptr;
    return dict != nullptr ? &GetTypifiedDict<CResourcesDictImpl>(dict, false) : nullptr;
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
