#include "CommonStreams.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace Pagewright
{

namespace
{
constexpr int MinimumRefill = 256;
} // namespace

CFileReadStream::CFileReadStream(Orv::CBaseFile& file, long long offset, long long size)
    : m_file(file), m_offset(offset)
{
    const long long fileLength = file.GetLength();
    if (offset < 0 || offset > fileLength)
        ORV_INTERNAL_ERROR();
    m_length = std::max(0LL, std::min(size, fileLength - offset));
}

void CFileReadStream::Reset()
{
    m_position = 0;
    m_readPosition = m_filled = 0;
}

void CFileReadStream::refill()
{
    m_readPosition = m_filled = 0;
    const long long left = m_length - m_position;
    const int want = static_cast<int>(std::min<long long>(m_refillSize, left));
    if (want <= 0)
        return;
    if (m_capacity < want)
    {
        m_buffer.reset(new unsigned char[want]);
        m_capacity = want;
    }
    const int got = m_file.Read(m_buffer.get(), want);
    m_filled = got > 0 ? got : 0;
    m_refillSize = std::min(m_refillSize * 2, BufferLimit);
}

int CFileReadStream::Read(void* buffer, int count)
{
    if (count < 0)
        ORV_INTERNAL_ERROR();
    count = static_cast<int>(std::min<long long>(count, m_length - m_position));
    if (count <= 0)
        return 0;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    const int buffered = m_filled - m_readPosition;
    if (buffered >= count)
    {
        std::memcpy(out, m_buffer.get() + m_readPosition, count);
        m_readPosition += count;
        m_position += count;
        return count;
    }
    if (buffered > 0)
        std::memcpy(out, m_buffer.get() + m_readPosition, buffered);
    m_readPosition = m_filled = 0;
    int delivered = buffered;
    const int need = count - buffered;
    const bool first = m_refillSize == 0;
    if (first)
        m_refillSize = std::min(std::max(count, MinimumRefill), BufferLimit);
    else if (need < m_refillSize)
    {
        // One read of the file fills the buffer and serves this read from it.
        m_position += buffered;
        refill();
        const int taken = std::min(need, m_filled);
        std::memcpy(out + buffered, m_buffer.get(), taken);
        m_readPosition = taken;
        m_position += taken;
        return buffered + taken;
    }
    const int got = m_file.Read(out + buffered, need);
    if (got > 0)
        delivered += got;
    m_position += delivered;
    // The first read goes to the caller's buffer alone: a caller that reads one block (the lexer of one
    // object) then needs nothing more, and one that reads on is buffered from its second read.
    if (got == need && !first)
        refill();
    return delivered;
}

int CFileReadStream::Skip(int count)
{
    if (count < 0)
        ORV_INTERNAL_ERROR();
    count = static_cast<int>(std::min<long long>(count, m_length - m_position));
    if (count <= 0)
        return 0;
    const int buffered = m_filled - m_readPosition;
    m_position += count;
    if (count <= buffered)
    {
        m_readPosition += count;
        return count;
    }
    m_file.Seek(count - buffered, Orv::CBaseFile::current);
    if (m_refillSize == 0)
        m_refillSize = MinimumRefill;
    refill();
    return count;
}

Orv::CUnicodeString CFileReadStream::GetFileName() const
{
    return m_file.GetFileName();
}

CSafeFileReadStream::CSafeFileReadStream(Orv::CBaseFile& file, long long offset, long long size)
    : CFileReadStream(file, offset, size), m_filePosition(offset)
{
}

void CSafeFileReadStream::Reset()
{
    CFileReadStream::Reset();
    m_filePosition = m_file.GetPosition();
}

int CSafeFileReadStream::Read(void* buffer, int count)
{
    if (IsServedFromBuffer(count))
        return CFileReadStream::Read(buffer, count);
    m_file.Seek(m_filePosition, Orv::CBaseFile::begin);
    const int result = CFileReadStream::Read(buffer, count);
    m_filePosition = m_file.GetPosition();
    return result;
}

int CSafeFileReadStream::Skip(int count)
{
    if (IsServedFromBuffer(count))
        return CFileReadStream::Skip(count);
    m_file.Seek(m_filePosition, Orv::CBaseFile::begin);
    const int result = CFileReadStream::Skip(count);
    m_filePosition = m_file.GetPosition();
    return result;
}

int CPdfStreamReadStream::Read(void* buffer, int count)
{
    if (buffer == nullptr || count < 0)
        ORV_INTERNAL_ERROR();
    // Read gives fewer bytes than asked only at the end of the data.
    int done = 0;
    while (done < count)
    {
        const int n = m_stream.Read(m_position, static_cast<unsigned char*>(buffer) + done, count - done);
        if (n <= 0)
            break;
        m_position += n;
        done += n;
    }
    return done;
}

int CPdfStreamReadStream::Skip(int count)
{
    if (count < 0)
        ORV_INTERNAL_ERROR();
    const int n =
        static_cast<int>(std::max(0LL, std::min<long long>(count, m_stream.GetSize() - m_position)));
    m_position += n;
    return n;
}

} // namespace Pagewright
