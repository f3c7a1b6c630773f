#pragma once

// The ASCIIHexDecode filter's decoder. Made by the filter chain.

#include "FilterReadStream.h"

namespace Pagewright
{

// Decodes ASCIIHex data: pairs of hexadecimal digits, white space ignored, ">" ends the data, and an odd
// last digit stands for its value times 16.
class CAsciiHexDecoder : public CFilterReadStream
{
public:
    explicit CAsciiHexDecoder(Orv::CPtr<Image::CReadImageStream> source);

    void Reset() override;
    int Read(void* buffer, int count) override;

private:
    bool m_ended = false;
};

} // namespace Pagewright
