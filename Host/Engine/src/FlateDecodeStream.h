#pragma once

#include "Image/ReadImageStream.h"

#include <zlib.h>

namespace Image
{

// Inflates zlib-format data, or raw deflate data when the source does not start with a zlib header.
// Damaged or truncated data ends the stream, with a warning, after the bytes that could be inflated.
class CFlateDecodeStream final : public CReadImageStream
{
public:
    explicit CFlateDecodeStream(Orv::CPtr<CReadImageStream> source);
    ~CFlateDecodeStream() override;

    void Reset() override;
    int Read(void* buffer, int count) override;
    int Skip(int count) override;
    Orv::CUnicodeString GetFileName() const override;

private:
    bool start();
    void refill();
    void stop();

    Orv::CPtr<CReadImageStream> m_source;
    z_stream m_zlib{};
    bool m_started = false;
    bool m_sourceEnded = false;
    bool m_ended = false;
    unsigned char m_input[16384];
};

} // namespace Image
