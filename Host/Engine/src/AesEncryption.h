#pragma once

// The engine's AES-CBC cipher on libcrypto.

#include "Pagesmith/AesEncryption.h"

#include <openssl/evp.h>

namespace Pagesmith
{

// AES-CBC on libcrypto with its padding switched off: PKCS#5 is done here, so that damaged padding is
// ours to forgive. The key is expanded once per direction and kept until another key is set: the
// security handler enciphers thousands of short strings with one key.
class CAesEncryption final : public IAesEncryption
{
public:
    CAesEncryption() = default;
    ~CAesEncryption() override;

    CAesEncryption(const CAesEncryption&) = delete;
    CAesEncryption& operator=(const CAesEncryption&) = delete;

    void SetKey(const Orv::CFastArray<unsigned char, 32>& key) override;
    void Encrypt(Orv::CFastArray<unsigned char, 32>& data, bool usePadding, bool ivInFront,
                 const unsigned char* iv) override;
    void Decrypt(Orv::CFastArray<unsigned char, 32>& data, bool usePadding, bool ivInFront) override;
    void ProcessBlocks(bool encrypt, unsigned char* vector, const unsigned char* input, unsigned char* output,
                       int count) override;

private:
    // Runs CBC over count bytes (whole blocks) from input to output with the vector.
    void run(bool encrypt, const unsigned char* iv, const unsigned char* input, unsigned char* output,
             int count);

    unsigned char m_key[32];
    int m_keyLength = 0;
    // By direction (0 decrypts, 1 encrypts); keyed says the context holds the current key's schedule.
    EVP_CIPHER_CTX* m_contexts[2] = {nullptr, nullptr};
    bool m_keyed[2] = {false, false};
};

} // namespace Pagesmith
