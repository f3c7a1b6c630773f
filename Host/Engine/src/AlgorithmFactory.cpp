#include "AlgorithmFactory.h"

#include "HashAlgorithm.h"

namespace Cipherwick
{

Orv::CPtr<IHashAlgorithm> CAlgorithmFactory::CreateHashAlgorithm(int kind)
{
    switch (kind)
    {
    case HashSha256:
        return Orv::CPtr<IHashAlgorithm>(new CHashAlgorithm(EVP_sha256()));
    case HashSha384:
        return Orv::CPtr<IHashAlgorithm>(new CHashAlgorithm(EVP_sha384()));
    case HashSha512:
        return Orv::CPtr<IHashAlgorithm>(new CHashAlgorithm(EVP_sha512()));
    default:
        return nullptr;
    }
}

} // namespace Cipherwick
