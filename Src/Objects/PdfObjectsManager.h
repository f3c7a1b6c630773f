#pragma once

// The registry of a document's indirect objects and reference targets. Used by the document and the writer.

#include "DecodedObjectStreams.h"
#include "FlatIdMap.h"
#include "OffsetRecordsByNumber.h"
#include "PdfCompressedObjectsCollection.h"
#include "PdfObject.h"
#include "RefTargetsByNumber.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Pagewright
{

class CPdfDocument;
class CPdfRefTarget;

// The per-document registry of indirect objects by unique id, of reference targets by number and
// generation and by id, and of the file reader's offset records, which become objects only when asked
// for. References hold target ids, so nothing is rewritten when objects are registered or replaced.
// The records' numbers of generation 0 get a block of target ids when they are registered: a reference
// parsed to such a number takes its id, and the target itself is made only when a caller asks for the
// target (resolving a reference, or writing it, does not), so neither a reference to an object not yet
// read nor the object made from its record costs a target. Objects made from records take ids of a
// second block by number, and their slots sit in an array by number rather than in the id table.
class CPdfObjectsManager
{
public:
    explicit CPdfObjectsManager(CPdfDocument* document);
    CPdfObjectsManager(const CPdfObjectsManager&) = delete;
    CPdfObjectsManager& operator=(const CPdfObjectsManager&) = delete;
    ~CPdfObjectsManager();

    // Called by the file reader. When a number has several records the earliest in the array wins; a later
    // call adds its records, replacing those of the same numbers still waiting.
    void RegisterUnparsedObjects(std::vector<COffsetRecord> records, const std::unordered_set<int>& skipped);
    void RegisterUnparsedObjects(COffsetRecordsByNumber records, const std::unordered_set<int>& skipped);

    // The object registered under the number and generation, creating it from its record when needed.
    CPdfObject* GetObjectW(int number, int generation);
    bool HasObject(int number, int generation);
    CPdfObject* GetObjectById(const long long& id) const;
    bool HasObjectById(const long long& id) const;

    // The target for the number and generation, created when there is none.
    CPdfRefTarget* GetOrCreateRefTarget(int number, int generation);
    // The id of that target, which may be made only when GetRefTargetById asks for it.
    long long GetRefTargetId(int number, int generation);
    // The existing target; none is an internal error.
    CPdfRefTarget* GetRefTarget(int number, int generation) const;
    CPdfRefTarget* GetRefTargetById(const long long& id) const;
    bool HasRefTargetById(const long long& id) const;
    // What a target leads to, without making it (see IPdfReferenceResolver).
    bool GetTargetNumbering(long long id, int& number, int& generation) const;
    CPdfObject* GetObjectByTargetId(long long id, int& number, int& generation)
    {
        // Most references lead to a number of the file whose target was never made: found by the number
        // alone, without a call when its object is made already (the walk before a save made it), and
        // straight from the record when the slots by number show it is not.
        if (id > m_reservedBase && id < m_reservedBase + m_reservedCount)
        {
            const auto n = static_cast<size_t>(id - m_reservedBase);
            if (n < m_fileSlots.size() && m_targets.Find(static_cast<int>(n), 0) == nullptr && !m_retired[n])
            {
                const int slot = m_fileSlots[n];
                if (slot == -1)
                {
                    number = static_cast<int>(n);
                    generation = 0;
                    return findUnparsedObject(number);
                }
                CPdfObject* object = m_objects[static_cast<size_t>(slot)].Get();
                if (object->GetRefTargetId() == id)
                {
                    number = static_cast<int>(n);
                    generation = 0;
                    return object;
                }
            }
        }
        return findByTargetId(id, number, generation);
    }

    // A new object: attaches the target of its number and generation to it.
    void RegisterObject(CPdfObject* object);
    // An object copied from another document, with the source's target (same id).
    void RegisterObject(CPdfObject* object, const CPdfRefTarget& target);
    // Removes the object and its two target entries; references to it no longer resolve.
    void DeleteItem(CPdfObject* object);
    void UnregisterObject(CPdfObject* object) { DeleteItem(object); }
    void ReplaceObject(CPdfObject* oldObject, CPdfObject* replacing);
    void ExchangeObjects(CPdfObject* first, CPdfObject* second);

    // Registered objects, those marked deleted included; records not yet turned into objects are not.
    int Count() const;
    // Turns every remaining record into an object, then the first position not marked deleted, or -1.
    int GetFirstPosition() const;
    int GetNextPosition(int position) const;
    CPdfObject* GetObjectW(int position);
    // The highest number plus 1, which becomes the highest number.
    int AllocatedObjectFreeNumber();
    int GetMaxObjectNumber() const;
    void SetMinObjectNumber(int number);
    // The reader of the object stream with the number, kept for the document's life; null when the
    // document has no such object.
    CPdfCompressedObjectsCollection* GetObjectsStream(int number);

private:
    CPdfObject* findUnparsedObject(int number);
    // GetObjectByTargetId beyond its common case.
    CPdfObject* findByTargetId(long long id, int& number, int& generation);
    // Takes the record and makes its object.
    CPdfObject* parseObject(const COffsetRecord& record);
    void parseAllUnparsedObjects();
    CPdfRefTarget* findRefTarget(int number, int generation) const;
    CPdfObject* attachedObject(int number, int generation) const;
    // The id reserved for the number and generation, or -1.
    long long reservedId(int number, int generation) const;
    // Makes the target of a reserved id on first use.
    CPdfRefTarget* findTargetById(long long id);
    // The target made for the id, or null; makes none. Unmade is the number whose reserved target has the
    // id and is not made yet (it still leads to the number), else 0.
    CPdfRefTarget* targetOf(long long id, int& unmade) const;
    // The object made from the number's record that holds the number's reserved target id, or null.
    CPdfObject* holderOfReserved(int number) const;
    // The number of an object id of the block of objects made from records, or 0.
    int fileObjectNumber(long long id) const;
    int slotOf(long long id) const;
    void setSlot(long long id, int slot);
    // Grows the slots by number to at least size, taking in the slots of the id table they now reach.
    void growFileSlots(size_t size);
    void eraseSlot(long long id);
    void addObject(CPdfObject* object);
    void raiseMaxNumber(int number);

    CPdfDocument* m_document;
    // Every registered object in registration order (the iteration positions), and its slot by id.
    std::vector<Orv::CPtr<CPdfObject>> m_objects;
    // Slots of the objects not made from records.
    CFlatIdMap<int, -1> m_slots;
    int m_minNumber = 1;
    int m_maxNumber = 1;
    CRefTargetsByNumber m_targets;
    // Targets by id, except those of reserved ids entered under their own number.
    CFlatIdMap<CPdfRefTarget*, nullptr> m_targetsById;
    // Ids m_reservedBase + number for numbers 1 to m_reservedCount - 1 of generation 0. A number whose
    // reserved target was removed is retired: its id no longer leads anywhere.
    long long m_reservedBase = -1;
    int m_reservedCount = 0;
    std::vector<bool> m_retired;
    // Ids m_objectBase + number for the objects made from records of numbers 1 to m_reservedCount - 1, and
    // their slots by number (-1: none), grown as such objects are made. Those of numbers beyond the array
    // have their slots in m_slots, their numbers listed to move into the array when it reaches them.
    long long m_objectBase = -1;
    std::vector<int> m_fileSlots;
    std::vector<int> m_farFileNumbers;
    size_t m_fileObjectCount = 0;
    // One record per number; a record is taken when its object is created.
    COffsetRecordsByNumber m_records;
    std::unordered_set<int> m_skipped;
    std::unordered_map<int, Orv::CPtr<CPdfCompressedObjectsCollection>> m_objectStreams;
    // Those of them that hold their decoded data.
    CDecodedObjectStreams m_decodedObjectStreams;
};

} // namespace Pagewright
