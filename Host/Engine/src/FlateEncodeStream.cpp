#include "FlateEncodeStream.h"

#include "StreamSkip.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

namespace Image
{

CFlateEncodeStream::CFlateEncodeStream(Orv::CPtr<CReadImageStream> source) : m_source(std::move(source))
{
    if (m_source == nullptr)
        ORV_INTERNAL_ERROR();
}

CFlateEncodeStream::~CFlateEncodeStream()
{
    stop();
}

void CFlateEncodeStream::stop()
{
    if (m_started)
        deflateEnd(&m_zlib);
    m_started = false;
    m_zlib = z_stream{};
}

void CFlateEncodeStream::Reset()
{
    stop();
    m_sourceEnded = false;
    m_ended = false;
    m_source->Reset();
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
        {
            const int got = m_source->Read(m_input, int(sizeof m_input));
            m_zlib.next_in = m_input;
            m_zlib.avail_in = unsigned(got > 0 ? got : 0);
            m_sourceEnded = got < int(sizeof m_input);
        }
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

int CFlateEncodeStream::Skip(int count)
{
    return SkipByReading(*this, count);
}

Orv::CUnicodeString CFlateEncodeStream::GetFileName() const
{
    return m_source->GetFileName();
}

} // namespace Image
