#pragma once

// The ASCII85 encoder. Used by the filter chain and the content writer (inline image data).

#include "FilterReadStream.h"

namespace Pagewright
{

// Encodes its source as ASCII85: one unbroken run of groups ending in "~>".
class CAscii85Encoder : public CFilterReadStream
{
public:
    explicit CAscii85Encoder(Orv::CPtr<Image::CReadImageStream> source);

    void Reset() override;
    int Read(void* buffer, int count) override;

private:
    // Encodes the next group (or the end marker) into the output group; false once all is delivered.
    bool encodeGroup();

    char m_group[5];
    int m_groupPos = 0;
    int m_groupLength = 0;
    bool m_endMarkerDone = false;
};

} // namespace Pagewright
