/*
 * Joins the parts of an open PDF: the objects manager that holds the indirect objects, the
 * container of typed wrappers with the trailer, the temporary file and the encryption state. Most
 * object calls pass straight to the manager after a check that it exists. SetCryptionInfo has to
 * come before SetPassword, which also needs the trailer's file id and on success makes the object
 * encryptor. Pages are found by walking the page tree anew on each request, while their wrappers
 * are kept in the container under the dictionary's unique id.
 */
#include "PdfDocument.h"

#include "HtmlTreeViewVisitor.h"
#include "PdfDecryptor.h"
#include "PdfDigitalSignatureValidator.h"
#include "PdfNames.h"
#include "PdfObjEncryptor.h"
#include "PdfValues.h"
#include "TempFilePlaceControlerImpl.h"
#include "TypifiedObjectsContainer.h"
#include "TypifiedPdfObjects/PageObjectImpl.h"

#include "Orv/Exceptions.h"

#include <unordered_set>
#include <vector>

namespace Pagewright
{

CPdfDocument::CPdfDocument()
    : m_objectsManager(std::make_unique<CPdfObjectsManager>(this)),
      m_tempFile(new CTempFilePlaceControlerImpl)
{
    // Made in the body, when the manager and the temporary file already exist, because the
    // container is handed this document.
    m_typifiedContainer = std::make_unique<CTypifiedObjectsContainer>(this);
}

CPdfDocument::~CPdfDocument()
{
    // Wrappers go before the objects they hold, objects before the values they point to; the value
    // creator goes last, as a member.
    m_unloadableItems.reset();
    m_typifiedContainer.reset();
    m_objectEncryptor = nullptr;
    m_objectsManager.reset();
}

void CPdfDocument::SetCryptionInfo(const CPdfCryptionInfo& info)
{
    m_cryptionInfo = std::make_unique<CPdfCryptionInfo>(info);
    // Back to no access: a password has to be given again for the new parameters.
    m_accessMode = 0;
}

// Raises the access mode from 0 (none) to 1 (user) or 2 (owner) and never lowers it. A wrong
// password changes nothing and raises no error, so the caller has to look at the access mode
// afterwards. Calling without encryption parameters, or without a file id whose first item is a
// direct string, is an internal error.
void CPdfDocument::SetPassword(const Orv::CUnicodeString& password)
{
    if (!m_cryptionInfo)
        ORV_INTERNAL_ERROR();
    if (m_accessMode == 2)
        return;
    TCryptBytes fileId;
    const CPdfArray* id = m_typifiedContainer->GetId();
    if (id == nullptr || id->GetSize() < 1 || id->GetItem(0)->GetValueType() != pdfString)
        ORV_INTERNAL_ERROR();
    id->GetItem(0)->AsString()->GetText(fileId);
    CPdfDecryptor decryptor(*m_cryptionInfo, fileId);
    int mode = 0;
    // The owner password is tried first, so a password that fits both gives mode 2. In mode 1 only
    // the owner password is tried: a user password given again leaves mode at 0 and the earlier
    // key in place.
    if (decryptor.CreateKeyByOwnerPassword(password))
        mode = 2;
    else if (m_accessMode == 0 && decryptor.CreateKeyByUserPassword(password))
        mode = 1;
    if (mode == 0)
        return;
    m_accessMode = mode;
    m_permissionsConfirmed = decryptor.PermsMatch();
    // Writes the decryptor's result back before the encryptor is made, because the next line takes
    // FileKey from m_cryptionInfo.
    decryptor.GetCryptionInfo(*m_cryptionInfo);
    m_objectEncryptor = Orv::CPtr<IPdfEncryptor>(
        new CPDFObjEncryptor(m_cryptionInfo->FileKey, m_cryptionInfo->IsAES, m_cryptionInfo->R));
}

void CPdfDocument::SetFile(Orv::CBaseFile* file, long long baseOffset)
{
    m_file = file;
    m_baseOffset = baseOffset;
}

CPdfObjectsManager& CPdfDocument::GetObjectsManager() const
{
    if (!m_objectsManager)
        ORV_INTERNAL_ERROR();
    return *m_objectsManager;
}

// Takes the interface back to the class the manager works with. Null fails the cast as well, so it
// ends in the same internal error as a foreign implementation.
CPdfObject* CPdfDocument::asPdfObject(IPdfObject* object)
{
    CPdfObject* result = dynamic_cast<CPdfObject*>(object);
    if (result == nullptr)
        ORV_INTERNAL_ERROR();
    return result;
}

void CPdfDocument::ReplaceObject(IPdfObject* oldObject, IPdfObject* replacing)
{
    GetObjectsManager().ReplaceObject(asPdfObject(oldObject), asPdfObject(replacing));
}

void CPdfDocument::ExchangeObjects(IPdfObject* first, IPdfObject* second)
{
    GetObjectsManager().ExchangeObjects(asPdfObject(first), asPdfObject(second));
}

IPdfObject* CPdfDocument::AddObject()
{
    const int number = GetObjectsManager().AllocatedObjectFreeNumber();
    return new CPdfObject(number, 0, nullptr, this); // held by the objects manager from here on
}

int CPdfDocument::Count() const
{
    return GetObjectsManager().Count();
}

int CPdfDocument::GetFirstPosition() const
{
    return GetObjectsManager().GetFirstPosition();
}

int CPdfDocument::GetNextPosition(int position) const
{
    return GetObjectsManager().GetNextPosition(position);
}

IPdfObject* CPdfDocument::GetObjectW(int position)
{
    return GetObjectsManager().GetObjectW(position);
}

int CPdfDocument::GetMaxObjectNumber() const
{
    return GetObjectsManager().GetMaxObjectNumber();
}

void CPdfDocument::SetMinObjectNumber(int number)
{
    GetObjectsManager().SetMinObjectNumber(number);
}

void CPdfDocument::GetAllObjects(Orv::CArray<IPdfObject*>& objects)
{
    // The array must come in empty; the objects are appended and never replace older content.
    if (objects.GetSize() != 0)
        ORV_INTERNAL_ERROR();
    for (int position = GetFirstPosition(); position != -1; position = GetNextPosition(position))
        objects.Add(GetObjectW(position));
}

void CPdfDocument::RegisterObject(CPdfObject* object)
{
    GetObjectsManager().RegisterObject(object);
}

void CPdfDocument::RegisterObject(CPdfObject* object, const CPdfRefTarget& target)
{
    GetObjectsManager().RegisterObject(object, target);
}

void CPdfDocument::DeleteObject(CPdfObject* object)
{
    GetObjectsManager().DeleteItem(object);
}

// Makes the target when there is none yet, so asking for a number is enough to create it;
// GetRefTargetById takes an id instead.
CPdfRefTarget* CPdfDocument::GetRefTarget(int number, int generation)
{
    return GetObjectsManager().GetOrCreateRefTarget(number, generation);
}

CPdfRefTarget* CPdfDocument::GetRefTargetById(const long long& id) const
{
    return GetObjectsManager().GetRefTargetById(id);
}

// When the id is unknown the result is false, and number and generation keep what the caller had
// in them.
bool CPdfDocument::GetObjectNumbering(const long long& objectId, int& number, int& generation) const
{
    const CPdfObject* object = GetObjectsManager().GetObjectById(objectId);
    if (object == nullptr)
        return false;
    number = object->GetRefNumber();
    generation = object->GetGeneration();
    return true;
}

CPdfObject* CPdfDocument::GetTargetObject(const CPdfRefTarget& target) const
{
    CPdfObjectsManager& manager = GetObjectsManager();
    // An attached target is found by the object's id, so it still leads there after the object's
    // number changes. Only an unattached one relies on the number and generation stored in it.
    if (target.IsAttached())
        return manager.GetObjectById(target.GetAttachedObjectId());
    return manager.GetObjectW(target.GetStoredNumber(), target.GetStoredGeneration());
}

CPdfValue* CPdfDocument::GetObjectBody(CPdfObject& object) const
{
    return object.GetObjectBody();
}

// Counts the pages the tree walk reaches and does not read /Count, so it agrees with the indexes
// GetPage accepts. Each call walks the whole tree; keep the result rather than calling it in a
// loop condition.
int CPdfDocument::GetPagesCount()
{
    Orv::CArray<IPdfObject*> pages;
    GetAllPagesPdfObjects(pages);
    return pages.GetSize();
}

namespace
{

// The dictionary of the object, following references; null when the object is missing, not a
// dictionary or too damaged to load (a damaged node of the page tree is passed over).
CPdfDictionary* loadedDictionary(CPdfObject* object, const IPdfReferenceResolver* document)
{
    if (object == nullptr)
        return nullptr;
    try
    {
        CPdfValue* body = object->GetObjectBody();
        return body != nullptr ? body->AsDict(document) : nullptr;
    }
    catch (Orv::CCheckException* e)
    {
        // Exceptions are thrown as pointers here, so the handler has to release them. Other
        // exception types pass through to the caller.
        e->Delete();
        return nullptr;
    }
}

// Null when /Kids is missing, is no array or cannot be loaded; the caller then takes the node for
// a page.
CPdfArray* loadedKids(CPdfDictionary& node, const IPdfReferenceResolver* document)
{
    try
    {
        CPdfValue* kids = node.GetValue(PdfNames::Kids);
        return kids != nullptr ? kids->AsArray(document) : nullptr;
    }
    catch (Orv::CCheckException* e)
    {
        e->Delete();
        return nullptr;
    }
}

} // namespace

// Appends the pages in reading order. With kids [A, B] at the top and kids [1, 2] under A, the
// stack gives A, 1, 2, B and the pages are 1, 2, B. Without a loadable catalog nothing is added.
void CPdfDocument::GetAllPagesPdfObjects(Orv::CArray<IPdfObject*>& pages)
{
    const CPdfObjRef* rootRef = m_typifiedContainer->GetRootRef();
    CPdfDictionary* catalog =
        rootRef != nullptr ? loadedDictionary(rootRef->GetObjectW(this), this) : nullptr;
    if (catalog == nullptr)
        return;
    // Depth first in kid order; a node met twice (a cycle or a shared kid) counts once.
    std::unordered_set<long long> visited;
    // May put a null on the stack when the catalog has no /Pages; the check in the loop drops it.
    std::vector<const CPdfValue*> stack{catalog->GetValue(PdfNames::Pages)};
    while (!stack.empty())
    {
        const CPdfValue* node = stack.back();
        stack.pop_back();
        // Only nodes given by reference count: a dictionary written directly into /Kids has no
        // object to return.
        if (node == nullptr || node->GetValueType() != pdfRef)
            continue;
        CPdfObject* object = node->AsRef()->GetObjectW(this);
        if (object == nullptr || !visited.insert(object->GetUniqueId()).second)
            continue;
        CPdfDictionary* dictionary = loadedDictionary(object, this);
        if (dictionary == nullptr)
            continue;
        CPdfArray* kids = loadedKids(*dictionary, this);
        // The lack of kids decides what a page is; /Type is not looked at. An empty /Kids array is
        // not null, so such a node adds no page.
        if (kids == nullptr)
        {
            pages.Add(object);
            continue;
        }
        // Pushed from last to first, so that the first kid is popped first.
        for (int i = kids->GetSize() - 1; i >= 0; --i)
            stack.push_back(kids->GetItem(i));
    }
}

// Takes an index from 0 in the order of the tree walk; one outside the range gives null and no
// error. Asking again for the same page returns the wrapper made the first time, as long as the
// container keeps it.
IPageObject* CPdfDocument::GetPage(int index)
{
    Orv::CArray<IPdfObject*> pages;
    GetAllPagesPdfObjects(pages);
    if (index < 0 || index >= pages.GetSize())
        return nullptr;
    CPdfObject* object = asPdfObject(pages[index]);
    // The walk lists only objects whose body loaded as a dictionary, so the body is used here
    // without a null test.
    const CPdfDictionary* dict = object->GetObjectBody()->AsDict(this);
    if (CPageObjectImpl* cached = m_typifiedContainer->GetTypifiedItemOf<CPageObjectImpl>(dict))
        return cached;
    Orv::CPtr<CPageObjectImpl> page(new CPageObjectImpl(Orv::CPtr<CPdfObject>(object), *m_typifiedContainer));
    // Registered before the raw pointer is returned, because the local pointer gives up its share
    // at the return. The id must be that of the dictionary by which the lookup above searches.
    m_typifiedContainer->AddTypifiedItem(page, dict->GetUniqueId());
    return page.Get();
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

// Made on first use, even through a const document; the destructor releases it before the other
// parts.
CFileObjectsCache<IStructureElementDictUnloadable>& CPdfDocument::GetUnloadableItemsStorage() const
{
    if (!m_unloadableItems)
        m_unloadableItems = std::make_unique<CFileObjectsCache<IStructureElementDictUnloadable>>();
    return *m_unloadableItems;
}

} // namespace Pagewright
