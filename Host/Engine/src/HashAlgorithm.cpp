/*
 * Wraps one libcrypto digest context that lives as long as the object. Update feeds it, GetResult
 * can be called at any point without ending the running digest, and Reset starts again with the
 * same algorithm. Failed libcrypto calls become exceptions.
 */
#include "HashAlgorithm.h"

#include "Libcrypto.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

#include <memory>

namespace Cipherwick
{

CHashAlgorithm::CHashAlgorithm(const EVP_MD* digest)
    : m_digest(digest), m_context(Libcrypto().DigestContextNew())
{
    if (m_context == nullptr)
        Orv::ThrowMemoryException();
    if (Libcrypto().DigestInit(m_context, m_digest, nullptr) != 1)
    {
        // The destructor does not run when a constructor throws, so the context is freed here.
        Libcrypto().DigestContextFree(m_context);
        ORV_INTERNAL_ERROR();
    }
}

CHashAlgorithm::~CHashAlgorithm()
{
    Libcrypto().DigestContextFree(m_context);
}

int CHashAlgorithm::GetResultSize() const
{
    return Libcrypto().DigestSize(m_digest);
}

void CHashAlgorithm::Update(const void* data, int count)
{
    // An empty update returns before the null check, so null data with a count of 0 is accepted.
    if (count <= 0)
        return;
    if (data == nullptr || Libcrypto().DigestUpdate(m_context, data, size_t(count)) != 1)
        ORV_INTERNAL_ERROR();
}

void CHashAlgorithm::GetResult(Orv::CArray<unsigned char>& result)
{
    // Finishing a copy leaves the running digest as it was.
    const CLibcrypto& crypto = Libcrypto();
    // The unique_ptr frees the copy on the error paths too.
    std::unique_ptr<EVP_MD_CTX, decltype(crypto.DigestContextFree)> copy(crypto.DigestContextNew(),
                                                                         crypto.DigestContextFree);
    if (copy == nullptr)
        Orv::ThrowMemoryException();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (crypto.DigestContextCopy(copy.get(), m_context) != 1 ||
        crypto.DigestFinal(copy.get(), digest, &size) != 1)
        ORV_INTERNAL_ERROR();
    result.SetSize(int(size));
    for (unsigned int n = 0; n < size; ++n)
        result[int(n)] = digest[n];
}

void CHashAlgorithm::Reset()
{
    if (Libcrypto().DigestInit(m_context, m_digest, nullptr) != 1)
        ORV_INTERNAL_ERROR();
}

} // namespace Cipherwick
