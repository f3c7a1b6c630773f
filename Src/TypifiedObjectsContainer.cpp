/*
 * Files each typed wrapper under the unique id of the dictionary it binds and finds it again by
 * that id, which several wrappers may share. Deleting moves wrappers from the map to a second list
 * instead of releasing them.
 */
#include "TypifiedObjectsContainer.h"

#include "PdfValues.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

CTypifiedObjectsContainer::CTypifiedObjectsContainer(CPdfDocument* document) : m_document(document)
{
    if (document == nullptr)
        ORV_INTERNAL_ERROR();
}

CTypifiedObjectsContainer::~CTypifiedObjectsContainer() = default;

void CTypifiedObjectsContainer::AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem> item, long long id)
{
    if (!item)
        ORV_INTERNAL_ERROR();
    m_items.Add(id, std::move(item));
}

IPdfTypifiedItem* CTypifiedObjectsContainer::GetTypifiedItem(const CPdfDictionary* dict) const
{
    IPdfTypifiedItem* found = nullptr;
    forEachItem(dict,
                [&found](IPdfTypifiedItem* item)
                {
                    // The walk has no early exit, so the first match is kept and later ones are
                    // passed over.
                    if (found == nullptr)
                        found = item;
                });
    return found;
}

void CTypifiedObjectsContainer::DeleteItem(const CPdfDictionary* dict)
{
    if (dict == nullptr)
        return;
    // This must come before the keys are removed: the reference taken here keeps each wrapper
    // alive when the map gives up its own.
    forEachItem(dict, [this](IPdfTypifiedItem* item) { m_dropped.Add(Orv::CPtr<IPdfTypifiedItem>(item)); });
    m_items.RemoveAllKeys(dict->GetUniqueId());
}

} // namespace Pagewright
