#pragma once

// The ASCII85Decode filter's decoder. Made by the filter chain.

#include "FilterReadStream.h"

namespace Pagewright
{

// Decodes ASCII85 data: groups of five characters "!".."u" give four bytes, "z" four zero bytes, "~>"
// ends the data.
class CAscii85Decoder : public CFilterReadStream
{
public:
    explicit CAscii85Decoder(Image::CReadImageStream* source);

    void Reset() override;
    int Read(void* buffer, int count) override;

private:
    // Reads and decodes the next group into the queue; false when the data has ended.
    bool decodeGroup();

    unsigned char m_queue[4];
    int m_queuePos = 0;
    int m_queueLength = 0;
    bool m_ended = false;
};

} // namespace Pagewright
