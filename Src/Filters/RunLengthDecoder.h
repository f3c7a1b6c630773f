#pragma once

// The RunLengthDecode filter's decoder. Made by the filter chain.

#include "FilterReadStream.h"

namespace Pagewright
{

// Decodes RunLength data: a length byte 0..127 copies the next length + 1 bytes, 129..255 repeats the
// next byte 257 - length times, 128 ends the data.
class CRunLengthDecoder : public CFilterReadStream
{
public:
    explicit CRunLengthDecoder(Orv::CPtr<Image::CReadImageStream> source);

    void Reset() override;
    int Read(void* buffer, int count) override;

private:
    int m_runLeft = 0;
    bool m_repeat = false;
    unsigned char m_repeated = 0;
    bool m_ended = false;
};

} // namespace Pagewright
