#include "ObjectsFileCache.h"

#include "Orv/Archive.h"
#include "Orv/Exceptions.h"
#include "Orv/Files.h"

#include <climits>

namespace Pagewright
{

int CObjectsFileCache::Save(const Orv::IObject* object)
{
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    Orv::CMemoryFileEx memory(1024);
    Orv::CArchive archive(&memory, Orv::CArchive::store, 4096);
    archive.WriteObject(object);
    archive.Close();
    if (memory.GetLength() >= INT_MAX)
        ORV_INTERNAL_ERROR();
    return WriteRecord(memory.GetBuffer(), static_cast<int>(memory.GetLength()));
}

Orv::CPtr<Orv::IObject> CObjectsFileCache::Load(int record) const
{
    Orv::CArray<unsigned char> bytes;
    ReadRecord(record, bytes);
    Orv::CMemoryFileEx memory(1024);
    memory.Write(bytes.GetData(), bytes.GetSize());
    memory.Seek(0, Orv::CBaseFile::begin);
    Orv::CArchive archive(&memory, Orv::CArchive::load, 4096);
    return archive.ReadObject();
}

} // namespace Pagewright
