#include "Orv/Files.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

#include <climits>
#include <cstring>

namespace Orv
{

CMemoryFile::CMemoryFile(int growStep) : m_growStep(growStep > 0 ? growStep : 1024)
{
}

CMemoryFile::~CMemoryFile()
{
    doFree(m_data);
}

void CMemoryFile::Reserve_(long long needed)
{
    if (needed <= m_capacity)
        return;
    if (needed > LLONG_MAX / 2)
        ThrowMemoryException();
    long long capacity = m_capacity * 2 > needed ? m_capacity * 2 : needed;
    capacity = (capacity + m_growStep - 1) / m_growStep * m_growStep;
    auto* data = static_cast<unsigned char*>(doAllocOn(nullptr, static_cast<size_t>(capacity)));
    if (data == nullptr)
        ThrowMemoryException();
    if (m_length > 0)
        std::memcpy(data, m_data, static_cast<size_t>(m_length));
    doFree(m_data);
    m_data = data;
    m_capacity = capacity;
}

CUnicodeString CMemoryFile::GetFileName() const
{
    return CUnicodeString();
}

int CMemoryFile::Read(void* buffer, int count)
{
    if (count < 0 || (buffer == nullptr && count > 0))
        ORV_INTERNAL_ERROR();
    if (m_position >= m_length)
        return 0;
    const long long left = m_length - m_position;
    const int n = left < count ? static_cast<int>(left) : count;
    if (n > 0)
        std::memcpy(buffer, m_data + m_position, static_cast<size_t>(n));
    m_position += n;
    return n;
}

void CMemoryFile::Write(const void* data, int count)
{
    if (count < 0 || (data == nullptr && count > 0))
        ORV_INTERNAL_ERROR();
    if (count == 0)
        return;
    if (m_position > LLONG_MAX / 2)
        ThrowMemoryException();
    const long long end = m_position + count;
    Reserve_(end);
    if (m_position > m_length)
        std::memset(m_data + m_length, 0, static_cast<size_t>(m_position - m_length));
    std::memcpy(m_data + m_position, data, static_cast<size_t>(count));
    m_position = end;
    if (end > m_length)
        m_length = end;
}

long long CMemoryFile::GetPosition() const
{
    return m_position;
}

long long CMemoryFile::Seek(long long offset, int origin)
{
    m_position = ResolveSeek(offset, origin, m_position, m_length, CUnicodeString());
    return m_position;
}

void CMemoryFile::SetLength(long long length)
{
    if (length < 0)
        ThrowFileException(CFileException::badSeek, CUnicodeString());
    Reserve_(length);
    if (length > m_length)
        std::memset(m_data + m_length, 0, static_cast<size_t>(length - m_length));
    m_length = length;
}

long long CMemoryFile::GetLength() const
{
    return m_length;
}

void CMemoryFile::Abort()
{
}

void CMemoryFile::Flush()
{
}

void CMemoryFile::Close()
{
}

} // namespace Orv
