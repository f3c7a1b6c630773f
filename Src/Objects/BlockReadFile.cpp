#include "BlockReadFile.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace Pagewright
{

namespace
{
// Blocks start at multiples of this, so that the bytes just before a position (an object's header is
// checked from the byte before it) are usually in the block too.
constexpr long long BlockAlignment = 4096;
static_assert(BlockAlignment + CBlockReadFile::BlockSize / 2 <= CBlockReadFile::BlockSize);
} // namespace

CBlockReadFile::CBlockReadFile(Orv::CBaseFile& file) : m_file(file)
{
}

Orv::CUnicodeString CBlockReadFile::GetFileName() const
{
    return m_file.GetFileName();
}

void CBlockReadFile::fill(long long position)
{
    // A block that a view still holds stays as it is.
    if (!m_block || m_block.use_count() > 1)
        m_block.reset(new unsigned char[BlockSize]);
    m_blockSize = 0; // nothing valid should the read throw
    m_blockStart = position - position % BlockAlignment;
    m_file.Seek(m_blockStart, Orv::CBaseFile::begin);
    const int want = static_cast<int>(std::min<long long>(BlockSize, GetLength() - m_blockStart));
    int got = 0;
    while (got < want)
    {
        const int n = m_file.Read(m_block.get() + got, want - got);
        if (n <= 0)
            break;
        got += n;
    }
    m_blockSize = got;
}

int CBlockReadFile::Read(void* buffer, int count)
{
    if (count < 0 || (buffer == nullptr && count > 0))
        ORV_INTERNAL_ERROR();
    if (count == 0 || m_position >= GetLength())
        return 0;
    // A block shorter than its size ends where the file ends: what lies beyond it is not there.
    const long long end = m_blockStart + m_blockSize;
    const bool inBlock = m_blockSize > 0 && m_position >= m_blockStart &&
                         (m_position + count <= end || (m_blockSize < BlockSize && m_position <= end));
    if (!inBlock)
    {
        if (count > BlockSize / 2)
        {
            m_file.Seek(m_position, Orv::CBaseFile::begin);
            const int got = m_file.Read(buffer, count);
            if (got > 0)
                m_position += got;
            return got;
        }
        fill(m_position);
    }
    // After a fill the block holds the whole read (the read starts in its first alignment step and takes
    // at most half of it) or everything up to the end of the file.
    const long long available = m_blockStart + m_blockSize - m_position;
    if (available <= 0)
        return 0;
    const int got = static_cast<int>(std::min<long long>(count, available));
    std::memcpy(buffer, m_block.get() + (m_position - m_blockStart), static_cast<size_t>(got));
    m_position += got;
    return got;
}

std::shared_ptr<const unsigned char> CBlockReadFile::View(long long position, int& count)
{
    count = 0;
    if (position < 0 || position >= GetLength())
        return nullptr;
    if (m_blockSize == 0 || position < m_blockStart || position >= m_blockStart + m_blockSize)
        fill(position);
    const long long available = m_blockStart + m_blockSize - position;
    if (position < m_blockStart || available <= 0)
        return nullptr; // the read of the block failed short of the position
    count = static_cast<int>(available);
    return {m_block, m_block.get() + (position - m_blockStart)};
}

void CBlockReadFile::Write(const void*, int)
{
    ORV_INTERNAL_ERROR();
}

long long CBlockReadFile::Seek(long long offset, int origin)
{
    // Loading an object seeks a few times: the file's name, which only an error reports, is not made.
    const long long length = origin == end ? GetLength() : 0;
    long long target;
    if (!SeekTarget(offset, origin, m_position, length, target))
        target = ResolveSeek(offset, origin, m_position, length, GetFileName());
    m_position = target;
    return m_position;
}

void CBlockReadFile::SetLength(long long)
{
    ORV_INTERNAL_ERROR();
}

} // namespace Pagewright
