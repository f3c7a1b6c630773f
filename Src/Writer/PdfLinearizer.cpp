/*
 * Chooses the order and numbers of a linearized file's objects and fills in the two objects that
 * describe the result, the parameter dictionary and the hint stream. PrepareStoredDocument sorts
 * each object by who reaches it, queues the entities in write order, numbers them and leaves
 * placeholders for what is still unknown. After the entities have been written and have positions,
 * FinalizeLinearizationData replaces the placeholders with measured values. Steps share objects as
 * indexes into m_objects; entity indexes are places in the write order, and m_entityOfObject leads
 * from the first to the second.
 */
#include "PdfLinearizer.h"

#include "IPdfObjectStream.h"
#include "PageTreeWalk.h"
#include "PagesObjectImpl.h"
#include "PagesTreeItemImpl.h"
#include "PdfDocument.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfValueVisitor.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Exceptions.h"
#include "Orv/HashTable.h"
#include "Orv/Sort.h"

#include <climits>

using namespace Pagewright;

namespace PdfLinearizer
{

namespace
{

// Every value known only after writing starts as the widest it can be, so that the final one fits.
constexpr long long Placeholder = INT_MAX;
// The page mode that shows the outline at once: its items then belong to the first page.
const Orv::CString UseOutlines("UseOutlines");
// The catalog entries a viewer reads to open the document.
const Orv::CString* const OpenDocumentKeys[] = {&PdfNames::ViewerPreferences, &PdfNames::PageMode,
                                                &PdfNames::Threads, &PdfNames::OpenAction,
                                                &PdfNames::AcroForm};

// The entry must be a name standing directly in the dictionary: a missing key or a reference
// answers false.
bool isName(const CPdfDictionary& dictionary, const Orv::CString& key, const Orv::CString& name)
{
    const CPdfValue* value = dictionary.GetValue(key);
    return value != nullptr && value->GetValueType() == pdfName && value->AsName()->IsEqual(name);
}

// The object's body must be a dictionary. The number is made by the object's own value creator.
void setInt(CPdfStoredObject& object, const Orv::CString& key, long long value)
{
    object.ObjectBodyRW()->AsDict()->SetValue(Orv::CString(key), object.GetValueCreator().CreateInt(value));
}

} // namespace

// The objects one user of the file (a page, its thumbnail, a catalog entry) reaches. Other pages end the
// walk, also one given directly (a copy of a page's dictionary in a destination), as readers that check
// the hint tables count; so does the /Length of a stream, which the writer always writes as a direct
// value. Objects the save changed are walked as the save writes them.
class CPdfLinearizer::CUsersWalk : public CPdfValueVisitor
{
public:
    // The page is an index into m_pages and matters for userPage alone; walks for other users pass
    // -1.
    CUsersWalk(CPdfLinearizer& owner, TUser user, int page)
        : CPdfValueVisitor(&owner.m_document), m_owner(owner), m_user(user), m_page(page)
    {
    }
    // What the walk reaches from here on is the user's: objects reached before stay with the user before.
    void SetUser(TUser user) { m_user = user; }

protected:
    bool UniqueVisitDictionary(const CPdfDictionary* dictionary) override
    {
        return !isName(*dictionary, PdfNames::Type, PdfNames::Page);
    }
    bool UniqueVisitReference(const CPdfObjRef* reference) override
    {
        // Null for a null object and for those collectObjects left out, such as old object
        // streams: the walk ends there.
        CObjectData* data = m_owner.dataOf(reference->GetObjectW(GetDocument()));
        if (data == nullptr || data->IsPage)
            return false;
        // IsPage covers the pages of the tree; the type check also stops at a page dictionary that
        // is no page of the tree.
        const CPdfValue* body = data->Stored->ObjectBody();
        if (body->GetValueType() == pdfDict && isName(*body->AsDict(), PdfNames::Type, PdfNames::Page))
            return false;
        // Many references may lead to one object: it counts once for the user.
        const int index = static_cast<int>(data - m_owner.m_objects.GetData());
        // The set lives as long as the walk and is kept over SetUser. That is why a thumbnail's
        // object which the page has already reached is not counted again as the thumbnail's.
        if (!m_reached.Add(index))
            return false;
        m_owner.record(index, m_user, m_page);
        if (body->GetValueType() == pdfDict && data->Object->GetStream() != nullptr)
        {
            // Marking the reference as visited beforehand keeps the walk of the body from counting
            // the length object for this user.
            const CPdfValue* length = body->AsDict()->GetValue(PdfNames::Length);
            if (length != nullptr && length->GetValueType() == pdfRef)
                AddVisitedValue(length);
        }
        // An unchanged body is left to the base visitor, which follows the reference itself. It
        // would walk the old body of a changed object, so the stored body is visited here and the
        // base visitor is told to stop.
        if (body == data->Object->GetObjectBody())
            return true;
        VisitValue(body);
        return false;
    }

private:
    CPdfLinearizer& m_owner;
    TUser m_user;
    int m_page;
    Orv::CHashTable<int> m_reached;
};

// A null encryption means that the file is written unencrypted; addObject passes this on to every
// object.
CPdfLinearizer::CPdfLinearizer(CPdfDocument& document, Orv::CPtr<CPdfStoredObject> encryption,
                               bool encryptMetadata, CPdfStoredDocument& stored)
    : m_document(document), m_encryption(std::move(encryption)), m_encryptMetadata(encryptMetadata),
      m_stored(stored)
{
}

CPdfLinearizer::~CPdfLinearizer() = default;

// Call it before PrepareStoredDocument, with at least one entity. The root is kept by address and
// compared with the document's objects in assignGroups, so it must live until then; the entities
// are written last, in the order given.
void CPdfLinearizer::SetStructureEntities(const CPdfObject& root,
                                          const Orv::CArray<Orv::CPtr<IPdfStoredEntity>>& entities)
{
    if (m_stored.GetEntitiesCount() != 0 || entities.GetSize() == 0)
        ORV_INTERNAL_ERROR();
    m_structureRoot = &root;
    m_structure = entities;
}

// Each step needs those before it. Walks stop at pages, so all pages must be marked first; groups
// need the finished counts; hint data needs the final numbers. The last call fills the hint stream
// with the widest length fields and so reserves the room for the measured one.
void CPdfLinearizer::PrepareStoredDocument()
{
    if (m_stored.GetEntitiesCount() != 0)
        ORV_INTERNAL_ERROR();
    collectObjects();
    collectPages();
    walkUsers();
    assignGroups();
    fillPartLists();
    fillResultDocument();
    renumberObjects();
    prepareConstHintData();
    fillHintStream(true);
}

// Finds the record by the object's unique id, not its number. The pointer holds only until
// m_objects grows, which is why indexes are what the class stores.
CPdfLinearizer::CObjectData* CPdfLinearizer::dataOf(const CPdfObject* object)
{
    if (object == nullptr)
        return nullptr;
    int* index = m_index.Lookup(object->GetUniqueId());
    return index != nullptr ? &m_objects[*index] : nullptr;
}

// The body as the save will write it, or null when it is no dictionary.
const CPdfDictionary* CPdfLinearizer::bodyOf(const CObjectData& data) const
{
    const CPdfValue* body = data.Stored->ObjectBody();
    return body->GetValueType() == pdfDict ? body->AsDict() : nullptr;
}

// ---- the objects and the pages

void CPdfLinearizer::collectObjects()
{
    // The save's own objects are numbered above the document's until the renumbering (the writer may
    // have made the encryption dictionary already, under the same rule).
    m_stored.GetWorkingDocument().SetMinObjectNumber(m_document.GetMaxObjectNumber());
    Orv::CArray<CPdfObject*> objects;
    for (int position = m_document.GetFirstPosition(); position != -1;
         position = m_document.GetNextPosition(position))
    {
        auto* object = dynamic_cast<CPdfObject*>(m_document.GetObjectW(position));
        if (object == nullptr)
            ORV_INTERNAL_ERROR();
        const CPdfValue* body = object->GetObjectBody();
        // An object without a body gets no record, so references to it count for nobody.
        if (body == nullptr)
            continue;
        // Structures of the file read, which the new file replaces.
        if (body->GetValueType() == pdfDict)
        {
            const CPdfDictionary& dictionary = *body->AsDict();
            if (dictionary.GetValue(PdfNames::Linearized) != nullptr)
            {
                // Remembered for assignGroups, which then looks for the hint stream that came with
                // this dictionary.
                m_hasOldLinearization = true;
                continue;
            }
            if (isName(dictionary, PdfNames::Type, PdfNames::ObjStm) ||
                isName(dictionary, PdfNames::Type, PdfNames::XRef))
                continue;
        }
        objects.Add(object);
    }
    // Number order keeps the written file the same from save to save.
    Orv::doQuickSort(objects, [](const CPdfObject* a, const CPdfObject* b)
                     { return a->GetRefNumber() < b->GetRefNumber(); });
    for (int i = 0; i < objects.GetSize(); ++i)
    {
        CObjectData data;
        data.Object = objects[i];
        // The document's number is provisional: renumberObjects gives a new one to each object
        // that is written.
        data.Stored = new CPdfStoredObject(*objects[i], objects[i]->GetRefNumber(), 0, m_stored, nullptr);
        // The index is taken before the record is added, so it is the place the record is about to
        // get.
        m_index.SetAt(objects[i]->GetUniqueId(), m_objects.GetSize());
        m_objects.Add(data);
    }
    const CPdfObjRef* root = m_document.GetTypifiedContainer().GetRootRef();
    CObjectData* catalog = root != nullptr ? dataOf(root->GetObjectW(&m_document)) : nullptr;
    if (catalog == nullptr || bodyOf(*catalog) == nullptr)
        ORV_INTERNAL_ERROR();
    // Kept as an index because makeOutlinesRoot may add a record, which can move the others.
    m_catalog = static_cast<int>(catalog - m_objects.GetData());
    makeOutlinesRoot();
}

// An outline root that stands in the catalog itself becomes an object of its own in the save, as other
// writers make it: the outline hint table, and the first page's part when the outline opens with the
// document, begin with that object.
void CPdfLinearizer::makeOutlinesRoot()
{
    // Only a dictionary standing directly in the catalog is moved out; with a reference or no
    // outline nothing changes and m_madeOutlinesRoot stays unset.
    const CPdfValue* outlines = bodyOf(m_objects[m_catalog])->GetValue(PdfNames::Outlines);
    if (outlines == nullptr || outlines->GetValueType() != pdfDict)
        return;
    CObjectData data;
    CPdfDictionary& dictionary = m_stored.CreateDictObject(data.Stored);
    CPdfValueCreator& creator = data.Stored->GetValueCreator();
    const CPdfDictionary& source = *outlines->AsDict();
    // The entries are cloned with the new object's creator before the catalog's own entry is
    // replaced by a reference.
    for (int p = source.GetFirstPosition(); p != -1; p = source.GetNextPosition(p))
        dictionary.SetValue(source.GetKey(p), creator.Clone(source.GetValue(p)));
    data.Object = data.Stored->GetWritableSource();
    m_objects[m_catalog].Stored->ObjectBodyRW()->AsDict()->SetValue(
        PdfNames::Outlines, creator.CreateRef(data.Object->GetRefNumber(), 0, m_stored.GetWorkingDocument()));
    m_madeOutlinesRoot = m_objects.GetSize();
    // Registered like any object of the document, so that its group, its number and its hint data
    // are handled by the same code.
    m_index.SetAt(data.Object->GetUniqueId(), m_madeOutlinesRoot);
    m_objects.Add(data);
}

void CPdfLinearizer::collectPages()
{
    // The document's pages in its order. In the save's copy every page gets the attributes it takes
    // from its ancestors, and no ancestor keeps any.
    Orv::CArray<IPdfObject*> pages;
    m_document.GetAllPagesPdfObjects(pages);
    if (pages.GetSize() == 0)
        ORV_INTERNAL_ERROR();
    for (int i = 0; i < pages.GetSize(); ++i)
    {
        CObjectData* data = dataOf(dynamic_cast<CPdfObject*>(pages[i]));
        const auto* page = dynamic_cast<const CPdfTypifiedObject*>(m_document.GetPage(i));
        // Both calls must list the pages in the same order, since the values of GetPage(i) go to
        // pages[i]. A page that comes twice is refused: its record could hold only one place in
        // the file.
        if (data == nullptr || data->IsPage || bodyOf(*data) == nullptr || page == nullptr)
            ORV_INTERNAL_ERROR();
        // The page can then be shown without its ancestors. These are reached through the
        // catalog's /Pages entry, and page walks leave out /Parent, so they commonly end up late
        // in the file.
        for (const auto& [key, value] : CPagesTreeItemImpl::InheritedValues(*page))
            data->Stored->ObjectBodyRW()->AsDict()->SetValue(*key,
                                                             data->Stored->GetValueCreator().Clone(value));
        data->IsPage = true;
        CPageData entry;
        // Places in m_pages are page numbers from 0, and page 0 is the one the first part of the
        // file is built for.
        entry.Object = static_cast<int>(data - m_objects.GetData());
        m_pages.Add(entry);
    }
    // Every node of the tree, also one with no page below it (what a dropped cycle left, an empty
    // subtree): readers check each node they reach.
    CPageTreeWalk(m_document, false)
        .Walk(*static_cast<CPagesObjectImpl*>(m_document.FindPagesRoot())->Object(),
              [this](const CPageTreeWalk::CItem& item)
              {
                  // Leaves of the tree and nodes without a record are passed over; pages keep the
                  // attributes they were just given.
                  const CObjectData* node = item.node ? dataOf(item.object) : nullptr;
                  if (node != nullptr && !node->IsPage && bodyOf(*node) != nullptr)
                      for (const Orv::CString* key : CPagesTreeItemImpl::InheritableKeys)
                          if (bodyOf(*node)->GetValue(*key) != nullptr)
                              node->Stored->ObjectBodyRW()->AsDict()->DeleteValue(*key);
                  return true;
              });
}

// ---- who uses what

void CPdfLinearizer::record(int index, TUser user, int page)
{
    // Adds one use to the object's record. The counts are right only if a walk reports an object
    // once, which CUsersWalk sees to with its set.
    CObjectData& data = m_objects[index];
    switch (user)
    {
    case userOpenDocument:
        data.OpenDocument = true;
        break;
    case userOutlines:
        data.Outlines = true;
        break;
    case userOther:
        ++data.Others;
        break;
    case userPage:
        // Kept for each page as well, because prepareConstHintData later lists which shared groups
        // the page uses.
        m_pages[page].Used.Add(index);
        if (page == 0)
            data.FirstPage = true;
        else
            ++data.OtherPages, data.OtherPage = page;
        break;
    case userThumb:
        ++data.Thumbs;
        break;
    }
}

void CPdfLinearizer::walkUsers()
{
    // The reference stays good for the whole method, as no walk adds records.
    CObjectData& catalog = m_objects[m_catalog];
    catalog.Root = true;
    const CPdfDictionary& root = *bodyOf(catalog);
    for (int p = root.GetFirstPosition(); p != -1; p = root.GetNextPosition(p))
    {
        const Orv::CString& key = root.GetKey(p);
        // Each catalog entry gets a walk of its own, so Others may count an object several times;
        // only whether it is 0 matters later.
        TUser user = key == PdfNames::Outlines ? userOutlines : userOther;
        for (const Orv::CString* openKey : OpenDocumentKeys)
            if (key == *openKey)
                user = userOpenDocument;
        CUsersWalk(*this, user, -1).VisitValue(root.GetValue(p));
    }
    // The save's own object is no object of the document, which the walk follows references in.
    if (m_madeOutlinesRoot != -1)
    {
        // Recorded by hand, since the walk starts at the body and never meets a reference to the
        // object itself.
        record(m_madeOutlinesRoot, userOutlines, -1);
        CUsersWalk(*this, userOutlines, -1).VisitValue(bodyOf(m_objects[m_madeOutlinesRoot]));
    }
    // The info dictionary is reached from the trailer, not from the catalog, and needs this walk
    // to be counted.
    if (const CPdfObjRef* info = m_document.GetTypifiedContainer().GetInfoRef(); info != nullptr)
        CUsersWalk(*this, userOther, -1).VisitValue(info);
    for (int i = 0; i < m_pages.GetSize(); ++i)
    {
        const int object = m_pages[i].Object;
        // Walks stop at pages, so the page object is recorded here and its entries are visited one
        // by one.
        record(object, userPage, i);
        const CPdfDictionary& page = *bodyOf(m_objects[object]);
        // One walk for all entries of the page: a font used by its resources and by an annotation
        // counts once, and OtherPages stays a number of pages.
        CUsersWalk walk(*this, userPage, i);
        // /Parent leads to the page tree nodes, which would otherwise count as objects of every
        // page. /Thumb waits until the rest is done.
        for (int p = page.GetFirstPosition(); p != -1; p = page.GetNextPosition(p))
            if (page.GetKey(p) != PdfNames::Parent && page.GetKey(p) != PdfNames::Thumb)
                walk.VisitValue(page.GetValue(p));
        // A thumbnail is not needed to show its page; what the page draws stays the page's, as qpdf
        // counts it.
        if (const CPdfValue* thumb = page.GetValue(PdfNames::Thumb); thumb != nullptr)
        {
            walk.SetUser(userThumb);
            walk.VisitValue(thumb);
        }
    }
}

void CPdfLinearizer::assignGroups()
{
    for (int i = 0; i < m_objects.GetSize(); ++i)
    {
        // The first test that holds decides. An object used by page 3 alone is lotOtherPage; used
        // by pages 2 and 4, lotShared; used by page 3 and a thumbnail, it matches none and becomes
        // lotUnreferenced. That group therefore also holds objects that are referenced, and its
        // members are still written.
        CObjectData& data = m_objects[i];
        if (data.Root)
            data.Group = lotCatalog;
        else if (data.IsPage)
            data.Group = data.FirstPage ? lotFirstPage : lotOtherPage;
        else if (data.Outlines)
            data.Group = lotOutlines;
        else if (data.OpenDocument)
            data.Group = lotOpenDocument;
        else if (data.FirstPage)
            data.Group = lotFirstPage;
        else if (data.OtherPages == 1 && data.Others == 0 && data.Thumbs == 0)
            data.Group = lotOtherPage;
        else if (data.OtherPages > 1)
            data.Group = lotShared;
        else
            data.Group = lotUnreferenced;
        // The structure tree root is written from the generated structure instead.
        if (data.Object == m_structureRoot)
            data.Group = lotNone;
        // The hint stream of the file read: nothing refers to it and the new file has its own.
        if (data.Group == lotUnreferenced && m_hasOldLinearization && data.Others == 0 && data.Thumbs == 0 &&
            data.Object->GetStream() != nullptr)
        {
            // An old hint stream is known by an integer /S, the offset fillHintStream writes too,
            // and by having no /Type. The counts are tested above because lotUnreferenced alone
            // does not mean that nothing refers to the object.
            const CPdfDictionary* dictionary = bodyOf(data);
            const CPdfValue* shared = dictionary != nullptr ? dictionary->GetValue(PdfNames::S) : nullptr;
            if (shared != nullptr && shared->GetValueType() == pdfInt &&
                dictionary->GetValue(PdfNames::Type) == nullptr)
                data.Group = lotNone;
        }
    }
}

void CPdfLinearizer::fillPartLists()
{
    // Turns the groups into ordered lists of object indexes. The order inside a list is the write
    // order, and the hint tables are measured on it.
    const CPdfDictionary& root = *bodyOf(m_objects[m_catalog]);
    if (const CPdfValue* outlines = root.GetValue(PdfNames::Outlines);
        outlines != nullptr && outlines->GetValueType() == pdfRef)
    {
        // The root made by the save is in the working document, so the reference to it can't be
        // followed in the document and its index is used.
        CObjectData* data = m_madeOutlinesRoot != -1 ? &m_objects[m_madeOutlinesRoot]
                                                     : dataOf(outlines->AsRef()->GetObjectW(&m_document));
        if (data != nullptr && data->Group == lotOutlines)
        {
            m_outlinesRoot = static_cast<int>(data - m_objects.GetData());
            // The root goes in first: measureHintData measures the outline as one run that starts
            // with it.
            m_outlines.Add(m_outlinesRoot);
            m_outlinesInFirstPage = isName(root, PdfNames::PageMode, UseOutlines);
        }
    }
    for (int p = 0; p < m_pages.GetSize(); ++p)
    {
        CPageData& page = m_pages[p];
        // The page object opens its part, and measureHintData takes its entity as the start of the
        // page.
        page.Part.Add(page.Object);
        // Content streams right after the page object, in the order the page draws them.
        const CPdfValue* contents = bodyOf(m_objects[page.Object])->GetValue(PdfNames::Contents);
        Orv::CArray<const CPdfValue*> streams;
        if (contents != nullptr && contents->GetValueType() == pdfArray)
            for (int i = 0; i < contents->AsArray()->GetSize(); ++i)
                streams.Add(contents->AsArray()->GetItem(i));
        else if (contents != nullptr)
            streams.Add(contents);
        for (int i = 0; i < streams.GetSize(); ++i)
        {
            if (streams[i]->GetValueType() != pdfRef)
                continue;
            CObjectData* data = dataOf(streams[i]->AsRef()->GetObjectW(&m_document));
            // The stream must belong to this page's part. One that several later pages share stays
            // in the shared part and is not counted in ContentStreams.
            const bool own =
                data != nullptr && data->Object->GetStream() != nullptr &&
                (p == 0 ? data->Group == lotFirstPage : data->Group == lotOtherPage && data->OtherPage == p);
            const int index = data != nullptr ? static_cast<int>(data - m_objects.GetData()) : -1;
            bool placed = false;
            // A stream listed twice in /Contents is placed once, or it would be written twice.
            for (int j = 0; j < page.Part.GetSize(); ++j)
                placed = placed || page.Part[j] == index;
            // ContentStreams counts the streams standing directly behind the page object; their
            // length is measured as one run.
            if (own && !placed)
                page.Part.Add(index), ++page.ContentStreams;
        }
    }
    // What the loop above has placed is marked, so that the loop over all objects does not add it
    // a second time.
    Orv::CHashTable<int> placed;
    for (int p = 0; p < m_pages.GetSize(); ++p)
        for (int j = 0; j < m_pages[p].Part.GetSize(); ++j)
            placed.Add(m_pages[p].Part[j]);
    // Records are in number order, so each list is too, after the objects placed by hand.
    for (int i = 0; i < m_objects.GetSize(); ++i)
    {
        const CObjectData& data = m_objects[i];
        if (placed.Has(i))
            continue;
        switch (data.Group)
        {
        case lotFirstPage:
            m_pages[0].Part.Add(i);
            break;
        case lotOtherPage:
            // Page 0 is recorded through FirstPage, so a lotOtherPage object must name a page from
            // 1 up.
            if (data.OtherPage < 1 || data.OtherPage >= m_pages.GetSize())
                ORV_INTERNAL_ERROR();
            m_pages[data.OtherPage].Part.Add(i);
            break;
        case lotShared:
            m_shared.Add(i);
            break;
        case lotOpenDocument:
            m_openDocument.Add(i);
            break;
        case lotOutlines:
            if (i != m_outlinesRoot)
                m_outlines.Add(i);
            break;
        case lotUnreferenced:
            m_rest.Add(i);
            break;
        // fillResultDocument adds the catalog itself; lotNone objects are not written.
        case lotCatalog:
        case lotNone:
            break;
        }
    }
    // Outline objects without the outline root belong to no outline tree a viewer opens.
    if (m_outlinesRoot == -1)
        for (int i = 0; i < m_outlines.GetSize(); ++i)
            m_rest.Add(m_outlines[i]);
    if (m_outlinesRoot == -1)
        m_outlines.RemoveAll();
    // Added as one block, still led by the root, so that the outline can be measured in one span
    // here as well. m_outlines keeps its content, and fillResultDocument skips the list.
    if (m_outlinesInFirstPage)
        for (int i = 0; i < m_outlines.GetSize(); ++i)
            m_pages[0].Part.Add(m_outlines[i]);
}

// ---- the write order

void CPdfLinearizer::addEntity(Orv::CPtr<IPdfStoredEntity> entity)
{
    m_stored.AddEntity(std::move(entity));
}

void CPdfLinearizer::addObject(int index)
{
    CObjectData& data = m_objects[index];
    // Done before the object is queued; whether metadata is encrypted is decided separately from
    // the other objects.
    data.Stored->CorrectEncryptionAndCompression(m_encryption.Get() != nullptr, m_encryptMetadata);
    // The count before adding is the index the entity gets.
    m_entityOfObject.SetAt(index, m_stored.GetEntitiesCount());
    addEntity(data.Stored);
}

int CPdfLinearizer::entityOf(int index) const
{
    // An object that was never queued has no position; asking for one is an internal error.
    const int* entity = m_entityOfObject.Lookup(index);
    if (entity == nullptr)
        ORV_INTERNAL_ERROR();
    return *entity;
}

void CPdfLinearizer::fillResultDocument()
{
    // The sections know each other: the one of the first page is made with the main one, and the
    // main one is then told which section follows it.
    m_mainSection = new CPdfStoredXrefSection(xrefSectionMain, nullptr, -1, -1);
    m_firstPageSection = new CPdfStoredXrefSection(xrefSectionFirstPage, m_mainSection.Get(), -1, -1);
    m_mainSection->SetNextSection(m_firstPageSection.Get());

    m_stored.CreateDictObject(m_parameters);
    m_parameters->SetLinearizationParams(true);
    // The dictionary holds numbers only, so nothing in it needs a key.
    m_parameters->SetEncrypt(false);
    CPdfValueCreator& creator = m_parameters->GetValueCreator();
    CPdfDictionary& parameters = *m_parameters->ObjectBodyRW()->AsDict();
    setInt(*m_parameters, PdfNames::Linearized, 1);
    // The placeholder has ten digits, as many as the greatest value allowed later, so the final
    // number can't make the dictionary longer.
    setInt(*m_parameters, PdfNames::L, Placeholder);
    CPdfArray* hintPosition = creator.CreateArray();
    hintPosition->Add(creator.CreateInt(Placeholder));
    hintPosition->Add(creator.CreateInt(Placeholder));
    parameters.SetValue(PdfNames::H, hintPosition);
    for (const Orv::CString* key : {&PdfNames::O, &PdfNames::E})
        setInt(*m_parameters, *key, Placeholder);
    // The page count and the number of the first page are final already; FinalizeLinearizationData
    // leaves both alone.
    setInt(*m_parameters, PdfNames::N, m_pages.GetSize());
    setInt(*m_parameters, PdfNames::T, Placeholder);
    setInt(*m_parameters, PdfNames::P, 0);
    // Must be entity 0, with the first-page section as entity 1: GetRoomEnd and renumberObjects
    // rely on these places.
    addEntity(m_parameters);
    m_stored.AddXrefSection(m_firstPageSection);

    // Catalog, opening objects, encryption and hint stream stand before the first page, so a
    // reader that takes the file from its start meets them first.
    addObject(m_catalog);
    for (int i = 0; i < m_openDocument.GetSize(); ++i)
        addObject(m_openDocument[i]);
    if (m_encryption)
        addEntity(m_encryption);
    m_stored.CreateDictObject(m_hints);
    // Written as it is: compressing could make the final filling longer than the first.
    m_hints->SetCompress(false);
    // Taken before the hint stream is added, and used later for its position, its room and its
    // number.
    m_hintsEntity = m_stored.GetEntitiesCount();
    addEntity(m_hints);
    for (int i = 0; i < m_pages[0].Part.GetSize(); ++i)
        addObject(m_pages[0].Part[i]);
    // The index of the first entity behind the first page's part; it divides the objects between
    // the two sections.
    m_firstPageEnd = m_stored.GetEntitiesCount();

    // The objects of a page follow each other without a gap, which lets one span measure the page.
    for (int p = 1; p < m_pages.GetSize(); ++p)
        for (int i = 0; i < m_pages[p].Part.GetSize(); ++i)
            addObject(m_pages[p].Part[i]);
    // The lists are told apart by address: the outline is left out here when it already stands in
    // the first page's part.
    for (const Orv::CArray<int>* list : {&m_shared, &m_outlines, &m_rest})
        if (list != &m_outlines || !m_outlinesInFirstPage)
            for (int i = 0; i < list->GetSize(); ++i)
                addObject((*list)[i]);
    // Children before their parents, the Document element, then the root.
    for (int i = 0; i < m_structure.GetSize(); ++i)
    {
        // Packed structure elements are no CPdfStoredObject and go in as they are.
        if (auto* object = dynamic_cast<CPdfStoredObject*>(m_structure[i].Get()))
            object->CorrectEncryptionAndCompression(m_encryption.Get() != nullptr, m_encryptMetadata);
        addEntity(m_structure[i]);
    }
    // The main section is the last entity. It also gives the object before it a following start to
    // measure against.
    m_stored.AddXrefSection(m_mainSection);
}

void CPdfLinearizer::renumberObjects()
{
    const int count = m_stored.GetEntitiesCount();
    // The first part needs at least the parameters, its section, the catalog and the hint stream,
    // and one object or more must be left for the main section.
    if (m_firstPageEnd < 4 || m_firstPageEnd >= count - 1 || m_hintsEntity < 2 ||
        m_hintsEntity >= m_firstPageEnd)
        ORV_INTERNAL_ERROR();
    m_stored.RenumberEverything();
    // Sets the number of one entity and enters it in the section that will list it. A packed
    // element has to be loaded, changed and handed back with UpdateItem.
    auto number = [this](int entity, int value, CPdfStoredXrefSection& section)
    {
        IPdfStoredEntity& stored = m_stored.GetEntity(entity);
        // A generated structure element waits in the structure cache.
        if (auto* packed = dynamic_cast<CPdfStructureItemPacked*>(&stored))
        {
            Orv::CPtr<CPdfStructureItemStoredObject> item = packed->LoadItem(m_stored);
            item->SetNumber(value);
            item->RegisterInSection(section);
            packed->UpdateItem(m_stored, item);
            return;
        }
        auto* object = dynamic_cast<CPdfStoredObjectBase*>(&stored);
        if (object == nullptr)
            ORV_INTERNAL_ERROR();
        object->SetNumber(value);
        object->RegisterInSection(section);
    };
    // The main part first, from 1; then the first-page part, the hint stream last of all.
    int next = 1;
    for (int e = m_firstPageEnd; e < count - 1; ++e)
        number(e, next++, *m_mainSection);
    for (int e = 0; e < m_firstPageEnd; ++e)
        if (e != 1 && e != m_hintsEntity)
            number(e, next++, *m_firstPageSection);
    number(m_hintsEntity, next, *m_firstPageSection);
}

// ---- the hint stream and the final values

long long CPdfLinearizer::startOf(int entity) const
{
    // Positions mean something only after the entities are written. A packed element is loaded to
    // read its own.
    IPdfStoredEntity& stored = m_stored.GetEntity(entity);
    if (stored.Type() == IPdfStoredEntity::entityXrefSection)
        return dynamic_cast<CPdfStoredXrefSection&>(stored).GetPosition();
    if (stored.Type() == IPdfStoredEntity::entityStructureItemPacked)
        return dynamic_cast<CPdfStructureItemPacked&>(stored).LoadItem(m_stored)->GetStartPos();
    return dynamic_cast<CPdfStoredObjectBase&>(stored).GetStartPos();
}

long long CPdfLinearizer::spanOf(int first, int count) const
{
    // Measured from start to start, so whatever stands between two objects counts for the earlier
    // one. An entity must follow the last one measured; the main section at the end provides it.
    return startOf(first + count) - startOf(first);
}

// With a hint stream of 300 bytes at 1200, position 5000 becomes 4700 and position 900 stays.
long long CPdfLinearizer::adjusted(long long position) const
{
    // Hint tables count positions as if the hint stream were not in the file.
    return position > startOf(m_hintsEntity) ? position - spanOf(m_hintsEntity, 1) : position;
}

// Tells the writer how far it may go when it writes one of the two objects again: up to the start
// of the next entity. Any other object is an internal error.
long long CPdfLinearizer::GetRoomEnd(const CPdfStoredObject& object) const
{
    const int entity = &object == m_parameters.Get() ? 0 : &object == m_hints.Get() ? m_hintsEntity : -1;
    if (entity == -1)
        ORV_INTERNAL_ERROR();
    return startOf(entity + 1);
}

void CPdfLinearizer::prepareConstHintData()
{
    // Shared object groups: every object of the first page's part, then the shared part.
    Orv::CMap<int, int> sharedIndex;
    // With 6 objects in the first page's part and 3 shared ones, the groups are 0 to 5 and 6 to 8.
    const CPageData& first = m_pages[0];
    CConstHintData& layout = m_constHints;
    for (int i = 0; i < first.Part.GetSize(); ++i)
        sharedIndex.SetAt(first.Part[i], i);
    for (int i = 0; i < m_shared.GetSize(); ++i)
        sharedIndex.SetAt(m_shared[i], first.Part.GetSize() + i);
    layout.SharedGroups = first.Part.GetSize() + m_shared.GetSize();
    layout.SharedInFirstPage = first.Part.GetSize();
    for (int p = 0; p < m_pages.GetSize(); ++p)
    {
        const CPageData& page = m_pages[p];
        CConstHintData::CPage hint;
        hint.Objects = page.Part.GetSize();
        // The first page needs no shared object: all it uses comes before the end of its part.
        if (p > 0)
        {
            // Objects of the page's own part have no group and drop out. What the page shares with
            // the first page is found as well, since that part is in the map.
            for (int i = 0; i < page.Used.GetSize(); ++i)
                if (const int* shared = sharedIndex.Lookup(page.Used[i]); shared != nullptr)
                    hint.Shared.Add(*shared);
            // Used is in the order of the walk, so the groups are sorted here.
            Orv::doQuickSort(hint.Shared, [](int a, int b) { return a < b; });
        }
        layout.Pages.Add(hint);
    }
    // Without shared objects the number and the location stay 0. The number is final here, as the
    // renumbering is done.
    if (m_shared.GetSize() > 0)
        layout.FirstSharedObject = m_objects[m_shared[0]].Stored->GetNumber();
    layout.HasOutlines = m_outlinesRoot != -1;
    if (layout.HasOutlines)
    {
        layout.OutlinesFirstObject = m_objects[m_outlinesRoot].Stored->GetNumber();
        layout.OutlinesObjects = m_outlines.GetSize();
    }
    // Needs every page and the group count, so it comes after the loop.
    layout.Complete();
    // Gives the measured data its full size with zero lengths, or the first fillHintStream would
    // fail the size check of WriteHintStream.
    m_mutableHints.Pages.SetSize(m_pages.GetSize());
    m_mutableHints.SharedLengths.SetSize(layout.SharedGroups);
}

void CPdfLinearizer::measureHintData()
{
    // Reads the positions of the written entities, so it may run only after the whole file is out.
    CMutableHintData& measured = m_mutableHints;
    const CPageData& first = m_pages[0];
    for (int i = 0; i < first.Part.GetSize(); ++i)
        measured.SharedLengths[i] = spanOf(entityOf(first.Part[i]), 1);
    for (int i = 0; i < m_shared.GetSize(); ++i)
        measured.SharedLengths[first.Part.GetSize() + i] = spanOf(entityOf(m_shared[i]), 1);
    for (int p = 0; p < m_pages.GetSize(); ++p)
    {
        const CPageData& page = m_pages[p];
        CMutableHintData::CPage& hint = measured.Pages[p];
        const int start = entityOf(page.Object);
        hint.Length = spanOf(start, page.Part.GetSize());
        if (page.ContentStreams > 0)
        {
            // The streams start where the page object ends: a page object of 400 bytes and streams
            // of 1000 and 500 give offset 400 and length 1500. Without streams of its own both
            // stay 0.
            hint.ContentOffset = spanOf(start, 1);
            hint.ContentLength = spanOf(start + 1, page.ContentStreams);
        }
    }
    measured.FirstPageLocation = adjusted(startOf(entityOf(first.Object)));
    if (m_shared.GetSize() > 0)
        measured.FirstSharedLocation = adjusted(startOf(entityOf(m_shared[0])));
    if (m_outlinesRoot != -1)
    {
        measured.OutlinesLocation = adjusted(startOf(entityOf(m_outlinesRoot)));
        // Works wherever the outline was placed, because its objects are written in one run in
        // both cases.
        measured.OutlinesLength = spanOf(entityOf(m_outlinesRoot), m_outlines.GetSize());
    }
}

void CPdfLinearizer::fillHintStream(bool widest)
{
    // Runs twice: first with widest and zero lengths to reserve room, then with the measured
    // lengths in the narrowest fields that hold them. The second result is no longer than the
    // first.
    Orv::CArray<unsigned char> data;
    int sharedOffset = -1, outlinesOffset = -1;
    WriteHintStream(m_constHints, m_mutableHints, widest, data, sharedOffset, outlinesOffset);
    // On the second run the old stream goes before the memory file it was made from is replaced.
    if (m_hintData)
        m_hints->DeleteStream();
    m_hintData.reset(new Orv::CMemoryFile(data.GetSize()));
    m_hintData->Write(data.GetData(), data.GetSize());
    m_hints->CreateObjectStreamFromFile(*m_hintData);
    // Set on both runs, as narrower fields move the tables that follow. /O is written only when
    // there is an outline.
    setInt(*m_hints, PdfNames::S, sharedOffset);
    if (outlinesOffset >= 0)
        setInt(*m_hints, PdfNames::O, outlinesOffset);
    setInt(*m_hints, PdfNames::Length, data.GetSize());
}

void CPdfLinearizer::FinalizeLinearizationData(Orv::CPtr<CPdfStoredObject>& parameters,
                                               Orv::CPtr<CPdfStoredObject>& hints)
{
    const long long length = m_stored.GetFileLength();
    // The last object before m_firstPageEnd closes the first page's part; the end of the object is
    // taken, not the start of the next.
    const long long firstPageEnd =
        dynamic_cast<CPdfStoredObjectBase&>(m_stored.GetEntity(m_firstPageEnd - 1)).GetFinishPos();
    const long long mainRows = m_mainSection->GetPositionForLinearizationParams();
    // Every value of the dictionary is a 32-bit integer.
    if (length < 1 || length > Placeholder || mainRows < 1)
        ORV_INTERNAL_ERROR();
    setInt(*m_parameters, PdfNames::L, length);
    CPdfValueCreator& creator = m_parameters->GetValueCreator();
    // A new array replaces the one with placeholders. Its second number reaches to the next
    // entity, as the hint tables count it.
    CPdfArray* hintPosition = creator.CreateArray();
    hintPosition->Add(creator.CreateInt(startOf(m_hintsEntity)));
    hintPosition->Add(creator.CreateInt(spanOf(m_hintsEntity, 1)));
    m_parameters->ObjectBodyRW()->AsDict()->SetValue(PdfNames::H, hintPosition);
    setInt(*m_parameters, PdfNames::O, m_objects[m_pages[0].Object].Stored->GetNumber());
    setInt(*m_parameters, PdfNames::E, firstPageEnd);
    setInt(*m_parameters, PdfNames::T, mainRows);
    // Measuring comes first, since fillHintStream writes what is in m_mutableHints.
    measureHintData();
    fillHintStream(false);
    // Both objects now hold their final values; the caller writes them again in their old places,
    // within GetRoomEnd.
    parameters = m_parameters;
    hints = m_hints;
}

} // namespace PdfLinearizer
