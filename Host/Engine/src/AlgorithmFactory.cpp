/*
 * Maps a digest kind to a new CHashAlgorithm over the matching SHA-2 digest from Libcrypto(); a
 * kind outside the three cases gives null, which the caller has to check for.
 */
#include "AlgorithmFactory.h"

#include "HashAlgorithm.h"
#include "Libcrypto.h"

namespace Cipherwick
{

Orv::CPtr<IHashAlgorithm> CAlgorithmFactory::CreateHashAlgorithm(int kind)
{
    switch (kind)
    {
    case HashSha256:
        return Orv::CPtr<IHashAlgorithm>(new CHashAlgorithm(Libcrypto().Sha256()));
    case HashSha384:
        return Orv::CPtr<IHashAlgorithm>(new CHashAlgorithm(Libcrypto().Sha384()));
    case HashSha512:
        return Orv::CPtr<IHashAlgorithm>(new CHashAlgorithm(Libcrypto().Sha512()));
    default:
        return nullptr;
    }
}

} // namespace Cipherwick
