#include "HashAlgorithm.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

#include <memory>

namespace Cipherwick
{

CHashAlgorithm::CHashAlgorithm(const EVP_MD* digest) : m_digest(digest), m_context(EVP_MD_CTX_new())
{
    if (m_context == nullptr)
        Orv::ThrowMemoryException();
    if (EVP_DigestInit_ex(m_context, m_digest, nullptr) != 1)
    {
        EVP_MD_CTX_free(m_context);
        ORV_INTERNAL_ERROR();
    }
}

CHashAlgorithm::~CHashAlgorithm()
{
    EVP_MD_CTX_free(m_context);
}

int CHashAlgorithm::GetResultSize() const
{
    return EVP_MD_get_size(m_digest);
}

void CHashAlgorithm::Update(const void* data, int count)
{
    if (count <= 0)
        return;
    if (data == nullptr || EVP_DigestUpdate(m_context, data, size_t(count)) != 1)
        ORV_INTERNAL_ERROR();
}

void CHashAlgorithm::GetResult(Orv::CArray<unsigned char>& result)
{
    // Finishing a copy leaves the running digest as it was.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> copy(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (copy == nullptr)
        Orv::ThrowMemoryException();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_MD_CTX_copy_ex(copy.get(), m_context) != 1 || EVP_DigestFinal_ex(copy.get(), digest, &size) != 1)
        ORV_INTERNAL_ERROR();
    result.SetSize(int(size));
    for (unsigned int n = 0; n < size; ++n)
        result[int(n)] = digest[n];
}

void CHashAlgorithm::Reset()
{
    if (EVP_DigestInit_ex(m_context, m_digest, nullptr) != 1)
        ORV_INTERNAL_ERROR();
}

} // namespace Cipherwick
