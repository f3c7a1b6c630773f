#include "PdfObjectsManager.h"

#include "DamagePlace.h"
#include "InvalidFileReport.h"
#include "ObjectOffsetCheck.h"
#include "PdfDocument.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace Pagewright
{

namespace
{

// The decoded data the object streams keep: the streams of most files whole (the 1,242 streams of
// qpdf's 100-page performance file decode to 11.7 MB).
constexpr long long DecodedObjectStreamsBudget = 32LL << 20;

} // namespace

CPdfObjectsManager::CPdfObjectsManager(CPdfDocument* document)
    : m_document(document), m_decodedObjectStreams(DecodedObjectStreamsBudget)
{
    if (m_document == nullptr)
        ORV_INTERNAL_ERROR();
}

CPdfObjectsManager::~CPdfObjectsManager() = default;

void CPdfObjectsManager::RegisterUnparsedObjects(std::vector<COffsetRecord> records,
                                                 const std::unordered_set<int>& skipped)
{
    COffsetRecordsByNumber byNumber;
    byNumber.Assign(records);
    records = {};
    RegisterUnparsedObjects(std::move(byNumber), skipped);
}

void CPdfObjectsManager::RegisterUnparsedObjects(COffsetRecordsByNumber records,
                                                 const std::unordered_set<int>& skipped)
{
    m_skipped = skipped;
    // Records still waiting from an earlier call stay unless the new ones name their numbers.
    records.AddFrom(m_records);
    m_records = std::move(records);
    if (m_records.IsEmpty())
        return;
    raiseMaxNumber(m_records.HighestNumber());
    // The block covers the numbers up to the highest one near the records' count: a damaged table's
    // single row numbered two billion would otherwise take a flag per number (256 MB) and as many ids.
    // Numbers beyond it get their targets made as other numbers do.
    const int highest = m_records.HighestNumber(2LL * static_cast<long long>(m_records.GetCount()) + 65536);
    if (m_reservedBase == -1 && highest > 0)
    {
        m_reservedCount = highest + 1;
        m_reservedBase = CObjectUniqueId::ReserveIds(2LL * m_reservedCount);
        m_objectBase = m_reservedBase + m_reservedCount;
        m_retired.assign(static_cast<size_t>(m_reservedCount), false);
    }
}

void CPdfObjectsManager::raiseMaxNumber(int number)
{
    if (number > m_maxNumber)
        m_maxNumber = number;
}

CPdfObject* CPdfObjectsManager::parseObject(const COffsetRecord& record)
{
    m_records.Take(record.Number);
    if (m_skipped.count(record.Number) != 0)
        return nullptr;
    const long long id =
        record.Number >= 1 && record.Number < m_reservedCount ? m_objectBase + record.Number : -1;
    // The number's object may be made already, read while the table was being rebuilt: it stays.
    if (id != -1)
        if (CPdfObject* made = GetObjectById(id))
            return made;
    if (record.Compressed && record.Offset == record.Number)
    {
        // No object lies inside itself: the entry is damage, and the object's own header is looked for
        // in the file.
        // Made before the report, which raises when the repair is refused: the record is taken.
        CPdfObject* made =
            new CPdfObject(m_document, record.Number, 0, CPdfObjectPlace::InFile(-1, false), id);
        const CDamagePlace place(record.Number, record.Generation, -1);
        WarnInvalidFile();
        return made;
    }
    if (!record.Compressed)
    {
        if (record.Offset == 0)
            return nullptr;
        if (record.Offset == COffsetRecord::ZeroOffsetInUse)
        {
            // Told when the object is looked for (a walk over every object looks for each), not while the
            // sections are read.
            WarnStructure(MSG_PAGEWRIGHT_XREF_OFFSET_ZERO,
                          CDamagePlace::Describe(record.Number, record.Generation, -1));
            return nullptr;
        }
        Orv::CBaseFile* file = m_document->GetObjectsFile();
        if (file == nullptr)
            ORV_INTERNAL_ERROR();
        const long long position = record.Offset + std::max(0LL, m_document->GetBaseOffset());
        int number = record.Number;
        int generation = record.Generation;
        int headerSize = 0;
        bool confirmed = IsCorrectObjectOffset(*file, position, number, generation, &headerSize);
        // The entry points at another object's header: this number's own header is looked for (near the
        // entry's place, then in the whole file) rather than taking the other object.
        const bool misplaced = confirmed && number != record.Number;
        if (!confirmed || misplaced)
        {
            confirmed = false;
            number = record.Number;
            generation = record.Generation;
        }
        CPdfObject* made = new CPdfObject(m_document, number, generation,
                                          CPdfObjectPlace::InFile(position, confirmed, headerSize), id);
        if (misplaced)
        {
            const CDamagePlace place(record.Number, record.Generation, position);
            WarnInvalidFile();
        }
        return made;
    }
    if (record.Offset < 0 || record.Offset > std::numeric_limits<int>::max())
        ThrowInvalidFile();
    return new CPdfObject(m_document, record.Number, 0,
                          CPdfObjectPlace::InObjectStream(static_cast<int>(record.Offset), record.Generation),
                          id);
}

// Objects made from records always carry their record's number, so only the record of the number can
// yield it.
CPdfObject* CPdfObjectsManager::findUnparsedObject(int number)
{
    COffsetRecord record;
    if (!m_records.Find(number, record))
        return nullptr;
    CPdfObject* object = parseObject(record);
    return object != nullptr && object->GetRefNumber() == number ? object : nullptr;
}

void CPdfObjectsManager::parseAllUnparsedObjects()
{
    // Making an object may take other records (it never adds any), so each step looks afresh.
    COffsetRecord record;
    for (int number = std::numeric_limits<int>::min(); m_records.NextUntaken(number, record);
         number = record.Number + 1)
    {
        parseObject(record);
        if (record.Number == std::numeric_limits<int>::max())
            break;
    }
    // Every record is an object now.
    m_records.Clear();
}

CPdfRefTarget* CPdfObjectsManager::findRefTarget(int number, int generation) const
{
    return m_targets.Find(number, generation);
}

CPdfObject* CPdfObjectsManager::attachedObject(int number, int generation) const
{
    const CPdfRefTarget* target = findRefTarget(number, generation);
    if (target == nullptr)
        return reservedId(number, generation) != -1 ? holderOfReserved(number) : nullptr;
    if (!target->IsAttached())
        return nullptr;
    return GetObjectById(target->GetAttachedObjectId());
}

CPdfObject* CPdfObjectsManager::GetObjectW(int number, int generation)
{
    if (CPdfObject* object = attachedObject(number, generation))
        return object;
    return findUnparsedObject(number);
}

bool CPdfObjectsManager::HasObject(int number, int generation)
{
    if (number < 1 || generation < 0)
        ORV_INTERNAL_ERROR();
    return attachedObject(number, generation) != nullptr || findUnparsedObject(number) != nullptr;
}

int CPdfObjectsManager::fileObjectNumber(long long id) const
{
    return m_objectBase != -1 && id > m_objectBase && id < m_objectBase + m_reservedCount
               ? static_cast<int>(id - m_objectBase)
               : 0;
}

int CPdfObjectsManager::slotOf(long long id) const
{
    if (const int number = fileObjectNumber(id);
        number != 0 && static_cast<size_t>(number) < m_fileSlots.size())
        return m_fileSlots[static_cast<size_t>(number)];
    return m_slots.Find(id);
}

void CPdfObjectsManager::setSlot(long long id, int slot)
{
    const int number = fileObjectNumber(id);
    if (number == 0)
    {
        m_slots.Set(id, slot);
        return;
    }
    const size_t index = static_cast<size_t>(number);
    if (index >= m_fileSlots.size())
    {
        // The array reaches a number while it holds at most about twice as many slots as objects made
        // from records: a listing makes a few objects of numbers up to a million, whose slots sit in the
        // id table until the array reaches them.
        if (index >= 2 * m_fileObjectCount + 4096)
        {
            if (m_slots.Find(id) == -1)
            {
                ++m_fileObjectCount;
                m_farFileNumbers.push_back(number);
            }
            m_slots.Set(id, slot);
            return;
        }
        growFileSlots(index + 1);
    }
    if (m_fileSlots[index] == -1)
        ++m_fileObjectCount;
    m_fileSlots[index] = slot;
}

void CPdfObjectsManager::growFileSlots(size_t size)
{
    const size_t old = m_fileSlots.size();
    m_fileSlots.resize(std::min(static_cast<size_t>(m_reservedCount), std::max(size, 2 * old)), -1);
    std::erase_if(m_farFileNumbers,
                  [&](int number)
                  {
                      const size_t index = static_cast<size_t>(number);
                      if (index >= m_fileSlots.size())
                          return false;
                      // A number may be listed twice, once for a slot erased since.
                      const long long id = m_objectBase + number;
                      if (const int slot = m_slots.Find(id); slot != -1)
                          m_fileSlots[index] = slot;
                      m_slots.Erase(id);
                      return true;
                  });
}

void CPdfObjectsManager::eraseSlot(long long id)
{
    const int number = fileObjectNumber(id);
    if (number != 0 && static_cast<size_t>(number) < m_fileSlots.size())
    {
        if (m_fileSlots[static_cast<size_t>(number)] != -1)
            --m_fileObjectCount;
        m_fileSlots[static_cast<size_t>(number)] = -1;
        return;
    }
    if (number != 0 && m_slots.Find(id) != -1)
        --m_fileObjectCount;
    m_slots.Erase(id);
}

CPdfObject* CPdfObjectsManager::GetObjectById(const long long& id) const
{
    const int slot = slotOf(id);
    return slot == -1 ? nullptr : m_objects[slot].Get();
}

bool CPdfObjectsManager::HasObjectById(const long long& id) const
{
    return slotOf(id) != -1;
}

long long CPdfObjectsManager::reservedId(int number, int generation) const
{
    if (generation != 0 || number < 1 || number >= m_reservedCount || m_retired[static_cast<size_t>(number)])
        return -1;
    return m_reservedBase + number;
}

CPdfRefTarget* CPdfObjectsManager::GetOrCreateRefTarget(int number, int generation)
{
    if (CPdfRefTarget* target = findRefTarget(number, generation))
        return target;
    CPdfValueCreator& creator = m_document->GetValueCreator();
    const long long reserved = reservedId(number, generation);
    if (reserved != -1)
    {
        CPdfRefTarget* target = creator.CreateRefTarget(number, generation, reserved);
        if (const CPdfObject* holder = holderOfReserved(number))
            target->AttachObject(holder->GetUniqueId());
        m_targets.Set(number, generation, target);
        return target;
    }
    CPdfRefTarget* target = creator.CreateRefTarget(number, generation);
    m_targets.Set(number, generation, target);
    m_targetsById.Set(target->GetUniqueId(), target);
    return target;
}

long long CPdfObjectsManager::GetRefTargetId(int number, int generation)
{
    if (const CPdfRefTarget* target = findRefTarget(number, generation))
        return target->GetUniqueId();
    const long long reserved = reservedId(number, generation);
    return reserved != -1 ? reserved : GetOrCreateRefTarget(number, generation)->GetUniqueId();
}

CPdfRefTarget* CPdfObjectsManager::targetOf(long long id, int& unmade) const
{
    unmade = 0;
    if (m_reservedBase != -1 && id > m_reservedBase && id < m_reservedBase + m_reservedCount)
    {
        // One lookup of the number tells the two apart. A reserved target not made yet is the common
        // case, unless the id left its number (retired, or another target took the number).
        const int number = static_cast<int>(id - m_reservedBase);
        CPdfRefTarget* target = findRefTarget(number, 0);
        if (target == nullptr && !m_retired[static_cast<size_t>(number)])
        {
            unmade = number;
            return nullptr;
        }
        if (target != nullptr && target->GetUniqueId() == id)
            return target;
    }
    return m_targetsById.Find(id);
}

CPdfObject* CPdfObjectsManager::holderOfReserved(int number) const
{
    CPdfObject* object = m_objectBase != -1 ? GetObjectById(m_objectBase + number) : nullptr;
    return object != nullptr && object->GetRefTargetId() == m_reservedBase + number ? object : nullptr;
}

CPdfRefTarget* CPdfObjectsManager::findTargetById(long long id)
{
    int number;
    if (CPdfRefTarget* target = targetOf(id, number))
        return target;
    return number != 0 ? GetOrCreateRefTarget(number, 0) : nullptr;
}

bool CPdfObjectsManager::GetTargetNumbering(long long id, int& number, int& generation) const
{
    int unmade;
    if (const CPdfRefTarget* target = targetOf(id, unmade))
    {
        number = target->GetNumber(m_document);
        generation = target->GetGeneration(m_document);
        return true;
    }
    // An unmade target leads to its number, as does the object holding it (objects keep their numbers).
    if (unmade == 0)
        return false;
    number = unmade;
    generation = 0;
    return true;
}

CPdfObject* CPdfObjectsManager::findByTargetId(long long id, int& number, int& generation)
{
    number = -1;
    generation = 0;
    int unmade;
    const CPdfRefTarget* target = targetOf(id, unmade);
    if (target == nullptr)
    {
        if (unmade == 0)
            return nullptr;
        number = unmade;
        if (CPdfObject* holder = holderOfReserved(unmade))
            return holder;
        // Neither a target nor an object of the number: only its record can yield it.
        return findUnparsedObject(unmade);
    }
    // An attached target is numbered as its object is: one lookup serves both.
    if (!target->IsAttached())
    {
        number = target->GetStoredNumber();
        generation = target->GetStoredGeneration();
        return GetObjectW(number, generation);
    }
    CPdfObject* object = GetObjectById(target->GetAttachedObjectId());
    if (object == nullptr)
        ORV_INTERNAL_ERROR(); // an attached target outlives no object
    number = object->GetRefNumber();
    generation = object->GetGeneration();
    return object;
}

CPdfRefTarget* CPdfObjectsManager::GetRefTarget(int number, int generation) const
{
    CPdfRefTarget* target = findRefTarget(number, generation);
    if (target == nullptr)
        ORV_INTERNAL_ERROR();
    return target;
}

CPdfRefTarget* CPdfObjectsManager::GetRefTargetById(const long long& id) const
{
    return const_cast<CPdfObjectsManager*>(this)->findTargetById(id);
}

bool CPdfObjectsManager::HasRefTargetById(const long long& id) const
{
    return GetRefTargetById(id) != nullptr;
}

void CPdfObjectsManager::addObject(CPdfObject* object)
{
    setSlot(object->GetUniqueId(), static_cast<int>(m_objects.size()));
    m_objects.emplace_back(object);
}

void CPdfObjectsManager::RegisterObject(CPdfObject* object)
{
    if (object == nullptr || HasObjectById(object->GetUniqueId()))
        ORV_INTERNAL_ERROR();
    raiseMaxNumber(object->GetRefNumber());
    // An object made from its record holds its number's reserved target id while nobody asks for the
    // target: made later, the target attaches to it then.
    const int number = object->GetRefNumber();
    const long long reserved = reservedId(number, object->GetGeneration());
    if (reserved != -1 && fileObjectNumber(object->GetUniqueId()) == number &&
        findRefTarget(number, 0) == nullptr)
    {
        object->SetRefTargetId(reserved);
        addObject(object);
        return;
    }
    CPdfRefTarget* target = GetOrCreateRefTarget(object->GetRefNumber(), object->GetGeneration());
    object->SetRefTargetId(target->GetUniqueId());
    target->AttachObject(object->GetUniqueId());
    addObject(object);
}

void CPdfObjectsManager::RegisterObject(CPdfObject* object, const CPdfRefTarget& target)
{
    if (object == nullptr || HasObjectById(object->GetUniqueId()))
        ORV_INTERNAL_ERROR();
    const int number = object->GetRefNumber();
    const int generation = object->GetGeneration();
    raiseMaxNumber(number);
    if (HasObject(number, generation))
        ORV_INTERNAL_ERROR();
    addObject(object);
    // A reserved target of the number leaves it: it goes to the id table, made first if references may
    // already hold its id, so that they keep leading to the number's record as before.
    if (reservedId(number, generation) != -1)
    {
        CPdfRefTarget* reserved = GetOrCreateRefTarget(number, generation);
        if (reserved->GetUniqueId() == reservedId(number, generation))
            m_targetsById.Set(reserved->GetUniqueId(), reserved);
    }
    CPdfRefTarget* copy = m_document->GetValueCreator().CreateRefTarget(target);
    m_targetsById.Set(copy->GetUniqueId(), copy);
    m_targets.Set(number, generation, copy);
}

void CPdfObjectsManager::DeleteItem(CPdfObject* object)
{
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    const int position = slotOf(object->GetUniqueId());
    if (position == -1)
        return;
    const int number = object->GetRefNumber();
    const int generation = object->GetGeneration();
    const CPdfRefTarget* byNumber = m_targets.Find(number, generation);
    // An unmade reserved target has no entries; retiring the number below ends it.
    int unmade;
    const CPdfRefTarget* byId = targetOf(object->GetRefTargetId(), unmade);
    // A damaged file may give two objects one number while it is read: the target left with the first.
    if (byNumber != nullptr || byId != nullptr)
    {
        if (byNumber == nullptr || byId == nullptr)
            ORV_INTERNAL_ERROR();
        // The number-and-generation entry goes only when it leads to this object.
        if (byNumber == byId)
            m_targets.Erase(number, generation);
        m_targetsById.Erase(object->GetRefTargetId());
    }
    // Its reserved id may no longer lead anywhere, nor be taken by a later target of the number.
    if (number >= 1 && number < m_reservedCount)
        m_retired[static_cast<size_t>(number)] = true;

    // The last object takes the freed position.
    eraseSlot(object->GetUniqueId());
    Orv::CPtr<CPdfObject> keep = m_objects[position]; // released after the maps are consistent
    if (position != static_cast<int>(m_objects.size()) - 1)
    {
        m_objects[position] = std::move(m_objects.back());
        setSlot(m_objects[position]->GetUniqueId(), position);
    }
    m_objects.pop_back();
}

void CPdfObjectsManager::ReplaceObject(CPdfObject* oldObject, CPdfObject* replacing)
{
    if (oldObject == nullptr || replacing == nullptr)
        ORV_INTERNAL_ERROR();
    oldObject->ReplaceByOtherObject(Orv::CPtr<IPdfObject>(replacing));
}

void CPdfObjectsManager::ExchangeObjects(CPdfObject* first, CPdfObject* second)
{
    if (first == nullptr || second == nullptr)
        ORV_INTERNAL_ERROR();
    first->Exchange(Orv::CPtr<CPdfObject>(second));
}

int CPdfObjectsManager::Count() const
{
    return static_cast<int>(m_objects.size());
}

int CPdfObjectsManager::GetFirstPosition() const
{
    const_cast<CPdfObjectsManager*>(this)->parseAllUnparsedObjects();
    return GetNextPosition(-1);
}

int CPdfObjectsManager::GetNextPosition(int position) const
{
    for (int i = position + 1; i < static_cast<int>(m_objects.size()); ++i)
    {
        if (!m_objects[i])
            ORV_INTERNAL_ERROR();
        if (!m_objects[i]->IsMarkedAsDeleted())
            return i;
    }
    return -1;
}

CPdfObject* CPdfObjectsManager::GetObjectW(int position)
{
    if (position < 0 || position >= static_cast<int>(m_objects.size()))
        ORV_INTERNAL_ERROR();
    return m_objects[position].Get();
}

int CPdfObjectsManager::AllocatedObjectFreeNumber()
{
    // A number that a reference to nothing names stays unused: a new object under it would become what
    // that reference leads to (a page's annotation turning into a merged file's information dictionary).
    do
        ++m_maxNumber;
    while (m_targets.Find(m_maxNumber, 0) != nullptr);
    return m_maxNumber;
}

int CPdfObjectsManager::GetMaxObjectNumber() const
{
    return m_maxNumber;
}

void CPdfObjectsManager::SetMinObjectNumber(int number)
{
    m_minNumber = number;
    raiseMaxNumber(number);
}

CPdfCompressedObjectsCollection* CPdfObjectsManager::GetObjectsStream(int number)
{
    const auto it = m_objectStreams.find(number);
    CPdfCompressedObjectsCollection* collection = it != m_objectStreams.end() ? it->second.Get() : nullptr;
    if (collection == nullptr)
    {
        CPdfObject* object = GetObjectW(number, 0);
        if (object == nullptr)
            return nullptr;
        collection = new CPdfCompressedObjectsCollection(object);
        m_objectStreams.emplace(number, Orv::CPtr<CPdfCompressedObjectsCollection>(collection));
    }
    m_decodedObjectStreams.Use(*collection);
    return collection;
}

} // namespace Pagewright
