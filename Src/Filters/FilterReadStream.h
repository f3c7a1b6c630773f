#pragma once

// The base of the decoding and encoding streams of the filters.

#include "Image/ReadImageStream.h"
#include "Orv/Object.h"
#include "Orv/String.h"
#include "PdfSyntax.h"

#include <algorithm>
#include <cstring>

namespace Pagewright
{

// Base of the filter streams: a source read in blocks of 256 bytes into an input buffer, so that decoders
// take their input byte by byte without a virtual call per byte.
class CFilterReadStream : public Image::CReadImageStream
{
public:
    void Reset() override;
    // Reads the next count bytes of output into scratch space and drops them.
    int Skip(int count) override;
    Orv::CUnicodeString GetFileName() const override { return m_source->GetFileName(); }

protected:
    explicit CFilterReadStream(Orv::CPtr<Image::CReadImageStream> source);

    // The next source byte, or -1 when the source has ended.
    int nextByte()
    {
        if (m_inPos == m_inFill && !refill())
            return -1;
        return m_in[m_inPos++];
    }
    // The next byte that is not PDF white space, or -1 at the end of the source.
    int nextNonWhiteByte();
    // Copies up to count source bytes (from the buffer, then the source) into out; returns how many.
    int readSource(unsigned char* out, int count);
    // The next count source bytes when the input buffer holds them all (they count as read), else null:
    // lets a decoder use short runs of input in place instead of copying them out.
    const unsigned char* takeBuffered(int count)
    {
        if (m_inFill - m_inPos < count)
            return nullptr;
        const unsigned char* at = m_in + m_inPos;
        m_inPos += count;
        return at;
    }

    const Orv::CPtr<Image::CReadImageStream>& source() const { return m_source; }

private:
    bool refill();

    static constexpr int InputBufferSize = 256;

    Orv::CPtr<Image::CReadImageStream> m_source;
    unsigned char m_in[InputBufferSize];
    int m_inPos = 0;
    int m_inFill = 0;
};

// The read loop of streams that hand out their output a block at a time: copies bytes of the block
// block[pos, fill) to out until count are copied, calling refill() for the next block whenever one is
// used up. refill resets block, pos and fill, and answers false when no more output comes.
template <class Byte, class Refill>
int DrainBlocks(void* out, int count, Byte* const& block, int& pos, const int& fill, Refill&& refill)
{
    auto* to = static_cast<unsigned char*>(out);
    int done = 0;
    while (done < count)
    {
        if (pos == fill && !refill())
            break;
        const int n = std::min(count - done, fill - pos);
        std::memcpy(to + done, block + pos, size_t(n));
        pos += n;
        done += n;
    }
    return done;
}

} // namespace Pagewright
