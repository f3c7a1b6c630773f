#pragma once

// The implementation of resource dictionaries. Made for pages, form XObjects and the interactive form's
// default resources.

#include "IResourcesDict.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"

namespace Pagewright
{

// The wrapper of a resource dictionary, found through GetTypifiedDict<CResourcesDictImpl>.
class CResourcesDictImpl : public TPdfTypifiedDictImpl<IResourcesDict>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    // The names of /ProcSet by TProcSetEntry.
    static const CStringToEnumItem ProcSetTable[];

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Resources"; }

    int GetXObjectsCount() const override { return GetDictItemsCount(PdfNames::XObject); }
    int GetXObjectFirstPosition() const override { return GetDictFirstPosition(PdfNames::XObject); }
    int GetXObjectNextPosition(int position) const override
    {
        return GetDictNextPosition(PdfNames::XObject, position);
    }
    Orv::CString GetXObjectKey(int position) const override
    {
        return GetDictKey(PdfNames::XObject, position);
    }

    IResourcesDict* GetXObjectResources(int position) override;
    void GetPatternResources(Orv::CArray<IResourcesDict*>& resources) override;
    IXObjectObject* GetXObject(const Orv::CString& name) override;
    IXObjectObject* GetXObject(int position) override;
    IXObjectObject* GetOrCreateXObject(const Orv::CString& name, TXObjectType type) override;
    void SetXObject(const Orv::CString& name, IXObjectObject* xobject) override;

    int GetProcSetCount() const override { return GetArrayCount(PdfNames::ProcSet); }
    TProcSetEntry GetProcSetItem(int index) const override;
    void RemoveProcSetItem(int index) override { RemoveArrayItem(PdfNames::ProcSet, index); }
    void RemoveAllProcSetItems() override { RemoveAllArrayItems(PdfNames::ProcSet); }
    void AddProcSetItem(TProcSetEntry entry) override;

    IFontsDict* GetFonts() override;
    IFontsDict* GetOrCreateFonts(bool asObject) override;
    IFontsDict* SetFonts(IFontsDict* fonts) override;
    IColorSpacesDict* GetColorSpaces() override;
    IColorSpacesDict* GetOrCreateColorSpaces() override;
    IPdfTypifiedDictDict<IExtGState>* GetExtGState() override;
    IPdfTypifiedDictDict<IExtGState>* GetOrCreateExtGState() override;
    IPropertiesDict* GetProperties() override;
    IPropertiesDict* GetOrCreateProperties() override;

    void MergeWith(const IResourcesDict* other) override;
    void BuildTypifiedChildren() override;

private:
    // The /XObject dictionary, a new empty one when there is none.
    CPdfDictionary& xobjects();
};

} // namespace Pagewright
