/*
 * Implements the root of the structure tree in two forms. The typified form reads and adds
 * elements in /K and keeps the parent tree in /ParentTree. The out-of-memory form collects new
 * elements in a pending list until PackUnloadableItems hands them to the document's store, from
 * which LoadUnloadableItem reads them back. The store is reached through the document, so packing,
 * counting and loading need a root that belongs to one.
 */
#include "StructureTreeRootDictImpl.h"

#include "ParentNumberTreeDictImpl.h"
#include "PdfDocument.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "StructureElementDictImpl.h"
#include "StructureItems.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

CStructureTreeRootDictImpl::~CStructureTreeRootDictImpl() = default;

void CStructureTreeRootDictImpl::FillRequiredFields()
{
    SetName(PdfNames::Type, PdfNames::StructTreeRoot);
}

const CKeyTable& CStructureTreeRootDictImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, true},
        {&PdfNames::K, PdfVersion10, false},
        {&PdfNames::IDTree, PdfVersion10, false},
        {&PdfNames::ParentTree, PdfVersion10, false},
        {&PdfNames::ParentTreeNextKey, PdfVersion10, false},
        {&PdfNames::RoleMap, PdfVersion10, false},
        {&PdfNames::ClassMap, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

void CStructureTreeRootDictImpl::BuildTypifiedChildren()
{
    // The returned wrappers are ignored; the calls are made so that the children get built.
    for (int i = 0; i < GetStructureElementsCount(); ++i)
        GetStructureElementsItem(i);
    GetParentTree();
}

IStructureElementDict* CStructureTreeRootDictImpl::GetStructureElementsItem(int index)
{
    // The root's entries read as an element's children do; only elements are the root's.
    return dynamic_cast<IStructureElementDict*>(CStructureElementDictImpl::ChildOf(*this, index));
}

IStructureElementDict& CStructureTreeRootDictImpl::AddStructureElementsItem()
{
    // A root made over a dictionary has no object for /P: refused before /K changes.
    return CStructureElementDictImpl::AddElement(*this, BoundObject(), true);
}

// Null when there is no parent tree to wrap; GetOrCreateParentTree adds one instead.
IParentNumberTreeDict* CStructureTreeRootDictImpl::GetParentTree()
{
    return GetTypifiedDict<CParentNumberTreeDictImpl>(PdfNames::ParentTree);
}

IParentNumberTreeDict& CStructureTreeRootDictImpl::GetOrCreateParentTree()
{
    return GetOrCreateTypifiedDict<CParentNumberTreeDictImpl>(PdfNames::ParentTree);
}

int CStructureTreeRootDictImpl::GetParentTreeNextKey() const
{
    // An absent key reads as 0, the first number of a tree that has none yet.
    return static_cast<int>(GetIntDefault(PdfNames::ParentTreeNextKey, 0));
}

CFileObjectsCache<IStructureElementDictUnloadable>& CStructureTreeRootDictImpl::storage() const
{
    CPdfDocument* document = Document();
    if (document == nullptr)
        ORV_INTERNAL_ERROR();
    return document->GetUnloadableItemsStorage();
}

// The pending list owns the element. The returned pointer is for filling it in before packing,
// since PackUnloadableItems drops the list's reference.
IStructureElementDictUnloadable* CStructureTreeRootDictImpl::AddStructureElementsItemUnloadable()
{
    Orv::CPtr<IStructureElementDictUnloadable> element(new CStructureElementDictUnloadable);
    m_pending.Add(element);
    return element.Get();
}

int CStructureTreeRootDictImpl::GetStructureElementsItemUnloadableCount() const
{
    return storage().GetCount();
}

IStructureElementDictUnloadable*
CStructureTreeRootDictImpl::GetStructureElementsItemUnloadable(int index) const
{
    // The index counts pending elements in the order of adding, not stored ones, so no index is
    // valid once packing has emptied the list.
    if (index < 0 || index >= m_pending.GetSize())
        ORV_INTERNAL_ERROR();
    return m_pending[index].Get();
}

void CStructureTreeRootDictImpl::PackUnloadableItems()
{
    // The store is fetched before the loop, so a root without a document fails before any element
    // is handed over.
    CFileObjectsCache<IStructureElementDictUnloadable>& store = storage();
    // On a failure the elements stored so far stay stored and the pending list stays whole.
    for (int i = 0; i < m_pending.GetSize(); ++i)
        store.AddToCache(m_pending[i]);
    m_pending.RemoveAll();
}

Orv::CPtr<IStructureElementDictUnloadable> CStructureTreeRootDictImpl::LoadUnloadableItem(int index) const
{
    return storage().LoadItem(index);
}

IParentNumberTreeDictUnloadable& CStructureTreeRootDictImpl::GetOrCreateParentTreeUnloadable()
{
    if (!m_parentTree)
        m_parentTree = new CParentNumberTreeDictUnloadable;
    return *m_parentTree;
}

} // namespace Pagewright
