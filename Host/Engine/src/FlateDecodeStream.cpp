#include "FlateDecodeStream.h"

#include "DamagedData.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

namespace Image
{

namespace
{

// The two-byte header of zlib-format data: deflate, a window of at most 32 KiB, a valid check value.
bool hasZlibHeader(const unsigned char* data, unsigned size)
{
    return size >= 2 && (data[0] & 0x0F) == 8 && (data[0] >> 4) <= 7 && ((data[0] << 8) | data[1]) % 31 == 0;
}

} // namespace

CFlateDecodeStream::CFlateDecodeStream(Orv::CPtr<CReadImageStream> source)
    : CZlibStream(std::move(source), inflateEnd)
{
}

bool CFlateDecodeStream::start()
{
    refill();
    if (m_zlib.avail_in == 0)
    {
        m_ended = true;
        return false;
    }
    const int windowBits = hasZlibHeader(m_input, m_zlib.avail_in) ? 15 : -15;
    const int rc = inflateInit2(&m_zlib, windowBits);
    if (rc == Z_MEM_ERROR)
        Orv::ThrowMemoryException();
    if (rc != Z_OK)
        ORV_INTERNAL_ERROR();
    m_started = true;
    return true;
}

int CFlateDecodeStream::Read(void* buffer, int count)
{
    if (count <= 0 || m_ended)
        return 0;
    if (buffer == nullptr)
        ORV_INTERNAL_ERROR();
    if (!m_started && !start())
        return 0;
    m_zlib.next_out = static_cast<unsigned char*>(buffer);
    m_zlib.avail_out = unsigned(count);
    while (m_zlib.avail_out > 0)
    {
        if (m_zlib.avail_in == 0 && !m_sourceEnded)
            refill();
        const int rc = inflate(&m_zlib, Z_NO_FLUSH);
        if (rc == Z_OK)
            continue;
        if (rc == Z_MEM_ERROR)
            Orv::ThrowMemoryException();
        m_ended = true;
        // Damage (a bad code, a bad check value, data cut short): what was inflated stays delivered and
        // nothing more comes.
        if (rc != Z_STREAM_END)
            WarnDamagedData(GetFileName());
        break;
    }
    return count - int(m_zlib.avail_out);
}

} // namespace Image
