#pragma once

// Enciphering stream data as it is read, and the filter-chain link that does it. Used by the objects and the
// writer for encrypted streams.

#include "CryptStream.h"
#include "ReadImageStreamCreator.h"

namespace Pagewright
{

// Enciphers its source with the per-object encryptor, which must already be set up for the
// object whose data passes.
class CCryptEncoder : public CCryptStream
{
public:
    CCryptEncoder(Image::CReadImageStream* source, IPdfEncryptor& encryptor);
};

class CCryptEncoderCreator : public IReadImageStreamCreator
{
public:
    explicit CCryptEncoderCreator(IPdfEncryptor& encryptor);

    Orv::CPtr<Image::CReadImageStream> CreateStream(Orv::CPtr<Image::CReadImageStream> source) override;

private:
    Orv::CPtr<IPdfEncryptor> m_encryptor;
};

} // namespace Pagewright
