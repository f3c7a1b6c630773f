#include "PdfDocument.h"

#include "PdfErrors.h"
#include "PdfFileScanner.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfObjectsManager.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"

#include <vector>

// The document as the owner of its objects: numbering, registration, references and encryption. Its
// construction, pages and copies stand on the typed wrappers and live with the document operations.

namespace Pagewright
{

void CPdfDocument::SetCryptionInfo(const CPdfCryptionInfo& info)
{
    m_cryptionInfo = std::make_unique<CPdfCryptionInfo>(info);
    m_accessMode = AccessNone;
}

void CPdfDocument::CopyCryptionFrom(const CPdfDocument& other)
{
    if (!other.m_cryptionInfo)
        ORV_INTERNAL_ERROR();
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
    m_fileScan.reset();
}

void CPdfDocument::TakeEverythingFromFile()
{
    // Loading may register objects (a repaired page tree's copies): the pass is made again until it
    // finds no new one.
    CPdfObjectsManager& manager = GetObjectsManager();
    for (int before = -1; before != Count();)
    {
        before = Count();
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
    if (object == nullptr)
        return false;
    number = object->GetRefNumber();
    generation = object->GetGeneration();
    return true;
}

CPdfObject* CPdfDocument::GetTargetObject(const CPdfRefTarget& target) const
{
    CPdfObjectsManager& manager = GetObjectsManager();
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
    if (!m_unloadableItems)
        m_unloadableItems = std::make_unique<CFileObjectsCache<IStructureElementDictUnloadable>>();
    return *m_unloadableItems;
}

} // namespace Pagewright
