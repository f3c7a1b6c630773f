/*
 * Keeps a document's wrappers: the catalog and the information dictionary in members of their own,
 * the others in a list keyed by the unique id of their dictionary. A lookup tries the catalog
 * first, then the list. SetRoot must run before GetRoot, whereas the information dictionary is
 * made on first request. Wrappers deleted from the list move to a second one that still holds
 * them. The structure check starts at the catalog and goes through the list while that grows.
 */
#include "TypifiedObjectsContainer.h"

#include "CheckReport.h"
#include "IPdfCheckingCallback.h"
#include "PdfDocument.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfTypifiedItem.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

CTypifiedObjectsContainer::CTypifiedObjectsContainer(CPdfDocument* document,
                                                     IDocumentLevelWrappers& documentLevel,
                                                     IInteractiveFactory* interactive)
    : m_document(document), m_documentLevel(documentLevel), m_interactive(interactive)
{
    if (document == nullptr)
        ORV_INTERNAL_ERROR();
}

IInteractiveFactory& CTypifiedObjectsContainer::GetInteractiveFactory() const
{
    if (m_interactive == nullptr)
        ORV_INTERNAL_ERROR();
    return *m_interactive;
}

CTypifiedObjectsContainer::~CTypifiedObjectsContainer() = default;

void CTypifiedObjectsContainer::SetRoot(CPdfObject* root)
{
    // Comes first because it rejects a null object or one of another document, before root is
    // dereferenced below.
    m_rootRef = referenceTo(root);
    // A catalog that is no dictionary, or too damaged to load, leaves an empty one: the document still
    // opens, and its pages are searched for.
    if (CPdfTypifiedItem::LoadedDict(root) == nullptr)
        root->SetObjectBody(m_document->GetValueCreator().CreateDictionary());
    Orv::CPtr<ICatalogObject> catalog = m_documentLevel.MakeCatalog(*root, *this);
    // Kept beside m_root so that rootItemOf can ask the catalog for its dictionary without a cast
    // on each lookup.
    m_rootItem = dynamic_cast<CPdfTypifiedItem*>(catalog.Get());
    if (m_rootItem == nullptr)
        ORV_INTERNAL_ERROR();
    m_root = std::move(catalog);
}

ICatalogObject* CTypifiedObjectsContainer::GetRoot()
{
    if (!m_root)
        ORV_INTERNAL_ERROR();
    return m_root.Get();
}

void CTypifiedObjectsContainer::SetInfoDict(CPdfObject* info)
{
    m_infoRef = referenceTo(info);
    // Nothing is repaired here, unlike the catalog: the body must already be a dictionary, which
    // is why GetOrCreateInfoDict sets one before it calls this.
    if (info->GetObjectBody() == nullptr || info->GetObjectBody()->GetValueType() != pdfDict)
        ORV_INTERNAL_ERROR();
    m_info = m_documentLevel.MakeInfoDict(*info, *this);
}

IDocumentInfoObject* CTypifiedObjectsContainer::GetOrCreateInfoDict()
{
    if (!m_info)
    {
        auto* object = static_cast<CPdfObject*>(m_document->AddObject());
        object->SetObjectBody(m_document->GetValueCreator().CreateDictionary());
        SetInfoDict(object);
    }
    return m_info.Get();
}

// Merges rather than replaces: an entry that is empty in the source keeps whatever value the
// target already has. A null source changes nothing and creates no dictionary.
void CTypifiedObjectsContainer::SetInfoDict(const IDocumentInfoObject* source)
{
    if (source == nullptr)
        return;
    IDocumentInfoObject* target = GetOrCreateInfoDict();
    // Empty text stands for an absent entry (or one that is no text): nothing to copy.
    const auto copy = [source, target](const Orv::CString& key)
    {
        const Orv::CUnicodeString text = source->Get(key);
        if (!text.IsEmpty())
            target->Set(key, text);
    };
    for (const Orv::CString* key :
         {&PdfNames::Author, &PdfNames::CreationDate, &PdfNames::Creator, &PdfNames::Keywords,
          &PdfNames::ModDate, &PdfNames::Producer, &PdfNames::Subject, &PdfNames::Title})
        copy(*key);
    // The custom keys are collected before any of them is written, so the writes cannot disturb
    // the listing even if source and target are the same wrapper.
    Orv::CArray<Orv::CString> custom;
    source->GetAllCustomKeys(custom);
    for (const Orv::CString& key : custom)
        copy(key);
}

void CTypifiedObjectsContainer::AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem> item, long long id)
{
    if (!item)
        ORV_INTERNAL_ERROR();
    m_items.Add(id, std::move(item));
}

