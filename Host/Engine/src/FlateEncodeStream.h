#pragma once

#include "ZlibStream.h"

namespace Image
{

// Compresses its source into zlib-format data (/FlateDecode), at zlib's default level.
class CFlateEncodeStream final : public CZlibStream
{
public:
    explicit CFlateEncodeStream(Orv::CPtr<CReadImageStream> source);

    int Read(void* buffer, int count) override;
};

} // namespace Image
