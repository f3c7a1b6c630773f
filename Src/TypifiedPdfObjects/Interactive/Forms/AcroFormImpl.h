#pragma once

// The implementation of the interactive form dictionary. Made by the interactive factory for the catalog.

#include "IAcroForm.h"
#include "PdfNames.h"
#include "PdfTypifiedObject.h"

namespace Pagewright
{

// The interactive form dictionary: an object, or a dictionary given directly in the catalog (which
// other readers take as the form too); a direct one has no object.
class CAcroFormImpl : public TPdfTypifiedObjectImpl<CAcroFormImpl, IAcroForm>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;
    CAcroFormImpl(CPdfDictionary* dict, CTypifiedObjectsContainer& container)
        : TPdfTypifiedObjectImpl(dict, container)
    {
    }

    int GetFieldsCount() const override { return GetArrayCount(PdfNames::Fields); }
    IFields* GetFields(int index) override;
    IFields* GetFields(int index) const override
    {
        return const_cast<CAcroFormImpl*>(this)->GetFields(index);
    }
    void RemoveFieldsAt(int index) override;
    IFields& AddFields() override;
    IFields& AddWidgetFields(IWidgetAnnotation& widget) override;
    void RemoveFields() override { DeleteValue(PdfNames::Fields); }
    bool GetNeedAppearances() const override;
    void SetNeedAppearances(bool need) override { SetBool(PdfNames::NeedAppearances, need); }
    void RemoveNeedAppearances() override { DeleteValue(PdfNames::NeedAppearances); }
    int GetSigFlags() const override;
    void SetSigFlags(int flags) override { SetInt(PdfNames::SigFlags, flags); }
    void RemoveSigFlags() override { DeleteValue(PdfNames::SigFlags); }
    Orv::CString GetDA() const override;
    void SetDA(const Orv::CString& appearance) override { SetString(PdfNames::DA, appearance); }
    IResourcesDict* GetDR() override;
    IResourcesDict& GetOrCreateDR() override;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"AcroForm"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion12; }
};

} // namespace Pagewright
