#include "PageTreeWalk.h"

#include "DamagePlace.h"
#include "InvalidFileReport.h"
#include "PagesTreeItemImpl.h"
#include "PdfDocument.h"
#include "PdfErrors.h"
#include "PdfKeyItems.h"
#include "PdfObject.h"
#include "PdfTypifiedItem.h"

#include <algorithm>

namespace Pagewright
{

CPageTreeWalk::CPageTreeWalk(CPdfDocument& document, bool repair) : m_document(document), m_repair(repair)
{
}

bool CPageTreeWalk::Walk(CPdfObject& root, const TVisit& visit)
{
    const size_t maxCopies = std::max<size_t>(1000, size_t(m_document.GetMaxObjectNumber()));
    m_pending = {{&root, nullptr, nullptr, nullptr, -1, 0, true}};
    while (!m_pending.empty())
    {
        CPending pending = m_pending.back();
        m_pending.pop_back();
        if (!pending.found)
            find(CPdfKeyItems(pending.parentDict, PdfNames::Kids, m_document), pending);
        CItem item{pending.object,
                   pending.object != nullptr ? CPdfTypifiedItem::LoadedDict(pending.object) : pending.direct,
                   false,
                   pending.parent,
                   pending.parentDict,
                   pending.index,
                   pending.depth};
        if (item.dict == nullptr)
        {
            // A kid that leads to no dictionary is no page to show or save: a null in /Kids is an error
            // to other readers.
            if (m_repair && item.parent != nullptr)
                m_dropped.push_back({item.parent, item.index, &MSG_PAGEWRIGHT_GENERAL_ERROR});
            continue;
        }
        if (!m_seen.insert(item.dict).second)
        {
            if (!m_repair || item.parentDict == nullptr)
                continue;
            // A node among its own ancestors is a cycle; an item listed in two places is shown twice.
            const bool cycle = isAncestor(*item.dict, item.parentDict);
            if (cycle || m_copies++ >= maxCopies)
            {
                m_dropped.push_back({item.parent, item.index,
                                     cycle ? &MSG_PAGEWRIGHT_PAGES_LOOP : &MSG_PAGEWRIGHT_GENERAL_ERROR});
                continue;
            }
            item.object = listedAgain(*item.object, *item.parent, item.index);
            item.dict = item.object->GetObjectBody()->AsDict();
            m_seen.insert(item.dict);
        }
        item.node = CPagesTreeItemImpl::IsNode(*item.dict, &m_document);
        if (item.node)
            m_parents.emplace(item.dict, item.parentDict);
        if (!visit(item))
            return false;
        if (item.node && item.depth < MaxPageTreeDepth)
            pushKids(item);
    }
    if (m_repair)
        dropKids();
    return true;
}

bool CPageTreeWalk::isAncestor(const CPdfDictionary& dict, const CPdfDictionary* node) const
{
    for (; node != nullptr; node = m_parents.at(node))
        if (node == &dict)
            return true;
    return false;
}

void CPageTreeWalk::find(const CPdfKeyItems& kids, CPending& kid)
{
    kid.found = true;
    if (const CPdfObjRef* reference = kids.GetItemRef(kid.index))
        kid.object = reference->GetObjectW(&m_document);
    else if (CPdfValue* item = kids.GetItem(kid.index); item != nullptr && item->GetValueType() == pdfDict)
    {
        if (m_repair)
            kid.object = madeIndirect(*item->AsDict(), *kid.parent, kid.index);
        else
            kid.direct = item->AsDict();
    }
}

void CPageTreeWalk::pushKids(const CItem& node)
{
    // The first kid on top, so that it is walked first.
    const CPdfKeyItems kids(node.dict, PdfNames::Kids, m_document);
    for (int i = kids.GetCount() - 1; i >= 0; --i)
    {
        CPending kid{nullptr, nullptr, node.object, node.dict, i, node.depth + 1, false};
        if (m_repair)
            find(kids, kid);
        m_pending.push_back(kid);
    }
}

CPdfObject* CPageTreeWalk::listedAgain(CPdfObject& item, CPdfObject& parent, int index)
{
    Orv::CPtr<CPdfObject> copy = item.Clone();
    putInKids(*copy, parent, index);
    return copy.Get();
}

CPdfObject* CPageTreeWalk::madeIndirect(CPdfDictionary& kid, CPdfObject& parent, int index)
{
    // Other readers take such a kid as the page it describes; the saved file lists it by reference.
    WarnInvalidFile(MSG_PAGEWRIGHT_DIRECT_PAGE);
    CPdfObject* object = static_cast<CPdfObject*>(m_document.AddObject());
    object->SetObjectBody(&kid);
    putInKids(*object, parent, index);
    return object;
}

void CPageTreeWalk::putInKids(CPdfObject& kid, CPdfObject& parent, int index)
{
    CPdfValueCreator& creator = m_document.GetValueCreator();
    kid.GetObjectBody()->AsDict()->SetValue(
        PdfNames::Parent, creator.CreateRef(*m_document.GetRefTargetById(parent.GetRefTargetId())));
    CPdfKeyItems(CPdfTypifiedItem::LoadedDict(&parent), PdfNames::Kids, m_document)
        .Replace(index, creator.CreateRef(*m_document.GetRefTargetById(kid.GetRefTargetId())));
}

void CPageTreeWalk::dropKids()
{
    // Later kids first, so that the indexes of the others stay right.
    std::sort(m_dropped.begin(), m_dropped.end(),
              [](const auto& a, const auto& b) { return a.index > b.index; });
    for (const CDropped& drop : m_dropped)
    {
        {
            const CDamagePlace place(drop.parent->GetRefNumber(), drop.parent->GetGeneration(), -1);
            WarnInvalidFile(*drop.reason);
        }
        CPdfKeyItems(CPdfTypifiedItem::LoadedDict(drop.parent), PdfNames::Kids, m_document)
            .Remove(drop.index);
    }
    m_dropped.clear();
}

} // namespace Pagewright
