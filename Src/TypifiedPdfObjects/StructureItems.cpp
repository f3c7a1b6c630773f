/*
 * Keeps structure elements and their parent tree outside the PDF's own objects. Serialize writes
 * an element's values, its child count and then each child as an object record, and loading must
 * read them in exactly that order. The parent tree is an append-only list whose entries are
 * addressed by position rather than by key.
 */
#include "TypifiedPdfObjects/StructureItems.h"

#include "ClassRegistration.h"
#include "PdfValueArchive.h"

#include "Orv/Archive.h"
#include "Orv/Exceptions.h"

namespace Pagewright
{

PAGEWRIGHT_REGISTER_CLASS(CStructureElementDictUnloadable, L"Pagewright.CStructureElementDictUnloadable");

IStructureElementDictUnloadable* CStructureElementDictUnloadable::GetChildAsStructureTreeItem(int index)
{
    return m_children[index].Get();
}

int CStructureElementDictUnloadable::GetChildAsStructureID(int index) const
{
    const Orv::CPtr<CStructureElementDictUnloadable>& child = m_children[index];
    if (!child)
        ORV_INTERNAL_ERROR();
    return child->m_id;
}

IStructureElementDictUnloadable* CStructureElementDictUnloadable::AddChildAsStructureTreeItem()
{
    Orv::CPtr<CStructureElementDictUnloadable> child(new CStructureElementDictUnloadable);
    m_children.Add(child);
    return child.Get();
}

void CStructureElementDictUnloadable::AddStructureAsStructureID(int id)
{
    AddChildAsStructureTreeItem();
    // Adding always appends, so the last slot is the child just made. Its other values keep their
    // defaults.
    m_children[m_children.GetSize() - 1]->m_id = id;
}

void CStructureElementDictUnloadable::Serialize(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
    if (archive.IsStoring())
    {
        archive.WriteSmallValue(m_type);
        archive << m_uniqueId << m_id << m_page << static_cast<unsigned>(m_children.GetSize());
        // A null child is written as a null record, so the number of records still matches the
        // count.
        for (int i = 0; i < m_children.GetSize(); ++i)
            archive.WriteObject(m_children[i].Get());
        return;
    }
    const int type = archive.ReadSmallValue();
    // Checked before the cast, so that m_type never holds a value outside the enumeration.
    if (type < 0 || type >= StructureElementTypeCount)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
    m_type = static_cast<TStructureElementType>(type);
    archive >> m_uniqueId >> m_id >> m_page;
    // Loading replaces existing children instead of adding to them.
    m_children.RemoveAll();
    unsigned stored = 0;
    archive >> stored;
    const int count = static_cast<int>(stored);
    if (count < 0)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
    // Grown one read child at a time: a damaged count cannot force a huge allocation.
    for (int i = 0; i < count; ++i)
    {
        Orv::CPtr<Orv::IObject> object = archive.ReadObject();
        Orv::CPtr<CStructureElementDictUnloadable> child =
            Orv::DynamicPtrCast<CStructureElementDictUnloadable>(object);
        // A null record is kept as a null child; an object of another class means a damaged
        // archive.
        if (object && !child)
            Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
        m_children.Add(child);
    }
}

// ---- parent tree

const CParentNumberTreeDictUnloadable::CParentItem& CParentNumberTreeDictUnloadable::item(int index) const
{
    // Shared bounds check for the accessors that take an entry index.
    if (index < 0 || index >= m_items.GetSize())
        ORV_INTERNAL_ERROR();
    return m_items[index];
}

void CParentNumberTreeDictUnloadable::AddValuesObject(int key)
{
    CParentItem entry;
    entry.Key = key;
    m_items.Add(entry);
}

// The entry is complete at once: its single value is the element, and AddValue refuses to extend
// it.
void CParentNumberTreeDictUnloadable::AddObjectParent(int key, long long value)
{
    CParentItem entry;
    entry.Key = key;
    entry.ObjectParent = true;
    entry.Values.Add(value);
    m_items.Add(entry);
}

void CParentNumberTreeDictUnloadable::AddValue(int index, long long value)
{
    // An object's entry names one element only.
    if (item(index).ObjectParent)
        ORV_INTERNAL_ERROR();
    // After AddValuesObject(7), AddValue(0, 40) and AddValue(0, 41), entry 0 has key 7 and
    // GetValue(0, 1) answers 41. The first argument is the entry's index, not its key.
    m_items[index].Values.Add(value);
}

long long CParentNumberTreeDictUnloadable::GetValue(int index, int position) const
{
    const CParentItem& entry = item(index);
    if (position < 0 || position >= entry.Values.GetSize())
        ORV_INTERNAL_ERROR();
    return entry.Values[position];
}

} // namespace Pagewright
