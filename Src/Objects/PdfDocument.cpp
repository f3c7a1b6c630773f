/*
 * Holds the parts of a document together and checks that a part is there before passing a call on
 * to it. The objects manager exists from construction, the wrappers arrive once through
 * SetWrappers, and the file state is set by SetFile. For an encrypted file SetCryptionInfo comes
 * first and takes access away; SetPassword then gives it back and makes the object encryptor. The
 * copying methods of objects and values end in CopyObjectFromDocument, which finds earlier copies
 * by unique id, so overlapping copies do no harm.
 */
#include "PdfDocument.h"

#include "HtmlTreeViewVisitor.h"
#include "PdfDecryptor.h"
#include "PdfDigitalSignatureValidator.h"
#include "PdfEncryption.Utils.h"
#include "PdfErrors.h"
#include "PdfFileScanner.h"
#include "PdfNames.h"
#include "PdfObjEncryptor.h"
#include "PdfObject.h"
#include "PdfObjectsManager.h"
#include "PdfUsedObjectsFinder.h"
#include "PdfValues.h"
#include "TempFilePlaceControlerImpl.h"

#include "Orv/Exceptions.h"

#include <vector>

// The document as the owner of its objects: numbering, registration, references, copies between
// documents and encryption. Its pages and catalog are its wrappers', which it forwards to.

