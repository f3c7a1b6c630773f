#include "AesEncryption.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"
#include "Orv/Random.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>
#include <memory>

namespace Pagesmith
{

CAesEncryption::~CAesEncryption()
{
    OPENSSL_cleanse(m_key, sizeof m_key);
}

void CAesEncryption::SetKey(const Orv::CFastArray<unsigned char, 32>& key)
{
    if (key.GetSize() != 16 && key.GetSize() != 32)
        ORV_INTERNAL_ERROR();
    m_keyLength = key.GetSize();
    std::memcpy(m_key, key.GetData(), size_t(m_keyLength));
}

void CAesEncryption::run(bool encrypt, const unsigned char* iv, unsigned char* data, int count) const
{
    if (m_keyLength == 0)
        ORV_INTERNAL_ERROR();
    if (count == 0)
        return;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    if (context == nullptr)
        Orv::ThrowMemoryException();
    const EVP_CIPHER* cipher = m_keyLength == 16 ? EVP_aes_128_cbc() : EVP_aes_256_cbc();
    int written = 0;
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, m_key, iv, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
        EVP_CipherUpdate(context.get(), data, &written, data, count) != 1 || written != count)
        ORV_INTERNAL_ERROR();
}

void CAesEncryption::Encrypt(Orv::CFastArray<unsigned char, 32>& data, bool usePadding, bool ivInFront,
                             const unsigned char* iv)
{
    const int length = data.GetSize();
    if (!usePadding && length % BlockSize != 0)
        ORV_INTERNAL_ERROR();
    unsigned char vector[BlockSize] = {};
    if (iv != nullptr)
        std::memcpy(vector, iv, BlockSize);
    else if (ivInFront)
        Orv::GetSecureRandomBytes(vector, BlockSize);

    const int pad = usePadding ? BlockSize - length % BlockSize : 0;
    const int front = ivInFront ? BlockSize : 0;
    if (front + length + pad == 0)
        return;
    data.SetSize(front + length + pad);
    unsigned char* bytes = data.GetData();
    std::memmove(bytes + front, bytes, size_t(length));
    std::memset(bytes + front + length, pad, size_t(pad));
    std::memcpy(bytes, vector, size_t(front));
    run(true, vector, bytes + front, length + pad);
}

void CAesEncryption::Decrypt(Orv::CFastArray<unsigned char, 32>& data, bool usePadding, bool ivInFront)
{
    const int front = ivInFront ? BlockSize : 0;
    int length = data.GetSize() - front;
    length -= length % BlockSize;
    if (length <= 0)
    {
        // Too short to hold a block after the vector: nothing to decrypt.
        data.SetSize(0);
        return;
    }
    unsigned char vector[BlockSize] = {};
    unsigned char* bytes = data.GetData();
    std::memcpy(vector, bytes, size_t(front));
    std::memmove(bytes, bytes + front, size_t(length));
    run(false, vector, bytes, length);
    if (usePadding)
    {
        // Padding that is not well formed is kept as it stands rather than failing the whole data.
        const int pad = bytes[length - 1];
        bool valid = pad >= 1 && pad <= BlockSize;
        for (int n = 1; valid && n <= pad; ++n)
            valid = bytes[length - n] == pad;
        if (valid)
            length -= pad;
    }
    data.SetSize(length);
}

} // namespace Pagesmith
