#pragma once

// The engine's AES-CBC cipher interface. Used by the security handler.

#include "Orv/Api.h"
#include "Orv/FastArray.h"
#include "Orv/Object.h"

namespace Pagesmith
{

// AES-128 and AES-256 in CBC mode.
class ORV_INTERFACE IAesEncryption : public virtual Orv::IObject
{
public:
    static constexpr int BlockSize = 16;

    // Takes a key of 16 bytes (AES-128) or 32 bytes (AES-256); another length is an internal error.
    virtual void SetKey(const Orv::CFastArray<unsigned char, 32>& key) = 0;
    // Encrypts data in place. usePadding adds PKCS#5 padding; without it the data must be whole blocks.
    // The vector is iv (16 bytes) or, when iv is null, random with ivInFront and zero without it;
    // ivInFront puts the vector before the ciphertext.
    virtual void Encrypt(Orv::CFastArray<unsigned char, 32>& data, bool usePadding, bool ivInFront,
                         const unsigned char* iv) = 0;
    // Decrypts data in place: the vector is the first 16 bytes with ivInFront, else zero. Damaged data
    // never fails: data too short for the vector gives nothing, a partial last block is dropped, and
    // bad padding is kept as it stands.
    virtual void Decrypt(Orv::CFastArray<unsigned char, 32>& data, bool usePadding, bool ivInFront) = 0;
    // CBC over count bytes of whole blocks, from input to output (the same buffer or apart), for data
    // that comes in pieces: vector holds the 16 bytes to chain from and becomes the last ciphertext
    // block, so that the next call continues the data.
    virtual void ProcessBlocks(bool encrypt, unsigned char* vector, const unsigned char* input,
                               unsigned char* output, int count) = 0;
    ~IAesEncryption() override = default;
};

} // namespace Pagesmith
