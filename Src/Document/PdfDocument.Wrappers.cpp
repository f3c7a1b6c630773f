#include "PdfDocument.h"

#include "CatalogObjectImpl.h"
#include "DamagePlace.h"
#include "HtmlTreeViewVisitor.h"
#include "InvalidFileReport.h"
#include "PageObjectImpl.h"
#include "PdfDecryptor.h"
#include "PdfDigitalSignatureValidator.h"
#include "PdfEncryption.Utils.h"
#include "PdfErrors.h"
#include "PdfFileScanner.h"
#include "PdfKeyItems.h"
#include "PdfKeyReader.h"
#include "PdfNames.h"
#include "PdfObjEncryptor.h"
#include "PdfSyntaxFormatting.h"
#include "PdfUsedObjectsFinder.h"
#include "PdfValues.h"
#include "ResourcesDictImpl.h"
#include "TempFilePlaceControlerImpl.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The document as it stands on its typed wrappers: construction with the wrapper cache, the catalog
// and the page list, copies between documents, the trailer's values and the password checked against
// the file identifier they keep, dumps and byte ranges.

namespace Pagewright
{

CPdfDocument::CPdfDocument()
    : m_objectsManager(std::make_unique<CPdfObjectsManager>(this)),
      m_tempFile(new CTempFilePlaceControlerImpl)
{
    m_typifiedContainer = std::make_unique<CTypifiedObjectsContainer>(this);
}

CPdfDocument::~CPdfDocument()
{
    // Wrappers go before the objects they hold, objects before the values they point to; the value
    // creator goes last, as a member.
    WipeBytes(m_paddedUserPassword);
    m_unloadableItems.reset();
    m_fakeResources = nullptr;
    m_typifiedContainer.reset();
    m_objectEncryptor = nullptr;
    m_objectsManager.reset();
}

// --- pages ------------------------------------------------------------------------------------------

void CPdfDocument::CreateCatalog()
{
    CPdfObject* object = asPdfObject(AddObject());
    m_typifiedContainer->SetRoot(object);
    ICatalogObject* catalog = m_typifiedContainer->GetRoot();
    catalog->FillRequiredFields();
    m_pagesRoot = static_cast<CPagesObjectImpl*>(&catalog->GetOrCreatePages());
    m_pageList.clear();
    m_pagesListed = true;
}

CPagesObjectImpl* CPdfDocument::pagesRoot()
{
    if (m_pagesRoot != nullptr || !m_typifiedContainer->HasRoot())
        return m_pagesRoot;
    auto& catalog = static_cast<CCatalogObjectImpl&>(*m_typifiedContainer->GetRoot());
    if (auto* pages = static_cast<CPagesObjectImpl*>(catalog.GetPages()))
    {
        CPdfObject* top = topNode(*pages->Object());
        if (top == pages->Object() && CPagesTreeItemImpl::IsNode(*pages->Dict(), this))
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
    for (int position = GetFirstPosition(); position != -1; position = GetNextPosition(position))
    {
        CPdfObject* object = asPdfObject(GetObjectW(position));
        const CPdfDictionary* dict = CPdfTypifiedItem::LoadedDict(object);
        if (dict != nullptr &&
            CPdfKeyReader(const_cast<CPdfDictionary*>(dict), this).GetName(PdfNames::Type) == PdfNames::Pages)
            return m_pagesRoot = static_cast<CPagesObjectImpl*>(&catalog.SetPages(*topNode(*object)));
    }
    return nullptr;
}

CPdfObject* CPdfDocument::topNode(CPdfObject& item)
{
    CPdfObject* object = &item;
    std::unordered_set<long long> seen{object->GetUniqueId()};
    for (int depth = 0; depth < MaxPageTreeDepth; ++depth)
    {
        const CPdfValue* parent = CPdfTypifiedItem::LoadedDict(object)->GetValue(PdfNames::Parent);
        CPdfObject* above = parent != nullptr && parent->GetValueType() == pdfRef
                                ? parent->AsRef()->GetObjectW(this)
                                : nullptr;
        const CPdfDictionary* dict = CPdfTypifiedItem::LoadedDict(above);
        if (dict == nullptr || !CPagesTreeItemImpl::IsNode(*dict, this) ||
            !seen.insert(above->GetUniqueId()).second)
            break;
        object = above;
    }
    return object;
}

IPagesObject* CPdfDocument::FindPagesRoot()
{
    CPagesObjectImpl* root = pagesRoot();
    if (root == nullptr)
        ThrowInvalidFile(MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND);
    return root;
}

IPagesObject& CPdfDocument::GetOrCreatePagesRoot()
{
    if (pagesRoot() == nullptr)
    {
        auto& catalog = static_cast<CCatalogObjectImpl&>(*m_typifiedContainer->GetRoot());
        m_pagesRoot = static_cast<CPagesObjectImpl*>(&catalog.GetOrCreatePages());
    }
    return *m_pagesRoot;
}

void CPdfDocument::MendMissingPagesRoot()
{
    if (!m_typifiedContainer->HasRoot() || pagesRoot() != nullptr)
        return;
    // A new object rather than the one a broken /Pages names: other values may still refer to that.
    auto& catalog = static_cast<CCatalogObjectImpl&>(*m_typifiedContainer->GetRoot());
    // The listing, if made, stands: it found no page, and the new root has none.
    m_pagesRoot = static_cast<CPagesObjectImpl*>(&catalog.SetPages(*asPdfObject(AddObject())));
}

void CPdfDocument::listPages()
{
    if (m_pagesListed)
        return;
    m_pageList.clear();
    m_pagesListed = true;
    CPagesObjectImpl* root = pagesRoot();
    if (root == nullptr)
    {
        // Read as a document without pages, as other readers do.
        if (m_typifiedContainer->HasRoot())
            WarnInvalidFile(MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND);
        return;
    }
    // Depth first in kid order, without recursion; /Count is never trusted. A page or subtree listed
    // twice is shown twice, as viewers show it: the second listing gets a copy, so that each item has its
    // one parent. A node among its own kids or theirs (a cycle), and a kid that is no dictionary, are
    // dropped from the /Kids that names them.
    struct CPending
    {
        CPdfObject* object;
        CPdfObject* parent;
        int index; // in the parent's /Kids
        int depth;
    };
    // The pages found below each node, and the node that listed it.
    struct CTally
    {
        CPdfDictionary* dict;
        long long parent;
        long long pages;
    };
    std::unordered_map<long long, CTally> nodes;
    std::vector<CPending> stack{{root->Object(), nullptr, -1, 0}};
    std::unordered_set<long long> seen;
    // The node, the index in its /Kids, and why the kid goes.
    struct CDropped
    {
        CPdfObject* parent;
        int index;
        const Orv::CMessage* reason;
    };
    std::vector<CDropped> dropped;
    size_t copies = 0;
    const size_t maxCopies = std::max<size_t>(1000, size_t(GetMaxObjectNumber()));
    while (!stack.empty())
    {
        CPending pending = stack.back();
        stack.pop_back();
        CPdfDictionary* dict = CPdfTypifiedItem::LoadedDict(pending.object);
        if (dict == nullptr)
        {
            // A kid that leads to no dictionary is no page to show or save: a null in /Kids is an
            // error to other readers.
            if (pending.parent != nullptr)
                dropped.push_back({pending.parent, pending.index, &MSG_PAGEWRIGHT_GENERAL_ERROR});
            continue;
        }
        const bool node = CPagesTreeItemImpl::IsNode(*dict, this);
        if (!seen.insert(pending.object->GetUniqueId()).second)
        {
            if (pending.parent == nullptr)
                continue;
            // A node among its own ancestors is a cycle; one listed in two places is a subtree shown
            // twice, as a page is.
            bool cycle = false;
            for (long long id = pending.parent->GetUniqueId(); id != -1 && !cycle; id = nodes.at(id).parent)
                cycle = id == pending.object->GetUniqueId();
            // Copies are bounded by the document's size, so that a small file of subtrees listed twice
            // over cannot unfold into millions of pages.
            if (cycle || copies++ >= maxCopies)
            {
                dropped.push_back({pending.parent, pending.index,
                                   cycle ? &MSG_PAGEWRIGHT_PAGES_LOOP : &MSG_PAGEWRIGHT_GENERAL_ERROR});
                continue;
            }
            pending.object = listedAgain(*pending.object, *pending.parent, pending.index);
            dict = pending.object->GetObjectBody()->AsDict();
            seen.insert(pending.object->GetUniqueId());
        }
        const long long parent = pending.parent != nullptr ? pending.parent->GetUniqueId() : -1;
        if (!node)
        {
            // A leaf of the tree is a page, whatever its /Type said.
            if (CPdfKeyReader(dict, this).GetName(PdfNames::Type) != PdfNames::Page)
                dict->SetValue(PdfNames::Type, m_valueCreator.CreateName(PdfNames::Page));
            m_pageList.push_back({pending.object, pending.parent, nullptr});
            for (auto tally = nodes.find(parent); tally != nodes.end();
                 tally = nodes.find(tally->second.parent))
                ++tally->second.pages;
            continue;
        }
        nodes.emplace(pending.object->GetUniqueId(), CTally{dict, parent, 0});
        if (pending.depth >= MaxPageTreeDepth)
            continue;
        const CPdfKeyItems kids(dict, PdfNames::Kids, *this);
        for (int i = kids.GetCount() - 1; i >= 0; --i)
        {
            CPdfObject* object = nullptr;
            if (const CPdfObjRef* kid = kids.GetItemRef(i))
                object = kid->GetObjectW(this);
            else if (CPdfValue* item = kids.GetItem(i); item != nullptr && item->GetValueType() == pdfDict)
                object = madeIndirect(*item->AsDict(), *pending.object, i);
            stack.push_back({object, pending.object, i, pending.depth + 1});
        }
    }
    // Later kids first, so that the indexes of the others stay right.
    std::sort(dropped.begin(), dropped.end(), [](const auto& a, const auto& b) { return a.index > b.index; });
    for (const CDropped& drop : dropped)
    {
        {
            const CDamagePlace place(drop.parent->GetRefNumber(), drop.parent->GetGeneration(), -1);
            WarnInvalidFile(*drop.reason);
        }
        CPdfKeyItems(CPdfTypifiedItem::LoadedDict(drop.parent), PdfNames::Kids, *this).Remove(drop.index);
    }
    // A root that is itself a page (some files have no node at all) has no parent to edit through.
    if (m_pageList.size() == 1 && m_pageList[0].parent == nullptr)
        m_pageList.clear();
    // An empty tree is a document without pages only when the file holds none.
    if (m_pageList.empty() && holdsPageObject())
        WarnInvalidFile(MSG_PAGEWRIGHT_PAGES_NOT_FOUND);
    // A /Count that disagrees with the pages below its node is set right: edits keep counts as they
    // find them, and readers that trust /Count then open the saved file.
    for (const auto& [id, node] : nodes)
        if (long long count = -1;
            !CPdfKeyReader(node.dict, this).GetInt(PdfNames::Count, count) || count != node.pages)
            node.dict->SetValue(PdfNames::Count, m_valueCreator.CreateInt(node.pages));
}

bool CPdfDocument::holdsPageObject()
{
    for (int position = GetFirstPosition(); position != -1; position = GetNextPosition(position))
        if (CPdfObject* object = asPdfObject(GetObjectW(position)); !object->IsMarkedAsDeleted())
            if (CPdfDictionary* dict = CPdfTypifiedItem::LoadedDict(object);
                dict != nullptr && CPdfKeyReader(dict, this).GetName(PdfNames::Type) == PdfNames::Page)
                return true;
    return false;
}

bool CPdfDocument::YieldsPage()
{
    if (m_pagesListed)
        return !m_pageList.empty();
    CPagesObjectImpl* root = pagesRoot();
    if (root == nullptr || !CPagesTreeItemImpl::IsNode(*root->Dict(), this))
        return false;
    // Depth first in kid order, as the pages are listed, each node's kids taken one at a time.
    struct CFrame
    {
        CPdfDictionary* node;
        int next;
        int depth;
    };
    std::vector<CFrame> stack{{root->Dict(), 0, 0}};
    std::unordered_set<const CPdfDictionary*> seen{root->Dict()};
    while (!stack.empty())
    {
        CFrame& frame = stack.back();
        const CPdfKeyItems kids(frame.node, PdfNames::Kids, *this);
        if (frame.next >= kids.GetCount())
        {
            stack.pop_back();
            continue;
        }
        const int index = frame.next++;
        const int depth = frame.depth + 1;
        CPdfDictionary* kid = nullptr;
        if (const CPdfObjRef* ref = kids.GetItemRef(index))
            kid = CPdfTypifiedItem::LoadedDict(ref->GetObjectW(this));
        else if (CPdfValue* item = kids.GetItem(index); item != nullptr && item->GetValueType() == pdfDict)
            kid = item->AsDict();
        if (kid == nullptr || !seen.insert(kid).second)
            continue;
        if (!CPagesTreeItemImpl::IsNode(*kid, this))
            return true;
        if (depth < MaxPageTreeDepth)
            stack.push_back({kid, 0, depth});
    }
    return false;
}

CPdfObject* CPdfDocument::listedAgain(CPdfObject& page, CPdfObject& parent, int index)
{
    Orv::CPtr<CPdfObject> copy = page.Clone();
    putInKids(*copy, parent, index);
    return copy.Get();
}

CPdfObject* CPdfDocument::madeIndirect(CPdfDictionary& kid, CPdfObject& parent, int index)
{
    // Other readers take such a kid as the page it describes; the saved file lists it by reference.
    WarnInvalidFile(MSG_PAGEWRIGHT_DIRECT_PAGE);
    CPdfObject* object = asPdfObject(AddObject());
    object->SetObjectBody(&kid);
    putInKids(*object, parent, index);
    return object;
}

void CPdfDocument::putInKids(CPdfObject& kid, CPdfObject& parent, int index)
{
    CPdfValueCreator& creator = m_valueCreator;
    kid.GetObjectBody()->AsDict()->SetValue(PdfNames::Parent,
                                            creator.CreateRef(*GetRefTargetById(parent.GetRefTargetId())));
    CPdfKeyItems(CPdfTypifiedItem::LoadedDict(&parent), PdfNames::Kids, *this)
        .Replace(index, creator.CreateRef(*GetRefTargetById(kid.GetRefTargetId())));
}

int CPdfDocument::GetPagesCount()
{
    listPages();
    return int(m_pageList.size());
}

void CPdfDocument::GetAllPagesPdfObjects(Orv::CArray<IPdfObject*>& pages)
{
    listPages();
    for (const CListedPage& entry : m_pageList)
        pages.Add(entry.object);
}

CPdfDocument::CListedPage& CPdfDocument::listedPage(int index)
{
    listPages();
    if (index < 0 || index >= int(m_pageList.size()))
        ORV_INTERNAL_ERROR();
    return m_pageList[size_t(index)];
}

CPageObjectImpl& CPdfDocument::pageOf(CListedPage& entry)
{
    if (entry.page == nullptr)
        entry.page = m_pagesRoot->GetTypifiedObject<CPageObjectImpl>(entry.object);
    if (entry.page == nullptr)
        ORV_INTERNAL_ERROR(); // listed pages have dictionaries
    return *entry.page;
}

IPageObject* CPdfDocument::GetPage(int index)
{
    listPages();
    if (index < 0 || index >= int(m_pageList.size()))
        return nullptr;
    return &pageOf(m_pageList[size_t(index)]);
}

int CPdfDocument::pageIndexOf(const IPdfObject* object) const
{
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    auto& self = const_cast<CPdfDocument&>(*this); // listing the pages changes no value
    self.listPages();
    const long long id = object->GetUniqueId();
    for (size_t i = 0; i < m_pageList.size(); ++i)
        if (m_pageList[i].object->GetUniqueId() == id)
            return int(i);
    return -1;
}

int CPdfDocument::GetPageIndex(IPageObject* page) const
{
    if (page == nullptr)
        ORV_INTERNAL_ERROR();
    return pageIndexOf(page->GetObjectW());
}

int CPdfDocument::GetPageIndexByObject(IPdfObject* object) const
{
    return pageIndexOf(object);
}

CPagesObjectImpl& CPdfDocument::parentOf(CListedPage& entry, int& position)
{
    CPagesObjectImpl* parent = m_pagesRoot->GetTypifiedObject<CPagesObjectImpl>(entry.parent);
    position = parent != nullptr ? parent->GetKidsItemIndex(&pageOf(entry)) : -1;
    if (position < 0)
        ORV_INTERNAL_ERROR();
    return *parent;
}

IPageObject* CPdfDocument::AddPage()
{
    listPages();
    auto* page = dynamic_cast<CPageObjectImpl*>(GetOrCreatePagesRoot().AddKidsItem(PagesTreePage));
    if (page == nullptr)
        ORV_INTERNAL_ERROR();
    m_pageList.push_back({page->Object(), m_pagesRoot->Object(), page});
    return page;
}

void CPdfDocument::SwapPages(int first, int second)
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

void CPdfDocument::RenumberPages(const Orv::CArray<int>& order)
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

void CPdfDocument::RemovePage(int index)
{
    CListedPage entry = listedPage(index);
    int position = -1;
    parentOf(entry, position).DeleteKidsItem(position);
    entry.object->MarkAsDeleted(true);
    m_pageList.erase(m_pageList.begin() + index);
}

IResourcesDict& CPdfDocument::GetOrCreateFakeResources()
{
    if (!m_fakeResources)
        m_fakeResources = Orv::CPtr<IResourcesDict>(
            new CResourcesDictImpl(m_valueCreator.CreateDictionary(), *m_typifiedContainer));
    return *m_fakeResources;
}

// --- copying between documents ------------------------------------------------------------------------

CPdfObject* CPdfDocument::CopyObjectFromDocument(CPdfObject* object)
{
    if (object == nullptr || object->GetPdfDocument() == nullptr)
        ORV_INTERNAL_ERROR();
    if (object->GetPdfDocument() == this)
        return nullptr;
    if (CPdfObject* copy = GetObjectsManager().GetObjectById(object->GetUniqueId()))
        return copy;
    // The copy registers itself under the source's reference target.
    return new CPdfObject(*object, this, GetObjectsManager().AllocatedObjectFreeNumber());
}

void CPdfDocument::CopyObjectsFromDocument(CPdfDocument* source)
{
    if (source == nullptr)
        ORV_INTERNAL_ERROR();
    Orv::CArray<IPdfObject*> objects;
    source->GetAllObjects(objects);
    for (IPdfObject* object : objects)
        CopyObjectFromDocument(asPdfObject(object));
}

namespace
{

// Copies what the finder gathered, in the order it found it.
void copyFound(CPdfDocument& target, const Orv::CHashTable<const CPdfObject*>& found)
{
    for (int i = 0; i < found.GetCount(); ++i)
        target.CopyObjectFromDocument(const_cast<CPdfObject*>(found.GetKeyAt(i)));
}

} // namespace

CPdfObject* CPdfDocument::CopyObjectsFromPage(CPdfDocument* source, int index, bool withCatalogEntries)
{
    if (source == nullptr)
        ORV_INTERNAL_ERROR();
    CPageObjectImpl& page = source->pageOf(source->listedPage(index));
    const CPdfDictionary* dict = page.Dict();
    Orv::CHashTable<const CPdfObject*> found;
    CPdfUsedObjectsFinder finder(source, found);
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
        const auto& catalog = static_cast<CCatalogObjectImpl&>(*source->m_typifiedContainer->GetRoot());
        const CPdfDictionary* entries = catalog.Dict();
        for (int position = entries->GetFirstPosition(); position != -1;
             position = entries->GetNextPosition(position))
            if (const Orv::CString key = entries->GetKey(position);
                key != PdfNames::Pages && key != PdfNames::Outlines)
                finder.VisitValue(entries->GetValue(position));
    }
    copyFound(*this, found);
    const bool had = GetObjectsManager().HasObjectById(page.Object()->GetUniqueId());
    CPdfObject* copy = CopyObjectFromDocument(page.Object());
    if (copy == nullptr)
        ORV_INTERNAL_ERROR();
    if (!had)
        for (const auto& [key, value] : CPagesTreeItemImpl::CarriedValues(page, m_valueCreator))
            copy->GetObjectBody()->AsDict()->SetValue(*key, value);
    return copy;
}

void CPdfDocument::DeepCopyValue(CPdfDocument* source, const CPdfValue* value)
{
    if (source == nullptr)
        ORV_INTERNAL_ERROR();
    if (value == nullptr)
        return;
    Orv::CHashTable<const CPdfObject*> found;
    CPdfUsedObjectsFinder(source, found).VisitValue(value);
    copyFound(*this, found);
}

IPdfTypifiedTrailer* CPdfDocument::GetTypifiedTrailer()
{
    return m_typifiedContainer.get();
}

void CPdfDocument::DebugDump(const Orv::CUnicodeString& path) const
{
    CHtmlTreeViewVisitor visitor(this);
    visitor.VisitDocument();
    Orv::CFile::WriteText(path, visitor.GetResultHtml());
}

bool CPdfDocument::ValidateByteRanges(const Orv::CArray<int>& byteRanges) const
{
    CPdfDigitalSignatureValidator validator(this, byteRanges);
    validator.VisitValue(GetTypifiedContainer().GetRootRef());
    return validator.IsValid();
}

void CPdfDocument::SetPassword(const Orv::CUnicodeString& password)
{
    if (!m_cryptionInfo)
        ORV_INTERNAL_ERROR();
    if (m_accessMode == AccessFull)
        return;
    TCryptBytes fileId;
    const CPdfArray* id = m_typifiedContainer->GetId();
    if (id == nullptr || id->GetSize() < 1 || id->GetItem(0)->GetValueType() != pdfString)
        ORV_INTERNAL_ERROR();
    id->GetItem(0)->AsString()->GetText(fileId);
    CPdfDecryptor decryptor(*m_cryptionInfo, fileId);
    int mode = AccessNone;
    if (decryptor.CreateKeyByOwnerPassword(password))
        mode = AccessFull;
    else if (m_accessMode == AccessNone && decryptor.CreateKeyByUserPassword(password))
        mode = AccessUser;
    if (mode == AccessNone)
        return;
    m_accessMode = mode;
    m_permissionsConfirmed = decryptor.PermsMatch();
    m_paddedUserPassword = decryptor.GetPaddedUserPassword();
    decryptor.GetCryptionInfo(*m_cryptionInfo);
    m_objectEncryptor = Orv::CPtr<IPdfEncryptor>(
        new CPDFObjEncryptor(m_cryptionInfo->FileKey, m_cryptionInfo->IsAES, m_cryptionInfo->R));
}

const CPdfValue* CPdfDocument::GetRootRef() const
{
    return m_typifiedContainer->GetRootRef();
}

const CPdfValue* CPdfDocument::GetInfoRef() const
{
    return m_typifiedContainer->GetInfoRef();
}

} // namespace Pagewright
