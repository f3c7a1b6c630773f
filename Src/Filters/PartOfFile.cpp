#include "PartOfFile.h"

#include "DamagePlace.h"
#include "PdfErrors.h"

#include "Orv/Exceptions.h"

#include <algorithm>

namespace Pagewright
{

CPartOfFile::CPartOfFile(Orv::CPtr<IFilePlaceControler> controler, long long start, long long size)
    : m_controler(std::move(controler)), m_file(nullptr), m_start(-1), m_size(size)
{
    if (m_controler == nullptr)
        ORV_INTERNAL_ERROR();
    m_file = &m_controler->GetFile();
    if (start >= 0)
    {
        m_start = start;
        m_controler->RegisterStreamBegin(start);
    }
}

CPartOfFile::CPartOfFile(Orv::CBaseFile& file, long long start, long long size)
    : m_file(&file), m_start(start < 0 ? -1 : start), m_size(size)
{
}

CPartOfFile::~CPartOfFile()
{
    unregisterStream();
}

int CPartOfFile::Read(unsigned char* buffer, int count)
{
    if (m_start < 0)
        return 0;
    if (m_size == NotDefinedStreamSize)
        ORV_INTERNAL_ERROR();
    const long long n = std::min<long long>(count, m_size - m_position);
    if (n <= 0)
        return 0;
    m_file->Seek(m_start + m_position, Orv::CBaseFile::begin);
    const int read = m_file->Read(buffer, int(n));
    m_position += read;
    return read;
}

void CPartOfFile::Write(const unsigned char* data, int count)
{
    if (count <= 0)
        return;
    if (m_controler != nullptr && m_position + count > getFreeStreamPlace())
        moveStreamToEnd();
    if (m_start < 0)
    {
        const long long end = m_file->GetLength();
        if (m_controler != nullptr)
            registerStream(end);
        else
            m_start = end;
    }
    m_file->Seek(m_start + m_position, Orv::CBaseFile::begin);
    m_file->Write(data, count);
    m_position += count;
    m_size = m_position;
}

void CPartOfFile::SetSize(long long size)
{
    if (size < 0)
        ORV_INTERNAL_ERROR();
    if (m_controler != nullptr && m_start >= 0)
    {
        if (size > getFreeStreamPlace())
            moveStreamToEnd();
        m_size = size;
        coverWindow();
        return;
    }
    m_size = size;
}

long long CPartOfFile::getFreeStreamPlace()
{
    if (m_start < 0)
        return NotDefinedStreamSize;
    const long long room = m_controler->GetSizeOfStreamPlace(m_start);
    if (room < 0)
        ORV_INTERNAL_ERROR();
    return room;
}

void CPartOfFile::moveStreamToEnd()
{
    const long long newStart = m_file->GetLength();
    if (m_start >= 0 && m_size > 0 && m_size != NotDefinedStreamSize)
    {
        unsigned char buffer[1024];
        long long source = m_start;
        long long target = newStart;
        for (long long left = m_size; left > 0;)
        {
            m_file->Seek(source, Orv::CBaseFile::begin);
            const int read = m_file->Read(buffer, int(std::min<long long>(left, sizeof buffer)));
            if (read == 0)
                ORV_INTERNAL_ERROR();
            m_file->Seek(target, Orv::CBaseFile::begin);
            m_file->Write(buffer, read);
            source += read;
            target += read;
            left -= read;
        }
    }
    registerStream(newStart);
}

void CPartOfFile::coverWindow()
{
    if (m_size != NotDefinedStreamSize && m_file->GetLength() < m_start + m_size)
        m_file->SetLength(m_start + m_size);
}

void CPartOfFile::registerStream(long long start)
{
    if (start == m_start)
        return;
    if (m_start >= 0 && m_controler != nullptr)
        m_controler->UnRegisterStreamBegin(m_start);
    m_start = start;
    if (m_controler != nullptr)
        m_controler->RegisterStreamBegin(start);
}

void CPartOfFile::unregisterStream()
{
    if (m_start >= 0 && m_controler != nullptr)
        m_controler->UnRegisterStreamBegin(m_start);
    m_start = -1;
}

CPartOfFileReadStream::CPartOfFileReadStream(CPartOfFile& window)
    // The window reads for itself; the base class's range and buffer stay unused.
    : CFileReadStream(window.GetFile(), 0, 0), m_window(window), m_name(CDamagePlace::Describe())
{
    if (m_name.IsEmpty())
        m_name = MSG_PAGEWRIGHT_PLACE_FILE.UnicodeStr(window.GetFile().GetFileName());
}

void CPartOfFileReadStream::Reset()
{
    m_window.SetPosition(0);
}

int CPartOfFileReadStream::Read(void* buffer, int count)
{
    if (count <= 0)
        return 0;
    return m_window.Read(static_cast<unsigned char*>(buffer), count);
}

int CPartOfFileReadStream::Skip(int count)
{
    unsigned char scratch[4096];
    int skipped = 0;
    while (skipped < count)
    {
        const int read = m_window.Read(scratch, std::min<int>(count - skipped, sizeof scratch));
        if (read == 0)
            break;
        skipped += read;
    }
    return skipped;
}

} // namespace Pagewright
