#pragma once

// The engine's SHA-2 digests on libcrypto. Made by the digest factory.

#include "Cipherwick/AlgorithmFactory.h"

#include <openssl/evp.h>

namespace Cipherwick
{

// A SHA-2 digest on libcrypto.
class CHashAlgorithm final : public IHashAlgorithm
{
public:
    explicit CHashAlgorithm(const EVP_MD* digest);
    ~CHashAlgorithm() override;

    int GetResultSize() const override;
    void Update(const void* data, int count) override;
    void GetResult(Orv::CArray<unsigned char>& result) override;
    void Reset() override;

private:
    const EVP_MD* m_digest;
    EVP_MD_CTX* m_context;
};

} // namespace Cipherwick