// The catalog's wrapper is not put into m_items by SetRoot, so it needs this test of its own. It
// compares against the current dictionary of the catalog, not one remembered from SetRoot.
IPdfTypifiedItem* CTypifiedObjectsContainer::rootItemOf(const CPdfDictionary* dict) const
{
    if (m_rootItem == nullptr || dict == nullptr)
        return nullptr;
    return m_rootItem->Dict() == dict ? m_root.Get() : nullptr;
}

IPdfTypifiedItem* CTypifiedObjectsContainer::GetTypifiedItem(const CPdfDictionary* dict) const
{
    if (IPdfTypifiedItem* root = rootItemOf(dict))
        return root;
    IPdfTypifiedItem* found = nullptr;
    // Several wrappers may stand under one dictionary; the first one visited is the answer, and
    // the rest are passed over.
    forEachItem(dict,
                [&found](IPdfTypifiedItem* item)
                {
                    if (found == nullptr)
                        found = item;
                });
    return found;
}

void CTypifiedObjectsContainer::DeleteItem(const CPdfDictionary* dict)
{
    if (dict == nullptr)
        return;
    // The wrappers must be in m_dropped before the list lets go of them; in the reverse order, one
    // held by the list alone would be destroyed and earlier pointers to it would dangle. The
    // catalog's wrapper is not affected.
    forEachItem(dict, [this](IPdfTypifiedItem* item) { m_dropped.Add(Orv::CPtr<IPdfTypifiedItem>(item)); });
    m_items.RemoveAllKeys(dict->GetUniqueId());
}

CPdfObjRef* CTypifiedObjectsContainer::referenceTo(CPdfObject* object) const
{
    if (object == nullptr || object->GetPdfDocument() != m_document)
        ORV_INTERNAL_ERROR();
    return m_document->GetValueCreator().CreateRef(object->GetRefNumber(), object->GetGeneration(),
                                                   *m_document);
}

void CTypifiedObjectsContainer::GetId(TCryptBytes& first, TCryptBytes& second) const
{
    // Both items are tested before either is read, so the caller gets both halves or neither: an
    // array of a string and a number leaves first and second untouched.
    if (m_id == nullptr || m_id->GetSize() != 2)
        return;
    // A damaged /ID (a reference, a number) is the file's fault: it reads as no identifier.
    for (int i = 0; i < 2; ++i)
        if (m_id->GetItem(i)->GetValueType() != pdfString)
            return;
    m_id->GetItem(0)->AsString()->GetText(first);
    m_id->GetItem(1)->AsString()->GetText(second);
}

void CTypifiedObjectsContainer::SetId(const Orv::CFastArray<unsigned char, 32>& id)
{
    CPdfValueCreator& creator = m_document->GetValueCreator();
    CPdfArray* array = creator.CreateArray();
    // Both halves get the same bytes, but as two separate string values, one for each array item.
    array->Add(creator.CreateString(id));
    array->Add(creator.CreateString(id));
    m_id = array;
}

void CTypifiedObjectsContainer::CheckStructureIntegrity(const IPdfCheckingCallback& callback) const
{
    // The unset version (-1) counts as out of range too.
    if (static_cast<unsigned>(m_version) >= 9u)
    {
        callback.OnCheckMessage(CheckSeverityError, CheckDocumentVersionOutOfRange, Orv::CUnicodeString());
        return;
    }
    if (m_rootRef == nullptr)
    {
        callback.OnCheckMessage(CheckSeverityError, CheckDocumentWithoutRoot, Orv::CUnicodeString());
        return;
    }
    // From the catalog down: each wrapper is checked, then makes the wrappers of its children. By
    // position, re-reading the count: the wrappers made are appended and so checked by this walk too.
    const auto checkAndBuild = [&callback](IPdfTypifiedItem& item)
    {
        // The check precedes the building, so an item that fails gets no child wrappers, and its
        // failure ends the whole walk.
        if (!item.CheckIntegrity(callback))
            return false;
        if (auto* typed = dynamic_cast<CPdfTypifiedItem*>(&item))
            typed->BuildTypifiedChildren();
        return true;
    };
    if (m_root && !checkAndBuild(*m_root))
        return;
    for (int position = 0; position < m_items.GetCount(); ++position)
    {
        // A counted copy rather than a reference into the list: building children may append to
        // m_items while this wrapper is still in use.
        const Orv::CPtr<IPdfTypifiedItem> item = m_items.GetValueAt(position);
        if (!checkAndBuild(*item))
            return;
    }
}

} // namespace Pagewright
