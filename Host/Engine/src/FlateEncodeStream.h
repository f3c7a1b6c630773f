#pragma once

#include "Image/ReadImageStream.h"

#include <zlib.h>

namespace Image
{

// Compresses its source into zlib-format data (/FlateDecode), at zlib's default level.
class CFlateEncodeStream final : public CReadImageStream
{
public:
    explicit CFlateEncodeStream(Orv::CPtr<CReadImageStream> source);
    ~CFlateEncodeStream() override;

    void Reset() override;
    int Read(void* buffer, int count) override;
    int Skip(int count) override;
    Orv::CUnicodeString GetFileName() const override;

private:
    void stop();

    Orv::CPtr<CReadImageStream> m_source;
    z_stream m_zlib{};
    bool m_started = false;
    bool m_sourceEnded = false;
    bool m_ended = false;
    unsigned char m_input[16384];
};

} // namespace Image
