/*
 * Keeps structure elements and their parent tree outside the PDF's own objects, and archives an
 * element together with its whole subtree. Serialize handles an element's own values first, then
 * the outermost call walks the descendants with an explicit stack, so nesting depth does not
 * consume the call stack. A thread-local flag tells the descendants' Serialize calls to stop after
 * their own values. Storing and loading must visit elements and counts in the same order. The
 * parent tree is a plain list addressed by position, with no archiving here.
 */
#include "StructureItems.h"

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
    // A child slot can be null after loading an archive that held a null record. A child that was
    // never given an id answers -1.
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
    m_children[m_children.GetSize() - 1]->m_id = id;
}

namespace
{

// Set while an element's record stores or loads its subtree: the records of the descendants then carry
// their own values only, and the walk adds each one's count and children.
thread_local bool walkingSubtree = false;

// Sets the flag for one walk and clears it on every exit, including an exception, so a failed load
// does not leave later archives on this thread without their children. Walks never nest, because
// Serialize returns early while the flag is set; plain false is therefore the right value to
// restore.
class CSubtreeWalk
{
public:
    CSubtreeWalk() { walkingSubtree = true; }
    ~CSubtreeWalk() { walkingSubtree = false; }
    CSubtreeWalk(const CSubtreeWalk&) = delete;
    CSubtreeWalk& operator=(const CSubtreeWalk&) = delete;
};

int readCount(Orv::CArchive& archive)
{
    unsigned stored = 0;
    archive >> stored;
    // A stored count above the int range turns negative here and is refused: 3000000000 becomes
    // -1294967296. Zero is valid and means a leaf.
    const int count = static_cast<int>(stored);
    if (count < 0)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
    return count;
}

} // namespace

CStructureElementDictUnloadable::~CStructureElementDictUnloadable()
{
    // Released one element at a time: a deep tree's nested releases would overflow the stack. A child
    // someone else still holds keeps its children.
    Orv::CArray<Orv::CPtr<CStructureElementDictUnloadable>> pending;
    pending.Append(m_children);
    m_children.RemoveAll();
    while (pending.GetSize() > 0)
    {
        Orv::CPtr<CStructureElementDictUnloadable> child = pending[pending.GetSize() - 1];
        // The entry must leave the list before the reference count is tested: only then does a
        // count of 1 mean that the local pointer is the last holder. The child's own destructor
        // then finds no children left to release.
        pending.RemoveAt(pending.GetSize() - 1);
        if (child && child->GetRefCount() == 1)
        {
            pending.Append(child->m_children);
            child->m_children.RemoveAll();
        }
    }
}

void CStructureElementDictUnloadable::serializeValues(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
    if (archive.IsStoring())
    {
        archive.WriteSmallValue(m_type);
        archive << m_uniqueId << m_id << m_page;
        return;
    }
    const int type = archive.ReadSmallValue();
    if (type < 0 || type >= StructureElementTypeCount)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
    m_type = static_cast<TStructureElementType>(type);
    archive >> m_uniqueId >> m_id >> m_page;
}

void CStructureElementDictUnloadable::Serialize(Orv::CArchive& archive)
{
    serializeValues(archive);
    // A descendant reached through WriteObject or ReadObject ends here; the walk that called it
    // handles its count and children.
    if (walkingSubtree)
        return;
    const CSubtreeWalk walk;
    if (archive.IsStoring())
        storeSubtree(archive);
    else
        loadSubtree(archive);
}

// Writes depth first. For a root with children A and B, where A has one child C, the order is:
// root values, 2, A, 1, C, 0, B, 0.
void CStructureElementDictUnloadable::storeSubtree(Orv::CArchive& archive) const
{
    struct CLevel
    {
        const CStructureElementDictUnloadable* element;
        int next;
    };
    Orv::CArray<CLevel> levels;
    archive << static_cast<unsigned>(m_children.GetSize());
    levels.Add(CLevel{this, 0});
    while (levels.GetSize() > 0)
    {
        CLevel& level = levels[levels.GetSize() - 1];
        if (level.next == level.element->m_children.GetSize())
        {
            levels.RemoveAt(levels.GetSize() - 1);
            continue;
        }
        // The position advances before the child's level is added, since adding may move the array
        // and leave the level reference dangling.
        const CStructureElementDictUnloadable* child = level.element->m_children[level.next++].Get();
        archive.WriteObject(child);
        // A null child has a record but no count, and loadSubtree relies on that.
        if (child == nullptr)
            continue;
        archive << static_cast<unsigned>(child->m_children.GetSize());
        levels.Add(CLevel{child, 0});
    }
}

void CStructureElementDictUnloadable::loadSubtree(Orv::CArchive& archive)
{
    struct CLevel
    {
        CStructureElementDictUnloadable* element;
        int left;
    };
    Orv::CArray<CLevel> levels;
    m_children.RemoveAll();
    levels.Add(CLevel{this, readCount(archive)});
    while (levels.GetSize() > 0)
    {
        CLevel& level = levels[levels.GetSize() - 1];
        if (level.left == 0)
        {
            levels.RemoveAt(levels.GetSize() - 1);
            continue;
        }
        --level.left;
        CStructureElementDictUnloadable* parent = level.element;
        // Grown one read child at a time: a damaged count cannot force a huge allocation.
        Orv::CPtr<Orv::IObject> object = archive.ReadObject();
        Orv::CPtr<CStructureElementDictUnloadable> child =
            Orv::DynamicPtrCast<CStructureElementDictUnloadable>(object);
        if (object && !child)
            Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
        // The parent takes ownership before the child's level is pushed, because the levels hold
        // raw pointers only.
        parent->m_children.Add(child);
        if (child)
            levels.Add(CLevel{child.Get(), readCount(archive)});
    }
}

// ---- parent tree

const CParentNumberTreeDictUnloadable::CParentItem& CParentNumberTreeDictUnloadable::item(int index) const
{
    if (index < 0 || index >= m_items.GetSize())
        ORV_INTERNAL_ERROR();
    return m_items[index];
}

// Keys are not checked for duplicates; a repeated key makes a second entry. The new entry's index
// is GetCount() - 1.
void CParentNumberTreeDictUnloadable::AddValuesObject(int key)
{
    CParentItem entry;
    entry.Key = key;
    m_items.Add(entry);
}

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
