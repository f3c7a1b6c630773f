#pragma once

// The base of the engine's zlib streams.

#include "Image/ReadImageStream.h"

#include <zlib.h>

namespace Image
{

// What the zlib-backed streams share: the source, the zlib state and its input buffer. The subclass
// starts zlib in Read; end (inflateEnd or deflateEnd) releases it.
class CZlibStream : public CReadImageStream
{
public:
    ~CZlibStream() override;

    void Reset() override;
    int Skip(int count) override;
    Orv::CUnicodeString GetFileName() const override;

protected:
    CZlibStream(Orv::CPtr<CReadImageStream> source, int (*end)(z_streamp));

    // Reads the next block of the source into the input buffer.
    void refill();

    Orv::CPtr<CReadImageStream> m_source;
    z_stream m_zlib{};
    bool m_started = false;
    bool m_sourceEnded = false;
    bool m_ended = false;
    unsigned char m_input[16384];

private:
    void stop();

    int (*m_end)(z_streamp);
};

} // namespace Image
