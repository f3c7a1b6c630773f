#pragma once

#include "Pagesmith/AesEncryption.h"

namespace Pagesmith
{

// AES-CBC on libcrypto with its padding switched off: PKCS#5 is done here, so that damaged padding is
// ours to forgive.
class CAesEncryption final : public IAesEncryption
{
public:
    ~CAesEncryption() override;

    void SetKey(const Orv::CFastArray<unsigned char, 32>& key) override;
    void Encrypt(Orv::CFastArray<unsigned char, 32>& data, bool usePadding, bool ivInFront,
                 const unsigned char* iv) override;
    void Decrypt(Orv::CFastArray<unsigned char, 32>& data, bool usePadding, bool ivInFront) override;

private:
    // Runs CBC over count bytes (whole blocks) in place.
    void run(bool encrypt, const unsigned char* iv, unsigned char* data, int count) const;

    unsigned char m_key[32];
    int m_keyLength = 0;
};

} // namespace Pagesmith
