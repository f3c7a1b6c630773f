#include "Filters/CryptDecoder.h"

#include "IPdfEncryptor.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

namespace Pagewright
{

CCryptDecoder::CCryptDecoder(Image::CReadImageStream* source, IPdfEncryptor* encryptor) : CCryptStream(source)
{
    if (encryptor == nullptr)
        ORV_INTERNAL_ERROR();
    Orv::CMemoryManagerSwitcher heap(nullptr);
    encryptor->Decrypt(m_data);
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
