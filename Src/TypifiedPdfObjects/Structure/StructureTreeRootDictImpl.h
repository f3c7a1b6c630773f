/*
 * Declares the wrapper of the structure tree root, which serves a tree held in the PDF dictionary
 * and one held out of memory. The members for /K and /ParentTree work on the dictionary, while the
 * unloadable ones work on this wrapper's fields and the document's store. Out-of-memory elements
 * are added, filled in, packed and then loaded by index.
 */
#pragma once

// The implementation of the structure tree root.

#include "IStructureTreeRootDict.h"
#include "StructureItemImpl.h"

#include "Orv/Array.h"

namespace Pagewright
{

// The structure tree root. Its pending out-of-memory elements, parent tree and total count live in this
// wrapper; packed elements live in the document's unloadable-items store.
class CStructureTreeRootDictImpl : public TStructureItemImpl<IStructureTreeRootDict>
{
public:
    using TStructureItemImpl::TStructureItemImpl;
    ~CStructureTreeRootDictImpl() override;

    void FillRequiredFields() override;
    TStructureTreeItemType GetTreeItemType() const override { return StructureTreeRootItem; }
    const CKeyTable& AllowedKeys() const override;
    // Unlike other kinds, a root must say what it is.
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::Type, PdfNames::StructTreeRoot);
    }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"StructureTreeRoot"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }
    void BuildTypifiedChildren() override;

    // Counts /K entries of whatever kind, so GetStructureElementsItem can answer null for an index
    // below this count.
    int GetStructureElementsCount() const override { return GetArrayCount(PdfNames::K); }
    IStructureElementDict* GetStructureElementsItem(int index) override;
    void RemoveStructureElementsItem(int index) override { RemoveArrayObject(PdfNames::K, index); }
    void RemoveAllStructureElementsItems() override { RemoveAllArrayObjects(PdfNames::K); }
    IStructureElementDict& AddStructureElementsItem() override;
    IParentNumberTreeDict* GetParentTree() override;
    IParentNumberTreeDict& GetOrCreateParentTree() override;
    int GetParentTreeNextKey() const override;

    IStructureElementDictUnloadable* AddStructureElementsItemUnloadable() override;
    int GetStructureElementsItemUnloadableCount() const override;
    IStructureElementDictUnloadable* GetStructureElementsItemUnloadable(int index) const override;
    void PackUnloadableItems() override;
    Orv::CPtr<IStructureElementDictUnloadable> LoadUnloadableItem(int index) const override;
    // Null until GetOrCreateParentTreeUnloadable has been called; reading does not create the
    // tree.
    IParentNumberTreeDictUnloadable* GetParentTreeUnloadable() override { return m_parentTree.Get(); }
    IParentNumberTreeDictUnloadable& GetOrCreateParentTreeUnloadable() override;
    // The total is whatever the caller last set. Adding, removing or packing elements does not
    // change it.
    void SetStructureElementsTotalCount(int count) override { m_totalCount = count; }
    int GetStructureElementsTotalCount() const override { return m_totalCount; }

private:
    // Raises an internal error when the wrapper has no document.
    CFileObjectsCache<IStructureElementDictUnloadable>& storage() const;

    // Owns the elements added since the last successful packing, in the order of adding.
    Orv::CArray<Orv::CPtr<IStructureElementDictUnloadable>> m_pending;
    Orv::CPtr<IParentNumberTreeDictUnloadable> m_parentTree;
    int m_totalCount = 0;
};

} // namespace Pagewright
