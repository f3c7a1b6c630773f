#include "PdfStreamBuffer.h"

#include <algorithm>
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

CPdfStreamBuffer::CPdfStreamBuffer(std::shared_ptr<const unsigned char> view, int viewSize,
                                   Orv::CPtr<Image::CReadImageStream> rest, int bufferSize)
    : m_source(std::move(rest)), m_size(bufferSize < MinimumBufferSize ? MinimumBufferSize : bufferSize),
      m_view(std::move(view)), m_window(m_view.get()), m_exhausted(!m_source)
{
    if (!m_view || viewSize <= 0)
    {
        // Nothing to view: the source is read as by the first constructor, from its first fill.
        m_view.reset();
        m_data.reset(new unsigned char[m_size]);
        m_window = m_data.get();
        return;
    }
    m_viewEnd = m_window + viewSize;
    m_end = std::min(viewSize, m_size);
}

bool CPdfStreamBuffer::fill(int n)
{
    // A source is taken as exhausted only when it delivers nothing: some decoders return short reads
    // before their data ends.
    while ((!m_exhausted || m_viewEnd != nullptr) && m_cursor + n >= m_end)
    {
        if (m_viewEnd != nullptr)
        {
            // The window starts again at the cursor, as a read would refill it, without a copy.
            const unsigned char* from = m_window + m_cursor;
            const int rest = m_end - m_cursor;
            m_base += m_cursor;
            m_cursor = 0;
            if (m_window + m_end < m_viewEnd)
            {
                m_window = from;
                m_end = static_cast<int>(std::min<long long>(m_size, m_viewEnd - from));
                if (n >= m_size)
                    return false; // beyond the window
                continue;
            }
            // The view is used up: its rest goes to a block of the buffer's own, the source follows.
            m_data.reset(new unsigned char[m_size]);
            if (rest > 0)
                std::memcpy(m_data.get(), from, rest);
            m_window = m_data.get();
            m_end = rest;
            m_viewEnd = nullptr;
            m_view.reset();
            if (m_exhausted)
                break;
        }
        else if (m_cursor > 0)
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
