#pragma once

// The implementation of a node of the page tree. Used by the document's page list and the writer.

#include "PagesTreeItemImpl.h"

namespace Pagewright
{

// A node of the page tree.
class CPagesObjectImpl : public TPagesTreeItemImpl<CPagesObjectImpl, IPagesObject>
{
public:
    using TPagesTreeItemImpl::TPagesTreeItemImpl;

    const CKeyTable& AllowedKeys() const override;
    void FillRequiredFields() override { SetName(PdfNames::Type, PdfNames::Pages); }
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::Type, PdfNames::Pages);
    }
    void BuildTypifiedChildren() override;

    TPagesTreeItemType GetType() const override { return PagesTreeNode; }
    int GetKidsCount() const override { return GetArrayCount(PdfNames::Kids); }
    IPagesTreeItem* GetKidsItem(int index) override;
    int GetKidsItemIndex(IPagesTreeItem* item) const override;
    void RemoveKidsItem(int index) override;
    void DeleteKidsItem(int index) override;
    void InsertItem(IPagesTreeItem* item, int index) override;
    void RemoveAllKidsItems() override;
    void SwapKidsItems(int first, int second) override;
    void RenumberKids(const Orv::CArray<int>& order) override;
    IPagesTreeItem* AddKidsItem(TPagesTreeItemType type) override;
    IPagesTreeItem* AddKidsItem(IPagesTreeItem* item) override;
    int GetCount() const override;

    // Sets /Count and moves every ancestor's /Count by the same difference.
    void SetCount(int count);
    // The kid's wrapper for an object of /Kids (see CPagesTreeItemImpl::IsNode); null for an object
    // that has no dictionary.
    static IPagesTreeItem* KidOf(CPdfTypifiedItem& owner, CPdfObject* object);

private:
    template <class T>
    IPagesTreeItem* adopt(T& kid);
    // The number of pages an item stands for in the counts.
    static int pagesOf(IPagesTreeItem& item);
};

template <class Derived, class Interface>
IPagesObject* TPagesTreeItemImpl<Derived, Interface>::GetParent()
{
    return CPagesTreeItemImpl::Parent(*this);
}

} // namespace Pagewright