namespace Pagewright
{

// The manager is handed a document still under construction. Members are initialized in the order
// of their declaration, so its constructor may keep the pointer but must not use the wrappers, the
// temporary file or anything else declared after m_objectsManager.
CPdfDocument::CPdfDocument()
    : m_objectsManager(std::make_unique<CPdfObjectsManager>(this)),
      m_tempFile(new CTempFilePlaceControlerImpl)
{
}

Orv::CPtr<CPdfDocument> CPdfDocument::CreateOfObjects()
{
    return Orv::CPtr<CPdfDocument>(new CPdfDocument);
}

CPdfDocument::~CPdfDocument()
{
    // Wrappers go before the objects they hold, objects before the values they point to; the value
    // creator goes last, as a member.
    WipeBytes(m_paddedUserPassword);
    m_unloadableItems.reset();
    // Points into the wrappers, so it is cleared before they go; a late GetTypifiedContainer then
    // meets the internal error instead of a dangling pointer.
    m_typifiedContainer = nullptr;
    m_wrappers.reset();
    m_objectEncryptor = nullptr;
    // reset() empties the pointer before it destroys the manager. Destructors of objects must
    // therefore not ask the document for its manager: GetObjectsManager would raise its internal
    // error.
    m_objectsManager.reset();
}

void CPdfDocument::SetWrappers(std::unique_ptr<IPdfDocumentWrappers> wrappers)
{
    if (m_wrappers || !wrappers)
        ORV_INTERNAL_ERROR();
    // Taken before the move, which leaves the parameter empty.
    m_typifiedContainer = &wrappers->GetTypifiedContainer();
    m_wrappers = std::move(wrappers);
}

IPdfDocumentWrappers& CPdfDocument::wrappers() const
{
    if (!m_wrappers)
        ORV_INTERNAL_ERROR(); // a document of objects alone
    return *m_wrappers;
}

// --- pages and catalog: the wrappers' ---------------------------------------------------------------

void CPdfDocument::CreateCatalog()
{
    wrappers().CreateCatalog();
}

IPagesObject* CPdfDocument::FindPagesRoot()
{
    return wrappers().FindPagesRoot();
}

IPagesObject& CPdfDocument::GetOrCreatePagesRoot()
{
    return wrappers().GetOrCreatePagesRoot();
}

void CPdfDocument::MendMissingPagesRoot()
{
    wrappers().MendMissingPagesRoot();
}

bool CPdfDocument::YieldsPage()
{
    return wrappers().YieldsPage();
}

void CPdfDocument::InvalidatePagesCache()
{
    wrappers().InvalidatePagesCache();
}

int CPdfDocument::GetPagesCount()
{
    return wrappers().GetPagesCount();
}

void CPdfDocument::GetAllPagesPdfObjects(Orv::CArray<IPdfObject*>& pages)
{
    wrappers().GetAllPagesPdfObjects(pages);
}

IPageObject* CPdfDocument::GetPage(int index)
{
    return wrappers().GetPage(index);
}

int CPdfDocument::GetPageIndex(IPageObject* page) const
{
    if (page == nullptr)
        ORV_INTERNAL_ERROR();
    return GetPageIndexByObject(page->GetObjectW());
}

int CPdfDocument::GetPageIndexByObject(IPdfObject* object) const
{
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    return wrappers().GetPageIndexByObject(*object);
}

IPageObject* CPdfDocument::AddPage()
{
    return wrappers().AddPage();
}

void CPdfDocument::SwapPages(int first, int second)
{
    wrappers().SwapPages(first, second);
}

void CPdfDocument::RenumberPages(const Orv::CArray<int>& order)
{
    wrappers().RenumberPages(order);
}

void CPdfDocument::RemovePage(int index)
{
    wrappers().RemovePage(index);
}

IResourcesDict& CPdfDocument::GetOrCreateFakeResources()
{
    return wrappers().GetOrCreateFakeResources();
}

// Answers null in a document of objects alone, where most wrapper calls fail; GetRootRef and
// GetInfoRef do the same, so a caller can ask without knowing which kind of document it has.
IResourcesDict* CPdfDocument::GetFakeResources() const
{
    return m_wrappers ? m_wrappers->GetFakeResources() : nullptr;
}

IPdfTypifiedTrailer* CPdfDocument::GetTypifiedTrailer()
{
    return wrappers().GetTypifiedTrailer();
}

const CPdfValue* CPdfDocument::GetRootRef() const
{
    return m_wrappers ? m_wrappers->GetRootRef() : nullptr;
}

const CPdfValue* CPdfDocument::GetInfoRef() const
{
    return m_wrappers ? m_wrappers->GetInfoRef() : nullptr;
}

// --- copying between documents ------------------------------------------------------------------------

CPdfObject* CPdfDocument::CopyObjectFromDocument(CPdfObject* object)
{
    if (object == nullptr || object->GetPdfDocument() == nullptr)
        ORV_INTERNAL_ERROR();
    // Tested before the look-up by id, which would find the object itself and hand it back as if
    // it were a copy.
    if (object->GetPdfDocument() == this)
        return nullptr;
    // A copy has its source's unique id, so a second request for the same source object ends here.
    // When two copied pages share a font, the second page gets the font copy made for the first.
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

CPdfObject* CPdfDocument::CopyObjectsFromPage(CPdfDocument* source, int index, bool withCatalogEntries)
{
    if (source == nullptr)
        ORV_INTERNAL_ERROR();
    // The source's wrappers do the work, so the source must be a whole document; one of objects
    // alone is an internal error.
    return source->wrappers().CopyPageInto(*this, index, withCatalogEntries);
}

void CPdfDocument::DeepCopyValue(CPdfDocument* source, const CPdfValue* value)
{
    if (source == nullptr)
        ORV_INTERNAL_ERROR();
    if (value == nullptr)
        return;
    // The finder fills this table and is gone at the end of its statement; the copying starts only
    // when the walk is complete.
    Orv::CHashTable<const CPdfObject*> found;
    CPdfUsedObjectsFinder(source, found).VisitValue(value);
    CopyFoundObjects(found);
}

void CPdfDocument::CopyFoundObjects(const Orv::CHashTable<const CPdfObject*>& found)
{
    // Results are dropped: an object copied earlier is merely found again, and one of this
    // document gives null.
    for (int i = 0; i < found.GetCount(); ++i)
        CopyObjectFromDocument(const_cast<CPdfObject*>(found.GetKeyAt(i)));
}

// --- diagnostics and passwords ------------------------------------------------------------------------

void CPdfDocument::DebugDump(const Orv::CUnicodeString& path) const
{
    CHtmlTreeViewVisitor visitor(this);
    visitor.VisitDocument();
    Orv::CFile::WriteText(path, visitor.GetResultHtml());
}

bool CPdfDocument::ValidateByteRanges(const Orv::CArray<int>& byteRanges) const
{
    CPdfDigitalSignatureValidator validator(this, byteRanges);
    // The validator counts as valid until it has walked, so IsValid means something only after
    // this call.
    validator.VisitValue(GetRootRef());
    return validator.IsValid();
}

void CPdfDocument::SetPassword(const Orv::CUnicodeString& password)
{
    if (!m_cryptionInfo)
        ORV_INTERNAL_ERROR();
    if (m_accessMode == AccessFull)
        return;
    TCryptBytes fileId;
    const CPdfArray* id = wrappers().GetId();
    // The identifier must be in place before a password is tried: its first string goes into the
    // decryptor, and a missing one is an internal error, not a rejected password.
    if (id == nullptr || id->GetSize() < 1 || id->GetItem(0)->GetValueType() != pdfString)
        ORV_INTERNAL_ERROR();
    id->GetItem(0)->AsString()->GetText(fileId);
    CPdfDecryptor decryptor(*m_cryptionInfo, fileId);
    int mode = AccessNone;
    // The owner password is tried first because it gives more. With user access already given,
    // only the owner password can change anything: the user password entered again leaves mode at
    // AccessNone, and the return below keeps AccessUser and the present encryptor.
    if (decryptor.CreateKeyByOwnerPassword(password))
        mode = AccessFull;
    else if (m_accessMode == AccessNone && decryptor.CreateKeyByUserPassword(password))
        mode = AccessUser;
    if (mode == AccessNone)
        return;
    m_accessMode = mode;
    m_permissionsConfirmed = decryptor.PermsMatch();
    m_paddedUserPassword = decryptor.GetPaddedUserPassword();
    // Writes the decryptor's values back before the encryptor is built, since that takes its
    // FileKey from m_cryptionInfo.
    decryptor.GetCryptionInfo(*m_cryptionInfo);
    m_objectEncryptor = Orv::CPtr<IPdfEncryptor>(
        new CPDFObjEncryptor(m_cryptionInfo->FileKey, m_cryptionInfo->IsAES, m_cryptionInfo->R));
}

void CPdfDocument::SetCryptionInfo(const CPdfCryptionInfo& info)
{
    m_cryptionInfo = std::make_unique<CPdfCryptionInfo>(info);
    // A document starts with AccessFull, with which SetPassword returns at once; only this step
    // makes it try passwords.
    m_accessMode = AccessNone;
}

void CPdfDocument::CopyCryptionFrom(const CPdfDocument& other)
{
    if (!other.m_cryptionInfo)
        ORV_INTERNAL_ERROR();
    // A copy of its own, so that a password accepted later in one document does not change the
    // values of the other. The padded password and the encryptor are not taken here;
    // AdoptDecryption adds them.
    m_cryptionInfo = std::make_unique<CPdfCryptionInfo>(*other.m_cryptionInfo);
    m_accessMode = other.m_accessMode;
    m_permissionsConfirmed = other.m_permissionsConfirmed;
}

void CPdfDocument::AdoptDecryption(const CPdfDocument& other)
{
    CopyCryptionFrom(other);
    m_paddedUserPassword = other.m_paddedUserPassword;
    m_objectEncryptor = other.m_objectEncryptor;
}

// Stops at the first header that qualifies. It needs an input file, as GetFileScan fails without
// one. Number 0 is passed over because it heads the list of free entries and names no object.
bool CPdfDocument::ScanFindsOtherObjects()
{
    // Cross-reference streams are no objects of a document.
    for (const CPdfFileScan::CHeader& header : GetFileScan().NewestHeaders())
        if (header.Number >= 1 && header.Generation >= 0 &&
            (header.Hints & CPdfFileScan::HintXrefStream) == 0 &&
            !GetObjectsManager().HasObject(header.Number, header.Generation))
            return true;
    return false;
}

void CPdfDocument::SetFile(Orv::CBaseFile* file, long long baseOffset)
{
    m_file = file;
    m_objectsFile = file != nullptr ? std::make_unique<CBlockReadFile>(*file) : nullptr;
    m_baseOffset = baseOffset;
    // The scan belongs to the former file and offset; kept, it would be returned by GetFileScan
    // for the new one.
    m_fileScan.reset();
}

void CPdfDocument::TakeEverythingFromFile()
{
    // Loading may register objects (a repaired page tree's copies): the pass is made again until it
    // finds no new one.
    CPdfObjectsManager& manager = GetObjectsManager();
    // Starting at -1 gives at least one pass, even with no objects. With 40 objects of which
    // loading registers 2 more, the first pass ends at 42 and a second runs; that one leaves 42
    // and ends the loop. Objects already taken are visited again, so TakeFromFile must bear
    // repeated calls.
    for (int before = -1; before != Count();)
    {
        before = Count();
        // Gathered before anything is loaded, so that objects registered by loading do not disturb
        // the walk over positions.
        std::vector<CPdfObject*> objects;
        for (int position = manager.GetFirstPosition(); position != -1;
             position = manager.GetNextPosition(position))
            if (CPdfObject* object = manager.GetObjectW(position))
                objects.push_back(object);
        for (CPdfObject* object : objects)
            object->TakeFromFile();
    }
}

const CPdfFileScan& CPdfDocument::GetFileScan()
{
    if (m_file == nullptr)
        ORV_INTERNAL_ERROR();
    // A negative offset, as the member has before SetFile, means a scan from the start of the
    // file.
    if (!m_fileScan)
        m_fileScan = std::make_unique<CPdfFileScan>(*m_file, std::max(0LL, m_baseOffset));
    return *m_fileScan;
}

CPdfObjectsManager& CPdfDocument::GetObjectsManager() const
{
    if (!m_objectsManager)
        ORV_INTERNAL_ERROR();
    return *m_objectsManager;
}

// The cast gives null for a null pointer as well as for another implementation of the interface,
// so both are internal errors for ReplaceObject and ExchangeObjects.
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
    // Objects are appended, so the caller must pass an empty array; leftovers would pass for
    // objects of this document.
    if (objects.GetSize() != 0)
        ORV_INTERNAL_ERROR();
    // Positions are the manager's own and not object numbers: step only with GetNextPosition,
    // until -1.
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

CPdfRefTarget* CPdfDocument::GetRefTarget(int number, int generation)
{
    return GetObjectsManager().GetOrCreateRefTarget(number, generation);
}

long long CPdfDocument::GetRefTargetId(int number, int generation)
{
    return GetObjectsManager().GetRefTargetId(number, generation);
}

CPdfRefTarget* CPdfDocument::GetRefTargetById(const long long& id) const
{
    return GetObjectsManager().GetRefTargetById(id);
}

bool CPdfDocument::GetObjectNumbering(const long long& objectId, int& number, int& generation) const
{
    const CPdfObject* object = GetObjectsManager().GetObjectById(objectId);
    // The number and generation stay as the caller set them when the id is unknown, so the result
    // must be checked before they are used.
    if (object == nullptr)
        return false;
    number = object->GetRefNumber();
    generation = object->GetGeneration();
    return true;
}

CPdfObject* CPdfDocument::GetTargetObject(const CPdfRefTarget& target) const
{
    CPdfObjectsManager& manager = GetObjectsManager();
    // An attached target follows its object by id, whatever number that object has now. One not
    // attached yet has only the numbers it was made with: a target for 12 0 is looked up as object
    // 12, generation 0, and gives null while the manager finds none.
    if (target.IsAttached())
        return manager.GetObjectById(target.GetAttachedObjectId());
    return manager.GetObjectW(target.GetStoredNumber(), target.GetStoredGeneration());
}

bool CPdfDocument::GetTargetNumbering(long long targetId, int& number, int& generation) const
{
    return GetObjectsManager().GetTargetNumbering(targetId, number, generation);
}

CPdfObject* CPdfDocument::GetObjectByTargetId(long long targetId, int& number, int& generation) const
{
    return GetObjectsManager().GetObjectByTargetId(targetId, number, generation);
}

CPdfValue* CPdfDocument::GetObjectBody(CPdfObject& object) const
{
    return object.GetObjectBody();
}

CFileObjectsCache<IStructureElementDictUnloadable>& CPdfDocument::GetUnloadableItemsStorage() const
{
    // Made inside a const method, which the mutable member allows. The reference stays good until
    // the destructor, which drops this store before the wrappers.
    if (!m_unloadableItems)
        m_unloadableItems = std::make_unique<CFileObjectsCache<IStructureElementDictUnloadable>>();
    return *m_unloadableItems;
}

} // namespace Pagewright
