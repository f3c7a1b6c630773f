#pragma once

// Deciphering stream data as it is read, and the filter-chain link that does it. Used by the objects and the
// writer for encrypted streams.

#include "CryptStream.h"
#include "ReadImageStreamCreator.h"

namespace Pagewright
{

// Deciphers its source with the per-object encryptor, which must already be set up for the
// object whose data passes.
class CCryptDecoder : public CCryptStream
{
public:
    CCryptDecoder(Image::CReadImageStream* source, IPdfEncryptor* encryptor);
};

class CCryptDecoderCreator : public IReadImageStreamCreator
{
public:
    explicit CCryptDecoderCreator(IPdfEncryptor* encryptor);

    Orv::CPtr<Image::CReadImageStream> CreateStream(Orv::CPtr<Image::CReadImageStream> source) override;

private:
    Orv::CPtr<IPdfEncryptor> m_encryptor;
};

} // namespace Pagewright
