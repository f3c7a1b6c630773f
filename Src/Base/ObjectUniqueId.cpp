#include "ObjectUniqueId.h"

#include "Orv/Archive.h"
#include "Orv/Exceptions.h"

#include <atomic>

namespace Pagewright
{

namespace
{
// The last id handed out. Atomic, so that documents used on different threads never share an id.
std::atomic<long long> lastBusySessionUniqueId{-1};
} // namespace

CObjectUniqueId::CObjectUniqueId() : m_uniqueId(lastBusySessionUniqueId.fetch_add(1) + 1)
{
}

long long CObjectUniqueId::ReserveIds(long long count)
{
    return lastBusySessionUniqueId.fetch_add(count) + 1;
}

void CObjectUniqueId::Serialize(Orv::CArchive& archive)
{
    if (archive.IsStoring())
    {
        archive.WriteSmallValue(0);
        archive << m_uniqueId;
        return;
    }
    const int version = archive.ReadSmallValue();
    if (version != 0)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE_VERSION, archive.GetName());
    archive >> m_uniqueId;
}

} // namespace Pagewright
