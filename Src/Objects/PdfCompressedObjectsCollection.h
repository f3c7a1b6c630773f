#pragma once

#include "Orv/Object.h"

#include <vector>

namespace Pagewright
{

class CPdfObject;
class CPdfValue;
struct CPdfObjectByteRange;

// The read side of one object stream: the header of (object number, offset) pairs, read on first use,
// and the value at a slot, parsed on request from the decoded data.
class CPdfCompressedObjectsCollection : public virtual Orv::IObject
{
public:
    // object: the object stream's own indirect object, held by the objects manager.
    explicit CPdfCompressedObjectsCollection(CPdfObject* object);

    int GetObjectsCount();
    // An index outside the entries is an internal error.
    int GetObjectNumber(int index);
    // The value at the slot in the document's value creator; null when the data holds none there.
    CPdfValue* GetCompressedObjectBody(int index);
    CPdfObjectByteRange GetByteRange();

private:
    struct CEntry
    {
        int Number;
        long long Offset; // from /First
    };

    void parseOnDemand();
    const CEntry& entry(int index);

    CPdfObject* m_object;
    long long m_first = 0;
    bool m_parsed = false;
    std::vector<CEntry> m_entries;
};

} // namespace Pagewright
