#include "StructureTreeRootDictImpl.h"

#include "PdfDocument.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "StructureItems.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

namespace
{

// The body of the root's object; an object without a dictionary is the caller's fault.
CPdfDictionary* dictionaryOf(CPdfObject* object)
{
    CPdfValue* body = object != nullptr ? object->GetObjectBody() : nullptr;
    if (body == nullptr || body->GetValueType() != pdfDict)
        ORV_INTERNAL_ERROR();
    return body->AsDict();
}

} // namespace

CStructureTreeRootDictImpl::CStructureTreeRootDictImpl(Orv::CPtr<CPdfObject> object,
                                                       CTypifiedObjectsContainer& container)
    : TPdfTypifiedDictImpl(dictionaryOf(object.Get()), container), m_object(std::move(object))
{
}

CStructureTreeRootDictImpl::CStructureTreeRootDictImpl(CPdfDictionary* dict,
                                                       CTypifiedObjectsContainer& container)
    : TPdfTypifiedDictImpl(dict, container)
{
}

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

CFileObjectsCache<IStructureElementDictUnloadable>& CStructureTreeRootDictImpl::storage() const
{
    CPdfDocument* document = Document();
    if (document == nullptr)
        ORV_INTERNAL_ERROR();
    return document->GetUnloadableItemsStorage();
}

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
    if (index < 0 || index >= m_pending.GetSize())
        ORV_INTERNAL_ERROR();
    return m_pending[index].Get();
}

void CStructureTreeRootDictImpl::PackUnloadableItems()
{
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
