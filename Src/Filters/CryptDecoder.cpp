#include "CryptDecoder.h"

#include "IPdfEncryptor.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

namespace
{

IPdfEncryptor& required(IPdfEncryptor* encryptor)
{
    if (encryptor == nullptr)
        ORV_INTERNAL_ERROR();
    return *encryptor;
}

} // namespace

CCryptDecoder::CCryptDecoder(Image::CReadImageStream* source, IPdfEncryptor* encryptor)
    : CCryptStream(source, required(encryptor), false)
{
}

CCryptDecoderCreator::CCryptDecoderCreator(IPdfEncryptor* encryptor) : m_encryptor(encryptor)
{
    if (encryptor == nullptr)
        ORV_INTERNAL_ERROR();
}

Orv::CPtr<Image::CReadImageStream>
CCryptDecoderCreator::CreateStream(Orv::CPtr<Image::CReadImageStream> source)
{
    return new CCryptDecoder(source, m_encryptor);
}

} // namespace Pagewright
