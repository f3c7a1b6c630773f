/*
 * Manages the lifetime of a zlib state over a source stream: refill feeds it input, and stop
 * brings it back to the unstarted state, both for Reset and for destruction.
 */
#include "ZlibStream.h"

#include "StreamSkip.h"

#include "Orv/Exceptions.h"

namespace Image
{

CZlibStream::CZlibStream(Orv::CPtr<CReadImageStream> source, int (*end)(z_streamp))
    : m_source(std::move(source)), m_end(end)
{
    if (m_source == nullptr)
        ORV_INTERNAL_ERROR();
}

CZlibStream::~CZlibStream()
{
    stop();
}

void CZlibStream::stop()
{
    if (m_started)
        m_end(&m_zlib);
    m_started = false;
    // Zeroing also drops unread input, so no old next_in or avail_in survives a Reset.
    m_zlib = z_stream{};
}

void CZlibStream::Reset()
{
    stop();
    m_sourceEnded = false;
    m_ended = false;
    m_source->Reset();
}

void CZlibStream::refill()
{
    const int got = m_source->Read(m_input, int(sizeof m_input));
    m_zlib.next_in = m_input;
    m_zlib.avail_in = unsigned(got > 0 ? got : 0);
    if (got < int(sizeof m_input))
        m_sourceEnded = true;
}

int CZlibStream::Skip(int count)
{
    return SkipByReading(*this, count);
}

Orv::CUnicodeString CZlibStream::GetFileName() const
{
    return m_source->GetFileName();
}

} // namespace Image
