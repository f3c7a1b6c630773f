#pragma once

#include "Image/ReadImageStream.h"
#include "Orv/Object.h"
#include "Orv/String.h"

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
    Orv::CUnicodeString GetFileName() const override { return {}; }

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

    const Orv::CPtr<Image::CReadImageStream>& source() const { return m_source; }

    static bool isWhiteSpace(int c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }

private:
    bool refill();

    static constexpr int InputBufferSize = 256;

    Orv::CPtr<Image::CReadImageStream> m_source;
    unsigned char m_in[InputBufferSize];
    int m_inPos = 0;
    int m_inFill = 0;
};

} // namespace Pagewright
