#include "PdfDocumentWrappers.h"

#include "CatalogObjectImpl.h"
#include "DocumentInfoObjectImpl.h"
#include "InvalidFileReport.h"
#include "PageObjectImpl.h"
#include "PageTreeWalk.h"
#include "PdfDocument.h"
#include "PdfErrors.h"
#include "PdfKeyReader.h"
#include "PdfNames.h"
#include "PdfSyntaxFormatting.h"
#include "PdfUsedObjectsFinder.h"
#include "PdfValues.h"
#include "ResourcesDictImpl.h"

#include "Orv/Exceptions.h"

#include <exception>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The document as it stands on its typed wrappers: the wrapper cache, the catalog and the page list,
// and the copy of a page into another document.

namespace Pagewright
{
Orv::CPtr<CPdfDocument> CPdfDocumentWrappers::CreateDocument(IInteractiveFactory* interactive)
{
    Orv::CPtr<CPdfDocument> document = CPdfDocument::CreateOfObjects();
    document->SetWrappers(std::make_unique<CPdfDocumentWrappers>(*document, interactive));
    return document;
}

CPdfDocumentWrappers::CPdfDocumentWrappers(CPdfDocument& document, IInteractiveFactory* interactive)
    : m_document(document), m_container(&document, *this, interactive)
{
}

// The placeholder resources go before the cache, the cache's wrappers before the document's objects.
CPdfDocumentWrappers::~CPdfDocumentWrappers() = default;

Orv::CPtr<ICatalogObject> CPdfDocumentWrappers::MakeCatalog(CPdfObject& object,
                                                            CTypifiedObjectsContainer& container)
{
    return Orv::CPtr<ICatalogObject>(new CCatalogObjectImpl(Orv::CPtr<CPdfObject>(&object), container));
}

Orv::CPtr<IDocumentInfoObject> CPdfDocumentWrappers::MakeInfoDict(CPdfObject& object,
                                                                  CTypifiedObjectsContainer& container)
{
    return Orv::CPtr<IDocumentInfoObject>(
        new CDocumentInfoObjectImpl(Orv::CPtr<CPdfObject>(&object), container));
}

IPageObject* CPdfDocumentWrappers::PageOf(CPdfTypifiedItem& owner, CPdfObject* object)
{
    return owner.GetTypifiedObject<CPageObjectImpl>(object);
}

IPageObject& CPdfDocumentWrappers::GetOrCreatePageOf(CPdfTypifiedItem& owner, CPdfObject& object)
{
    return owner.GetOrCreateTypifiedObject<CPageObjectImpl>(&object);
}

CPdfObject* CPdfDocumentWrappers::addObject()
{
    return static_cast<CPdfObject*>(m_document.AddObject());
}

// --- pages ------------------------------------------------------------------------------------------

void CPdfDocumentWrappers::CreateCatalog()
{
    CPdfObject* object = addObject();
    m_container.SetRoot(object);
    ICatalogObject* catalog = m_container.GetRoot();
    catalog->FillRequiredFields();
    m_pagesRoot = static_cast<CPagesObjectImpl*>(&catalog->GetOrCreatePages());
    m_pageList.clear();
    m_pagesListed = true;
}

CPagesObjectImpl* CPdfDocumentWrappers::pagesRoot()
{
    if (m_pagesRoot != nullptr || !m_container.HasRoot())
        return m_pagesRoot;
    auto& catalog = static_cast<CCatalogObjectImpl&>(*m_container.GetRoot());
    if (auto* pages = static_cast<CPagesObjectImpl*>(catalog.GetPages()))
    {
        CPdfObject* top = topNode(*pages->Object());
        if (top == pages->Object() && CPagesTreeItemImpl::IsNode(*pages->Dict(), &m_document))
            return m_pagesRoot = pages;
        // Some files name a page or an inner node, as other readers find: the root above it is read,
        // and saved as the catalog's.
        if (top != pages->Object())
        {
            WarnInvalidFile(MSG_PAGEWRIGHT_PAGES_ROOT_MISPLACED);
            return m_pagesRoot = static_cast<CPagesObjectImpl*>(&catalog.SetPages(*top));
        }
    }
    // A page-tree root written directly into the catalog moves into an object of its own.
    else if (catalog.GetDictionary(PdfNames::Pages) != nullptr)
        return m_pagesRoot = static_cast<CPagesObjectImpl*>(&catalog.GetOrCreatePages());
    // The catalog names no node: the first node among the objects, followed up to the top of its tree.
    for (int position = m_document.GetFirstPosition(); position != -1;
         position = m_document.GetNextPosition(position))
    {
        CPdfObject* object = static_cast<CPdfObject*>(m_document.GetObjectW(position));
        const CPdfDictionary* dict = CPdfTypifiedItem::LoadedDict(object);
        if (dict != nullptr &&
            CPdfKeyReader(const_cast<CPdfDictionary*>(dict), &m_document).GetName(PdfNames::Type) ==
                PdfNames::Pages)
            return m_pagesRoot = static_cast<CPagesObjectImpl*>(&catalog.SetPages(*topNode(*object)));
    }
    return nullptr;
}

CPdfObject* CPdfDocumentWrappers::topNode(CPdfObject& item)
{
    CPdfObject* object = &item;
    std::unordered_set<long long> seen{object->GetUniqueId()};
    for (int depth = 0; depth < MaxPageTreeDepth; ++depth)
    {
        const CPdfValue* parent = CPdfTypifiedItem::LoadedDict(object)->GetValue(PdfNames::Parent);
        CPdfObject* above = parent != nullptr && parent->GetValueType() == pdfRef
                                ? parent->AsRef()->GetObjectW(&m_document)
                                : nullptr;
        const CPdfDictionary* dict = CPdfTypifiedItem::LoadedDict(above);
        if (dict == nullptr || !CPagesTreeItemImpl::IsNode(*dict, &m_document) ||
            !seen.insert(above->GetUniqueId()).second)
            break;
        object = above;
    }
    return object;
}

IPagesObject* CPdfDocumentWrappers::FindPagesRoot()
{
    CPagesObjectImpl* root = pagesRoot();
    if (root == nullptr)
        ThrowInvalidFile(MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND);
    return root;
}

IPagesObject& CPdfDocumentWrappers::GetOrCreatePagesRoot()
{
    // Not the object a broken /Pages names (a lone page would become a node of itself).
    MendMissingPagesRoot();
    if (m_pagesRoot == nullptr)
        ORV_INTERNAL_ERROR(); // a document without a catalog
    return *m_pagesRoot;
}

void CPdfDocumentWrappers::MendMissingPagesRoot()
{
    if (!m_container.HasRoot() || pagesRoot() != nullptr)
        return;
    // A new object rather than the one a broken /Pages names: other values may still refer to that.
    auto& catalog = static_cast<CCatalogObjectImpl&>(*m_container.GetRoot());
    // The listing, if made, stands: it found no page, and the new root has none.
    m_pagesRoot = static_cast<CPagesObjectImpl*>(&catalog.SetPages(*addObject()));
}

void CPdfDocumentWrappers::listPages()
{
    if (m_pagesListed)
        return;
    m_pageList.clear();
    m_pagesListed = true;
    // A listing given up half way (a repair the caller refused) is made again when next asked for.
    const struct CUnfinished
    {
        bool& listed;
        int unwinding = std::uncaught_exceptions();
        ~CUnfinished()
        {
            if (std::uncaught_exceptions() > unwinding)
                listed = false;
        }
    } unfinished{m_pagesListed};
    CPagesObjectImpl* root = pagesRoot();
    if (root == nullptr)
    {
        // Read as a document without pages, as other readers do.
        if (m_container.HasRoot())
            WarnInvalidFile(MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND);
        return;
    }
    // The pages found below each node met.
    std::unordered_map<CPdfDictionary*, long long> pages;
    CPageTreeWalk walk(m_document, true);
    walk.Walk(*root->Object(),
              [&](const CPageTreeWalk::CItem& item)
              {
                  if (item.node)
                  {
                      pages.emplace(item.dict, 0);
                      return true;
                  }
                  // A leaf of the tree is a page, whatever its /Type said.
                  if (CPdfKeyReader(item.dict, &m_document).GetName(PdfNames::Type) != PdfNames::Page)
                      item.dict->SetValue(PdfNames::Type,
                                          m_document.GetValueCreator().CreateName(PdfNames::Page));
                  m_pageList.push_back({item.object, item.parent, nullptr});
                  walk.ForEachAncestor(item, [&](CPdfDictionary& node) { ++pages[&node]; });
                  return true;
              });
    // A root that is itself a page (some files have no node at all) has no parent to edit through.
    if (m_pageList.size() == 1 && m_pageList[0].parent == nullptr)
        m_pageList.clear();
    // An empty tree is a document without pages only when the file holds none.
    if (m_pageList.empty() && holdsPageObject())
        WarnInvalidFile(MSG_PAGEWRIGHT_PAGES_NOT_FOUND);
    // A /Count that disagrees with the pages below its node is set right: edits keep counts as they
    // find them, and readers that trust /Count then open the saved file.
    for (const auto& [node, found] : pages)
        if (long long count = -1;
            !CPdfKeyReader(node, &m_document).GetInt(PdfNames::Count, count) || count != found)
            node->SetValue(PdfNames::Count, m_document.GetValueCreator().CreateInt(found));
}

bool CPdfDocumentWrappers::holdsPageObject()
{
    for (int position = m_document.GetFirstPosition(); position != -1;
         position = m_document.GetNextPosition(position))
        if (CPdfObject* object = static_cast<CPdfObject*>(m_document.GetObjectW(position));
            !object->IsMarkedAsDeleted())
            if (CPdfDictionary* dict = CPdfTypifiedItem::LoadedDict(object);
                dict != nullptr && CPdfKeyReader(dict, &m_document).GetName(PdfNames::Type) == PdfNames::Page)
                return true;
    return false;
}

bool CPdfDocumentWrappers::YieldsPage()
{
    if (m_pagesListed)
        return !m_pageList.empty();
    CPagesObjectImpl* root = pagesRoot();
    if (root == nullptr)
        return false;
    // The walk stops at the first page below the root (a root that is a page is no tree), and repairs
    // nothing: what it meets is told when the pages are listed.
    const auto goOn = [](const CPageTreeWalk::CItem& item) { return item.node || item.depth == 0; };
    return !CPageTreeWalk(m_document, false).Walk(*root->Object(), goOn);
}

int CPdfDocumentWrappers::GetPagesCount()
{
    listPages();
    return int(m_pageList.size());
}

void CPdfDocumentWrappers::GetAllPagesPdfObjects(Orv::CArray<IPdfObject*>& pages)
{
    listPages();
    for (const CListedPage& entry : m_pageList)
        pages.Add(entry.object);
}

CPdfDocumentWrappers::CListedPage& CPdfDocumentWrappers::listedPage(int index)
{
    listPages();
    if (index < 0 || index >= int(m_pageList.size()))
        ORV_INTERNAL_ERROR();
    return m_pageList[size_t(index)];
}

CPageObjectImpl& CPdfDocumentWrappers::pageOf(CListedPage& entry)
{
    if (entry.page == nullptr)
        entry.page = m_pagesRoot->GetTypifiedObject<CPageObjectImpl>(entry.object);
    if (entry.page == nullptr)
        ORV_INTERNAL_ERROR(); // listed pages have dictionaries
    return *entry.page;
}

IPageObject* CPdfDocumentWrappers::GetPage(int index)
{
    listPages();
    if (index < 0 || index >= int(m_pageList.size()))
        return nullptr;
    return &pageOf(m_pageList[size_t(index)]);
}

int CPdfDocumentWrappers::GetPageIndexByObject(const IPdfObject& object)
{
    listPages();
    const long long id = object.GetUniqueId();
    for (size_t i = 0; i < m_pageList.size(); ++i)
        if (m_pageList[i].object->GetUniqueId() == id)
            return int(i);
    return -1;
}

CPagesObjectImpl& CPdfDocumentWrappers::parentOf(CListedPage& entry, int& position)
{
    CPagesObjectImpl* parent = m_pagesRoot->GetTypifiedObject<CPagesObjectImpl>(entry.parent);
    position = parent != nullptr ? parent->GetKidsItemIndex(&pageOf(entry)) : -1;
    if (position < 0)
        ORV_INTERNAL_ERROR();
    return *parent;
}

IPageObject* CPdfDocumentWrappers::AddPage()
{
    listPages();
    auto* page = dynamic_cast<CPageObjectImpl*>(GetOrCreatePagesRoot().AddKidsItem(PagesTreePage));
    if (page == nullptr)
        ORV_INTERNAL_ERROR();
    m_pageList.push_back({page->Object(), m_pagesRoot->Object(), page});
    return page;
}

void CPdfDocumentWrappers::SwapPages(int first, int second)
{
    CListedPage a = listedPage(first);
    CListedPage b = listedPage(second);
    if (first == second)
        return;
    // Remove-and-insert at the same position keeps the other kids in place, also in one parent.
    int position = -1;
    CPagesObjectImpl& parentA = parentOf(a, position);
    parentA.RemoveKidsItem(position);
    parentA.InsertItem(&pageOf(b), position);
    CPagesObjectImpl& parentB = parentOf(b, position);
    parentB.RemoveKidsItem(position);
    parentB.InsertItem(&pageOf(a), position);
    m_pageList[size_t(first)] = {b.object, a.parent, b.page};
    m_pageList[size_t(second)] = {a.object, b.parent, a.page};
}

void CPdfDocumentWrappers::RenumberPages(const Orv::CArray<int>& order)
{
    listPages();
    if (order.GetSize() != int(m_pageList.size()) || !IsPermutation(order))
        ORV_INTERNAL_ERROR();
    // Every slot (parent and position) is noted first; page i then takes the slot of page order[i].
    struct CSlot
    {
        CPagesObjectImpl* parent;
        int position;
    };
    std::vector<CSlot> slots;
    for (CListedPage& entry : m_pageList)
    {
        int position = -1;
        CPagesObjectImpl& parent = parentOf(entry, position);
        slots.push_back({&parent, position});
    }
    const std::vector<CListedPage> old = m_pageList;
    for (int i = 0; i < order.GetSize(); ++i)
    {
        const CSlot& slot = slots[size_t(order[i])];
        CListedPage entry = old[size_t(i)];
        slot.parent->RemoveKidsItem(slot.position);
        slot.parent->InsertItem(&pageOf(entry), slot.position);
        m_pageList[size_t(order[i])] = {entry.object, slot.parent->Object(), entry.page};
    }
}

void CPdfDocumentWrappers::RemovePage(int index)
{
    CListedPage entry = listedPage(index);
    int position = -1;
    parentOf(entry, position).DeleteKidsItem(position);
    entry.object->MarkAsDeleted(true);
    m_pageList.erase(m_pageList.begin() + index);
}

IResourcesDict& CPdfDocumentWrappers::GetOrCreateFakeResources()
{
    if (!m_fakeResources)
        m_fakeResources = Orv::CPtr<IResourcesDict>(
            new CResourcesDictImpl(m_document.GetValueCreator().CreateDictionary(), m_container));
    return *m_fakeResources;
}

// --- copying a page into another document -------------------------------------------------------

CPdfObject* CPdfDocumentWrappers::CopyPageInto(CPdfDocument& target, int index, bool withCatalogEntries)
{
    CPageObjectImpl& page = pageOf(listedPage(index));
    const CPdfDictionary* dict = page.Dict();
    Orv::CHashTable<const CPdfObject*> found;
    CPdfUsedObjectsFinder finder(&m_document, found);
    finder.AddIgnoredType(PdfNames::Page);
    finder.AddIgnoredType(PdfNames::Pages);
    for (int position = dict->GetFirstPosition(); position != -1; position = dict->GetNextPosition(position))
        if (dict->GetKey(position) != PdfNames::Parent)
            finder.VisitValue(dict->GetValue(position));
    // What the page takes from its ancestors goes with it, written into its copy below.
    for (const auto& [key, value] : CPagesTreeItemImpl::InheritedValues(page))
        finder.VisitValue(value);
    if (withCatalogEntries)
    {
        const auto& catalog = static_cast<CCatalogObjectImpl&>(*m_container.GetRoot());
        const CPdfDictionary* entries = catalog.Dict();
        for (int position = entries->GetFirstPosition(); position != -1;
             position = entries->GetNextPosition(position))
            if (const Orv::CString key = entries->GetKey(position);
                key != PdfNames::Pages && key != PdfNames::Outlines)
                finder.VisitValue(entries->GetValue(position));
    }
    target.CopyFoundObjects(found);
    const bool had = target.GetObjectsManager().HasObjectById(page.Object()->GetUniqueId());
    CPdfObject* copy = target.CopyObjectFromDocument(page.Object());
    if (copy == nullptr)
        ORV_INTERNAL_ERROR();
    if (!had)
        for (const auto& [key, value] : CPagesTreeItemImpl::CarriedValues(page, target.GetValueCreator()))
            copy->GetObjectBody()->AsDict()->SetValue(*key, value);
    return copy;
}

} // namespace Pagewright
