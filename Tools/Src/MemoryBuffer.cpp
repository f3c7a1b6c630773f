#include "MemoryBuffer.h"

#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "Orv/Memory.h"
#include "Orv/Messages.h"
#include "WinEmu/WinEmu.h"

#include <algorithm>
#include <cstring>

namespace OrvExt
{

namespace
{

int roundUp(int n, int step)
{
    return static_cast<int>((static_cast<long long>(n) + step - 1) / step * step);
}

void checkCount(int n)
{
    if (n < 0)
        ORV_INTERNAL_ERROR();
}

} // namespace

CMemoryBuffer::CMemoryBuffer(int initialBufferSize, int maximumSize)
{
    checkCount(initialBufferSize);
    checkCount(maximumSize);
    if (initialBufferSize > maximumSize || maximumSize > 0x7FFFFFFF - ReservationStep)
        ORV_INTERNAL_ERROR();
    m_reserved = roundUp(std::max(maximumSize, 1), ReservationStep);
    m_base = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, static_cast<SIZE_T>(m_reserved), MEM_RESERVE, PAGE_READWRITE));
    if (m_base == nullptr)
        Orv::ThrowMemoryException();
    try
    {
        commit(roundUp(initialBufferSize, PageSize));
    }
    catch (...)
    {
        VirtualFree(m_base, 0, MEM_RELEASE);
        throw;
    }
}

CMemoryBuffer::~CMemoryBuffer()
{
    if ((m_committed > 0 && !VirtualFree(m_base, static_cast<SIZE_T>(m_committed), MEM_DECOMMIT)) ||
        !VirtualFree(m_base, 0, MEM_RELEASE))
    {
        if (!Orv::IsInsideWarning())
        {
            Orv::CLastErrorException report(GetLastError());
            Orv::Warning(&report);
        }
    }
}

void CMemoryBuffer::commit(int committed)
{
    if (committed > m_committed)
    {
        void* start = m_base + m_committed;
        if (VirtualAlloc(start, static_cast<SIZE_T>(committed - m_committed), MEM_COMMIT, PAGE_READWRITE) !=
            start)
            Orv::ThrowMemoryException();
    }
    else if (committed < m_committed)
    {
        if (!VirtualFree(m_base + committed, static_cast<SIZE_T>(m_committed - committed), MEM_DECOMMIT))
            throw new Orv::CLastErrorException(GetLastError());
    }
    m_committed = committed;
}

int CMemoryBuffer::SetSize(int size)
{
    checkCount(size);
    if (size > m_reserved)
        ORV_INTERNAL_ERROR();
    if (size > m_committed)
        commit(roundUp(size, PageSize));
    m_size = size;
    return m_committed;
}

int CMemoryBuffer::SetBufferSize(int bufferSize)
{
    checkCount(bufferSize);
    if (bufferSize > m_reserved)
        ORV_INTERNAL_ERROR();
    commit(roundUp(bufferSize, PageSize));
    m_size = std::min(m_size, m_committed);
    return m_committed;
}

int CMemoryBuffer::room(int count, bool append, unsigned char*& target) const
{
    checkCount(count);
    target = append ? m_base + m_size : m_base;
    return std::min(count, append ? m_committed - m_size : m_committed);
}

int CMemoryBuffer::ReadFromFile(Orv::CBaseFile& file, int count, bool append)
{
    unsigned char* target;
    const int n = room(count, append, target);
    const int read = n > 0 ? file.Read(target, n) : 0;
    m_size = append ? m_size + read : read;
    return read;
}

int CMemoryBuffer::ReadFromMemory(const void* source, int count, bool append)
{
    unsigned char* target;
    const int n = room(count, append, target);
    if (n > 0)
        std::memmove(target, source, static_cast<size_t>(n));
    m_size = append ? m_size + n : n;
    return n;
}

void CMemoryBuffer::WriteToFile(Orv::CBaseFile& file) const
{
    file.Write(m_base, m_size);
}

int CMemoryBuffer::WriteToMemory(void* target, int maximumCount) const
{
    checkCount(maximumCount);
    const int n = std::min(m_size, maximumCount);
    if (n > 0)
        std::memcpy(target, m_base, static_cast<size_t>(n));
    return n;
}

} // namespace OrvExt
