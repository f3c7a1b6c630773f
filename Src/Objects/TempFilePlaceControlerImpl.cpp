#include "TempFilePlaceControlerImpl.h"

#include "FileMicrosoftAntivirusNoPanic.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

namespace
{

const wchar_t* const pdfTempFilePrefix = L"pdf";

} // namespace

CTempFilePlaceControlerImpl::CTempFilePlaceControlerImpl()
    : m_file(CFileMicrosoftAntivirusNoPanic::CreateTemporary(
          pdfTempFilePrefix, Orv::CFile::modeReadWrite | Orv::CFile::shareDenyNone))
{
}

CTempFilePlaceControlerImpl::~CTempFilePlaceControlerImpl()
{
    // The file has no name left in the folder; closing it removes it.
    m_file->Abort();
}

Orv::CBaseFile& CTempFilePlaceControlerImpl::GetFile()
{
    if (m_file == nullptr)
        ORV_INTERNAL_ERROR();
    return *m_file;
}

int CTempFilePlaceControlerImpl::upperBound(long long start) const
{
    int low = 0;
    int high = m_starts.GetSize();
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        if (m_starts[middle] <= start)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int CTempFilePlaceControlerImpl::findRegistered(long long start) const
{
    const int index = upperBound(start) - 1;
    if (index < 0 || m_starts[index] != start)
        ORV_INTERNAL_ERROR();
    return index;
}

void CTempFilePlaceControlerImpl::RegisterStreamBegin(long long start)
{
    m_starts.InsertAt(upperBound(start), start);
}

void CTempFilePlaceControlerImpl::UnRegisterStreamBegin(long long start)
{
    m_starts.RemoveAt(findRegistered(start));
}

long long CTempFilePlaceControlerImpl::GetSizeOfStreamPlace(long long start)
{
    const int index = findRegistered(start);
    // Two windows recorded at one start are both empty; neither may write there in place, or it
    // would write over the other.
    if (index > 0 && m_starts[index - 1] == start)
        return 0;
    if (index + 1 == m_starts.GetSize())
        return NotDefinedStreamSize;
    return m_starts[index + 1] - start;
}

} // namespace Pagewright
