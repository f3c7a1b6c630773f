/*
 * Declares the factory through which callers get Flate and LZW streams and the deflate queue by
 * interface, without including the concrete classes; it holds no state of its own between calls.
 */
#pragma once

// The engine's streams toolkit.

#include "Image/StreamsToolkit.h"

namespace Image
{

class CStreamsToolkit final : public IStreamsToolkit
{
public:
    Orv::CPtr<CReadImageStream> CreateFlateDecodeStream(const Orv::CPtr<CReadImageStream>& source) override;
    Orv::CPtr<CReadImageStream> CreateFlateEncodeStream(const Orv::CPtr<CReadImageStream>& source) override;
    Orv::CPtr<CReadImageStream> CreateLzwDecodeStream(const Orv::CPtr<CReadImageStream>& source,
                                                      ILzwParams* params) override;
    Orv::CPtr<IDeflateQueue> CreateDeflateQueue() override;
};

} // namespace Image
