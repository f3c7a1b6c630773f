#pragma once

// Objects moved out of memory and made again by name. The store under CFileObjectsCache.

#include "FileDataStorage.h"

#include "Orv/Object.h"

namespace Pagewright
{

// Objects moved out of memory: each one serialized through an archive (its registered class name, then
// its own Serialize) into one record of a store of 256-byte pages, and re-created by name on demand.
class CObjectsFileCache : public CFileDataStorage
{
public:
    static constexpr int pageSize = 256;

    CObjectsFileCache() : CFileDataStorage(pageSize) {}

    // Answers the record number; a null object is an internal error.
    int Save(const Orv::IObject* object);
    Orv::CPtr<Orv::IObject> Load(int record) const;
    void Free(int record) { FreeRecord(record); }
};

} // namespace Pagewright
