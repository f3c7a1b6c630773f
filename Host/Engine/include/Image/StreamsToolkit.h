#pragma once

#include "Image/LzwParams.h"
#include "Image/ReadImageStream.h"
#include "Orv/Api.h"
#include "Orv/Object.h"

namespace Image
{

// Flate and LZW coding as pull streams over a source stream. Damaged data is decoded as far as it goes,
// then the stream ends, with a warning (Orv::Warning of a check failure of "ERR_IMAGE_DAMAGED_DATA").
class ORV_INTERFACE IStreamsToolkit : public virtual Orv::IObject
{
public:
    // Delivers the inflated bytes of source (zlib format, or raw deflate data).
    virtual Orv::CPtr<CReadImageStream>
    CreateFlateDecodeStream(const Orv::CPtr<CReadImageStream>& source) = 0;
    // Delivers source compressed as /FlateDecode data (zlib format).
    virtual Orv::CPtr<CReadImageStream>
    CreateFlateEncodeStream(const Orv::CPtr<CReadImageStream>& source) = 0;
    // Delivers the LZW-decoded bytes of source, decoded as params say (null: early change 1).
    virtual Orv::CPtr<CReadImageStream> CreateLzwDecodeStream(const Orv::CPtr<CReadImageStream>& source,
                                                              ILzwParams* params) = 0;
    ~IStreamsToolkit() override = default;
};

} // namespace Image
