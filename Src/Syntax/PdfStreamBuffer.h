#pragma once

// The lexer's look-ahead window over its source.

#include "Image/ReadImageStream.h"
#include "Orv/Object.h"

#include <memory>

namespace Pagewright
{

// The lexer's look-ahead window over its source. The bytes from the cursor to the end are valid; when
// more are needed, the rest is moved to the front and the free room is filled by one read. So the lexer
// reads its source in blocks of at most the buffer size and can look ahead at most that far. Over bytes
// already in memory the window is those bytes themselves: nothing is copied or read.
class CPdfStreamBuffer
{
public:
    CPdfStreamBuffer(Orv::CPtr<Image::CReadImageStream> source, int bufferSize);
    // The bytes must outlive the buffer.
    CPdfStreamBuffer(const unsigned char* data, int size);
    // The view's bytes first, then the source's: the window moves over the view where its bytes lie, as
    // far ahead as it would over a read, and takes a block of its own only when the view is used up.
    CPdfStreamBuffer(std::shared_ptr<const unsigned char> view, int viewSize,
                     Orv::CPtr<Image::CReadImageStream> rest, int bufferSize);
    CPdfStreamBuffer(const CPdfStreamBuffer&) = delete;
    CPdfStreamBuffer& operator=(const CPdfStreamBuffer&) = delete;

    // Whether the byte n places after the cursor (0 is the current byte) exists, reading more when needed.
    bool HasFutureByte(int n) { return m_cursor + n < m_end || fill(n); }
    // That byte, 0 when it does not exist.
    unsigned char GetFutureByte(int n) { return HasFutureByte(n) ? m_window[m_cursor + n] : 0; }
    // The current byte, or -1 at the end of the data.
    int Current() { return HasFutureByte(0) ? m_window[m_cursor] : -1; }
    void Advance(int n = 1) { m_cursor += n; }
    // The bytes already in the window from the cursor on (may be none); lets scanners run over a block.
    const unsigned char* Available(int& count) const
    {
        count = m_end - m_cursor;
        return m_window + m_cursor;
    }
    // Bytes the cursor has moved over since the start.
    long long GetPosition() const { return m_base + m_cursor; }

private:
    bool fill(int n);

    Orv::CPtr<Image::CReadImageStream> m_source;
    int m_size;
    std::unique_ptr<unsigned char[]> m_data;     // the window read into, null over memory or a view
    std::shared_ptr<const unsigned char> m_view; // kept while the window lies in it
    const unsigned char* m_viewEnd = nullptr;    // null once the view is left, or without one
    const unsigned char* m_window;
    int m_cursor = 0;
    int m_end = 0;
    long long m_base = 0;
    bool m_exhausted = false;
};

} // namespace Pagewright
