#pragma once

// Structure elements kept out of memory, as the document stores them until the writer writes them.

#include "IParentNumberTreeDictUnloadable.h"
#include "IStructureElementDictUnloadable.h"

#include "Orv/Array.h"

namespace Pagewright
{

// A structure element kept out of memory: type, numbering, page and children, archived with its whole
// subtree and re-created by its registered name.
class CStructureElementDictUnloadable : public IStructureElementDictUnloadable
{
public:
    CStructureElementDictUnloadable() = default;
    CStructureElementDictUnloadable(const CStructureElementDictUnloadable&) = delete;
    CStructureElementDictUnloadable& operator=(const CStructureElementDictUnloadable&) = delete;
    ~CStructureElementDictUnloadable() override;

    TStructureElementType GetType() const override { return m_type; }
    void SetType(TStructureElementType type) override { m_type = type; }
    long long GetUniqueId() const override { return m_uniqueId; }
    void SetUniqueId(long long id) override { m_uniqueId = id; }
    int GetId() const override { return m_id; }
    void SetId(int id) override { m_id = id; }
    int GetPage() const override { return m_page; }
    void SetPage(int page) override { m_page = page; }
    int GetChildrenCount() const override { return m_children.GetSize(); }
    IStructureElementDictUnloadable* GetChildAsStructureTreeItem(int index) override;
    int GetChildAsStructureID(int index) const override;
    void RemoveChild(int index) override { m_children.RemoveAt(index); }
    void RemoveAllChildren() override { m_children.RemoveAll(); }
    IStructureElementDictUnloadable* AddChildAsStructureTreeItem() override;
    void AddStructureAsStructureID(int id) override;

    // Version 0, type, unique id, id, page, the children's count, then each child as an object record.
    // Trees of any depth: the subtree is walked with a stack of its own.
    void Serialize(Orv::CArchive& archive) override;

private:
    void serializeValues(Orv::CArchive& archive);
    void storeSubtree(Orv::CArchive& archive) const;
    void loadSubtree(Orv::CArchive& archive);

    TStructureElementType m_type = steDiv;
    long long m_uniqueId = -1;
    int m_id = -1;
    int m_page = -1;
    Orv::CArray<Orv::CPtr<CStructureElementDictUnloadable>> m_children;
};

// The parent tree of an out-of-memory structure tree, in memory only, entries in the order of adding.
class CParentNumberTreeDictUnloadable : public IParentNumberTreeDictUnloadable
{
public:
    void AddValuesObject(int key) override;
    void AddObjectParent(int key, long long value) override;
    void AddValue(int index, long long value) override;
    int GetCount() const override { return m_items.GetSize(); }
    int GetKey(int index) const override { return item(index).Key; }
    bool IsObjectParent(int index) const override { return item(index).ObjectParent; }
    int GetValuesCount(int index) const override { return item(index).Values.GetSize(); }
    long long GetValue(int index, int position) const override;

private:
    struct CParentItem
    {
        int Key = 0;
        bool ObjectParent = false;
        Orv::CArray<long long> Values;
    };

    const CParentItem& item(int index) const;

    Orv::CArray<CParentItem> m_items;
};

} // namespace Pagewright
