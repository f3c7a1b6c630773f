#pragma once

// The read side of one object stream. Used by the objects manager to load the objects it holds.

#include "Orv/Files.h"
#include "Orv/Object.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Pagewright
{

class CPdfObject;
class CPdfValue;
struct CPdfObjectByteRange;

// The read side of one object stream: the header of (object number, offset) pairs, read on first use,
// and the value at a slot, parsed on request from the decoded data. The decoded data is held in memory
// from the first read until DropData, or until every slot has been read, so that the objects of one
// stream cost neither a decode nor a file read each. Only as much is decoded as the header and the
// objects read need: a small stream that inflates to gigabytes costs no more than what it lists.
class CPdfCompressedObjectsCollection : public virtual Orv::IObject
{
public:
    // object: the object stream's own indirect object, held by the objects manager.
    explicit CPdfCompressedObjectsCollection(CPdfObject* object);

    int GetObjectsCount();
    // An index outside the entries is an internal error.
    int GetObjectNumber(int index);
    // The slot of the object with the number, which its cross-reference entry puts at the index: that
    // index when the header lists the number there, else the slot where the header lists it (the last,
    // when it lists it twice), with a warning; -1 when the header does not list it.
    int FindSlot(int number, long long index);
    // The value at the slot in the document's value creator; null when the data holds none there.
    CPdfValue* GetCompressedObjectBody(int index);
    CPdfObjectByteRange GetByteRange();
    // The bytes of decoded data held.
    long long GetHeldBytes() const;
    // Frees the decoded data; the next read decodes it again.
    void DropData() { m_data.reset(); }

private:
    struct CEntry
    {
        int Number;
        long long Offset; // from /First
    };
    class CDecodedData;
    class CDecodedDataReadStream;

    void parseOnDemand();
    const CEntry& entry(int index);
    // The decoded data, decoded on first use as far as reads need; null without a stream. Shared, so
    // that a read holds it even when loading another object drops it meanwhile.
    std::shared_ptr<CDecodedData> data();

    CPdfObject* m_object;
    long long m_first = 0;
    bool m_parsed = false;
    long long m_lastOffset = 0; // the greatest entry offset
    std::vector<CEntry> m_entries;
    // The slots not read yet, and whether each has been.
    size_t m_unread = 0;
    std::vector<bool> m_read;
    // The slots by object number, made when an index first disagrees with the header.
    std::unordered_map<int, int> m_slots;
    std::shared_ptr<CDecodedData> m_data;
};

} // namespace Pagewright
