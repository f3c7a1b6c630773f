#pragma once

// The implementation of structure elements.

#include "IStructureElementDict.h"
#include "StructureItemImpl.h"

namespace Pagewright
{

// A structure element. Made over its object by the object paths (and then able to take children), or
// over a direct dictionary.
class CStructureElementDictImpl : public TStructureItemImpl<IStructureElementDict>
{
public:
    using TStructureItemImpl::TStructureItemImpl;

    void FillRequiredFields() override { SetName(PdfNames::Type, PdfNames::StructElem); }
    TStructureTreeItemType GetTreeItemType() const override { return StructureElementItem; }
    const CKeyTable& AllowedKeys() const override;
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::Type, PdfNames::StructElem, false);
    }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"StructureElement"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }
    void BuildTypifiedChildren() override;

    TStructureElementType GetType() const override;
    void SetType(TStructureElementType type) override;
    IStructureTreeItem* GetParent() override;
    IPageObject* GetPage() override;
    void SetPage(IPageObject* page) override;
    Orv::CUnicodeString GetLang() const override;
    void SetLang(const Orv::CUnicodeString& language) override { SetTextString(PdfNames::Lang, language); }

    int GetChildrenCount() const override { return GetArrayCount(PdfNames::K); }
    IStructureTreeItem* GetChildAsStructureTreeItem(int index) override { return ChildOf(*this, index); }
    int GetChildAsStructureID(int index) const override;
    void RemoveChild(int index) override { RemoveArrayObject(PdfNames::K, index); }
    void RemoveAllChildren() override { RemoveAllArrayObjects(PdfNames::K); }
    IStructureTreeItem& AddChildAsStructureTreeItem(TStructureTreeItemType kind, bool indirect) override;
    void AddStructureAsStructureID(int id) override;

    int GetAttribsCount() const override;
    IStructureAttributesDict* GetAttribs(int index, int* revision) override;
    void RemoveAttribsItem(int index) override { RemoveArrayObject(PdfNames::A, index); }
    void RemoveAllAttribsItems() override { RemoveAllArrayObjects(PdfNames::A); }
    IStructureAttributesDict& AddAttribs(TStandardAttributeOwnerType owner, const int* revision) override;

    // The wrapper of the owner's /K entry by the /Type of its dictionary: MCR and OBJR the references,
    // any other an element; null for an entry that is no dictionary. The root reads its entries so too.
    static IStructureTreeItem* ChildOf(CPdfTypifiedItem& owner, int index);
    // Adds a new element to the owner's /K whose /P is the owner's object.
    static CStructureElementDictImpl& AddElement(CPdfTypifiedItem& owner, CPdfObject& ownerObject,
                                                 bool indirect);

private:
    // The /A position of attribute dictionary i (integers skipped), or -1.
    int attributePosition(int index) const;
};

} // namespace Pagewright
