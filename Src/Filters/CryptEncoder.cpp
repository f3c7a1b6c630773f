#include "CryptEncoder.h"

#include "IPdfEncryptor.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

CCryptEncoder::CCryptEncoder(Image::CReadImageStream* source, IPdfEncryptor& encryptor)
    : CCryptStream(source, encryptor, true)
{
}

CCryptEncoderCreator::CCryptEncoderCreator(IPdfEncryptor& encryptor) : m_encryptor(&encryptor)
{
}

Orv::CPtr<Image::CReadImageStream>
CCryptEncoderCreator::CreateStream(Orv::CPtr<Image::CReadImageStream> source)
{
    if (source == nullptr || m_encryptor == nullptr)
        ORV_INTERNAL_ERROR();
    return new CCryptEncoder(source, *m_encryptor);
}

} // namespace Pagewright
