#pragma once

#include "IStructureTreeRootDict.h"
#include "PdfTypifiedDict.h"

#include "Orv/Array.h"

namespace Pagewright
{

class CPdfObject;

// The structure tree root. Its pending out-of-memory elements, parent tree and total count live in this
// wrapper; packed elements live in the document's unloadable-items store.
class CStructureTreeRootDictImpl : public TPdfTypifiedDictImpl<IStructureTreeRootDict>
{
public:
    CStructureTreeRootDictImpl(Orv::CPtr<CPdfObject> object, CTypifiedObjectsContainer& container);
    CStructureTreeRootDictImpl(CPdfDictionary* dict, CTypifiedObjectsContainer& container);
    ~CStructureTreeRootDictImpl() override;

    void FillRequiredFields() override;
    TStructureTreeItemType GetTreeItemType() const override { return StructureTreeRootItem; }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"StructureTreeRoot"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }

    IStructureElementDictUnloadable* AddStructureElementsItemUnloadable() override;
    int GetStructureElementsItemUnloadableCount() const override;
    IStructureElementDictUnloadable* GetStructureElementsItemUnloadable(int index) const override;
    void PackUnloadableItems() override;
    Orv::CPtr<IStructureElementDictUnloadable> LoadUnloadableItem(int index) const override;
    IParentNumberTreeDictUnloadable* GetParentTreeUnloadable() override { return m_parentTree.Get(); }
    IParentNumberTreeDictUnloadable& GetOrCreateParentTreeUnloadable() override;
    void SetStructureElementsTotalCount(int count) override { m_totalCount = count; }
    int GetStructureElementsTotalCount() const override { return m_totalCount; }

private:
    CFileObjectsCache<IStructureElementDictUnloadable>& storage() const;

    Orv::CPtr<CPdfObject> m_object;
    Orv::CArray<Orv::CPtr<IStructureElementDictUnloadable>> m_pending;
    Orv::CPtr<IParentNumberTreeDictUnloadable> m_parentTree;
    int m_totalCount = 0;
};

} // namespace Pagewright
