#include "FlateEncodeStream.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

namespace Image
{

CFlateEncodeStream::CFlateEncodeStream(Orv::CPtr<CReadImageStream> source)
    : CZlibStream(std::move(source), deflateEnd)
{
}

int CFlateEncodeStream::Read(void* buffer, int count)
{
    if (count <= 0 || m_ended)
        return 0;
    if (buffer == nullptr)
        ORV_INTERNAL_ERROR();
    if (!m_started)
    {
        const int rc = deflateInit(&m_zlib, Z_DEFAULT_COMPRESSION);
        if (rc == Z_MEM_ERROR)
            Orv::ThrowMemoryException();
        if (rc != Z_OK)
            ORV_INTERNAL_ERROR();
        m_started = true;
    }
    m_zlib.next_out = static_cast<unsigned char*>(buffer);
    m_zlib.avail_out = unsigned(count);
    while (m_zlib.avail_out > 0)
    {
        if (m_zlib.avail_in == 0 && !m_sourceEnded)
            refill();
        // With input at hand, or finishing, deflate always makes progress while there is output room.
        const int rc = deflate(&m_zlib, m_sourceEnded ? Z_FINISH : Z_NO_FLUSH);
        if (rc == Z_STREAM_END)
        {
            m_ended = true;
            break;
        }
        if (rc != Z_OK)
            ORV_INTERNAL_ERROR();
    }
    return count - int(m_zlib.avail_out);
}

} // namespace Image
