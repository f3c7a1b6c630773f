#pragma once

// The engine's Flate decoder. Made by the streams toolkit.

#include "ZlibStream.h"

namespace Image
{

// Inflates zlib-format data, or raw deflate data when the source does not start with a zlib header.
// Damaged or truncated data ends the stream, with a warning, after the bytes that could be inflated.
class CFlateDecodeStream final : public CZlibStream
{
public:
    explicit CFlateDecodeStream(Orv::CPtr<CReadImageStream> source);

    int Read(void* buffer, int count) override;

private:
    bool start();
};

} // namespace Image
