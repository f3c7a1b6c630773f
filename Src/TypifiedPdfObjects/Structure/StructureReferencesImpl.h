#pragma once

// The implementation of marked-content and object references of structure elements.

#include "IStructureElementDict.h"
#include "StructureItemImpl.h"

namespace Pagewright
{

// A marked-content reference: a sequence of marked content by its id, on /Pg or in /Stm.
class CMarkedContentReferenceDictImpl : public TStructureItemImpl<IMarkedContentReferenceDict>
{
public:
    using TStructureItemImpl::TStructureItemImpl;

    void FillRequiredFields() override { SetName(PdfNames::Type, PdfNames::MCR); }
    TStructureTreeItemType GetTreeItemType() const override { return MarkedContentReferenceItem; }
    const CKeyTable& AllowedKeys() const override;
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::Type, PdfNames::MCR);
    }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"MarkedContentReference"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }

    int GetMCID() const override;
    void SetMCID(int id) override { SetInt(PdfNames::MCID, id); }
};

// An object reference: a whole object by /Obj, on /Pg.
class CObjectReferenceDictImpl : public TStructureItemImpl<IObjectReferenceDict>
{
public:
    using TStructureItemImpl::TStructureItemImpl;

    void FillRequiredFields() override { SetName(PdfNames::Type, PdfNames::OBJR); }
    TStructureTreeItemType GetTreeItemType() const override { return ObjectReferenceItem; }
    const CKeyTable& AllowedKeys() const override;
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::Type, PdfNames::OBJR);
    }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"ObjectReferenceDict"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }

    IPdfObject* GetObj() override;
    void SetObj(IPdfTypifiedObject& item) override;
    ILinkAnnotationObject* GetLinkObject() override;
    void SetLinkObject(ILinkAnnotationObject& link) override;
};

} // namespace Pagewright
