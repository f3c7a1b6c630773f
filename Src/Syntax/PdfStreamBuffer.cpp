#include "PdfStreamBuffer.h"

#include <cstring>

namespace Pagewright
{

namespace
{
// Below this the reference look-ahead ("n g R" and the byte after it) could not be seen at all.
constexpr int MinimumBufferSize = 16;
} // namespace

CPdfStreamBuffer::CPdfStreamBuffer(Orv::CPtr<Image::CReadImageStream> source, int bufferSize)
    : m_source(std::move(source)), m_size(bufferSize < MinimumBufferSize ? MinimumBufferSize : bufferSize),
      m_data(new unsigned char[m_size]), m_window(m_data.get())
{
    if (!m_source)
    {
        m_exhausted = true;
        return;
    }
    const int got = m_source->Read(m_data.get(), m_size);
    m_end = got > 0 ? got : 0;
    m_exhausted = got <= 0;
}

CPdfStreamBuffer::CPdfStreamBuffer(const unsigned char* data, int size)
    : m_size(size > 0 ? size : 0), m_window(data), m_end(m_size), m_exhausted(true)
{
}

bool CPdfStreamBuffer::fill(int n)
{
    // A source is taken as exhausted only when it delivers nothing: some decoders return short reads
    // before their data ends.
    while (!m_exhausted && m_cursor + n >= m_end)
    {
        if (m_cursor > 0)
        {
            const int rest = m_end - m_cursor;
            if (rest > 0)
                std::memmove(m_data.get(), m_data.get() + m_cursor, rest);
            m_base += m_cursor;
            m_cursor = 0;
            m_end = rest;
        }
        if (n >= m_size || m_end == m_size)
            return false; // beyond the window
        const int got = m_source->Read(m_data.get() + m_end, m_size - m_end);
        if (got <= 0)
            m_exhausted = true;
        else
            m_end += got;
    }
    return m_cursor + n < m_end;
}

} // namespace Pagewright
