/*
 * Encrypts and decrypts AES-CBC data through libcrypto, either a whole buffer with its vector and
 * padding, or block by block in pieces. A key must be set first; the public calls then work out
 * vector, lengths and padding and hand whole blocks to run, the one place that drives the cipher.
 * A libcrypto context for each direction is made on first need and kept between calls, so repeated
 * calls under one key skip the key expansion.
 */
#include "AesEncryption.h"

#include "Libcrypto.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"
#include "Orv/Random.h"

#include <cstring>

namespace Pagesmith
{

CAesEncryption::~CAesEncryption()
{
    // Freeing a context wipes the key schedule it holds. Without one libcrypto may not be loaded at all.
    for (EVP_CIPHER_CTX* context : m_contexts)
        if (context != nullptr)
            Cipherwick::Libcrypto().CipherContextFree(context);
    // Unlike a plain memset before the object dies, this wipe is not optimised away.
    explicit_bzero(m_key, sizeof m_key);
}

void CAesEncryption::SetKey(const Orv::CFastArray<unsigned char, 32>& key)
{
    if (key.GetSize() != 16 && key.GetSize() != 32)
        ORV_INTERNAL_ERROR();
    // The same key again keeps its expanded schedules.
    if (key.GetSize() == m_keyLength &&
        Cipherwick::Libcrypto().MemoryCompare(m_key, key.GetData(), size_t(m_keyLength)) == 0)
        return;
    m_keyLength = key.GetSize();
    std::memcpy(m_key, key.GetData(), size_t(m_keyLength));
    // The contexts themselves stay allocated; the next run in each direction loads the new key
    // into them.
    m_keyed[0] = m_keyed[1] = false;
}

void CAesEncryption::run(bool encrypt, const unsigned char* iv, const unsigned char* input,
                         unsigned char* output, int count)
{
    if (m_keyLength == 0)
        ORV_INTERNAL_ERROR();
    if (count == 0)
        return;
    const Cipherwick::CLibcrypto& crypto = Cipherwick::Libcrypto();
    const int direction = encrypt ? 1 : 0;
    // A reference, so a new context lands in the member at once and the destructor frees it even
    // if a later step throws.
    EVP_CIPHER_CTX*& context = m_contexts[direction];
    if (context == nullptr)
    {
        context = crypto.CipherContextNew();
        if (context == nullptr)
            Orv::ThrowMemoryException();
    }
    bool ready;
    if (m_keyed[direction])
        ready =
            crypto.CipherInit(context, nullptr, nullptr, nullptr, iv, direction) == 1; // a new vector only
    else
    {
        const EVP_CIPHER* cipher = m_keyLength == 16 ? crypto.Aes128Cbc() : crypto.Aes256Cbc();
        // With libcrypto's padding off, each update returns exactly as many bytes as it takes,
        // which the check of written below relies on.
        ready = crypto.CipherInit(context, cipher, nullptr, m_key, iv, direction) == 1 &&
                crypto.CipherContextSetPadding(context, 0) == 1;
        // After a failed set-up this stays false, so the next call loads cipher and key again.
        m_keyed[direction] = ready;
    }
    int written = 0;
    if (!ready || crypto.CipherUpdate(context, output, &written, input, count) != 1 || written != count)
        ORV_INTERNAL_ERROR();
}

void CAesEncryption::ProcessBlocks(bool encrypt, unsigned char* vector, const unsigned char* input,
                                   unsigned char* output, int count)
{
    if (count < 0 || count % BlockSize != 0 ||
        (count > 0 && (vector == nullptr || input == nullptr || output == nullptr)))
        ORV_INTERNAL_ERROR();
    if (count == 0)
        return;
    // Decrypting in place overwrites the last ciphertext block, which the next piece chains from.
    unsigned char next[BlockSize];
    if (!encrypt)
        std::memcpy(next, input + count - BlockSize, BlockSize);
    run(encrypt, vector, input, output, count);
    std::memcpy(vector, encrypt ? output + count - BlockSize : next, BlockSize);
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

    // Padding adds 1 to 16 bytes: length 20 gets 12, length 32 gets a full 16, so there is always
    // a pad to remove.
    const int pad = usePadding ? BlockSize - length % BlockSize : 0;
    const int front = ivInFront ? BlockSize : 0;
    if (front + length + pad == 0)
        return;
    data.SetSize(front + length + pad);
    unsigned char* bytes = data.GetData();
    if (front > 0)
    {
        // The plaintext moves up before the vector is written over its old place; the ranges may
        // overlap.
        std::memmove(bytes + front, bytes, size_t(length));
        std::memcpy(bytes, vector, size_t(front));
    }
    std::memset(bytes + front + length, pad, size_t(pad));
    run(true, vector, bytes + front, bytes + front, length + pad);
}

void CAesEncryption::Decrypt(Orv::CFastArray<unsigned char, 32>& data, bool usePadding, bool ivInFront)
{
    const int front = ivInFront ? BlockSize : 0;
    int length = data.GetSize() - front;
    // With a vector in front, 50 bytes leave 34, cut to 32; 10 bytes leave -6, which becomes 0.
    length -= length % BlockSize;
    if (length <= 0)
    {
        // Too short to hold a block after the vector: nothing to decrypt.
        data.SetSize(0);
        return;
    }
    unsigned char vector[BlockSize] = {};
    unsigned char* bytes = data.GetData();
    // Saved first, because the move below overwrites it.
    std::memcpy(vector, bytes, size_t(front));
    if (front > 0)
        std::memmove(bytes, bytes + front, size_t(length));
    run(false, vector, bytes, bytes, length);
    if (usePadding)
    {
        // Padding that is not well formed is kept as it stands rather than failing the whole data.
        const int pad = bytes[length - 1];
        // The range check keeps the loop inside the last block. With length 32, an ending of 3, 3,
        // 3 gives 29; 2, 3, 3 stays at 32.
        bool valid = pad >= 1 && pad <= BlockSize;
        for (int n = 1; valid && n <= pad; ++n)
            valid = bytes[length - n] == pad;
        if (valid)
            length -= pad;
    }
    data.SetSize(length);
}

} // namespace Pagesmith
