#pragma once

// The engine's interface of digests and their factory. Used by the security handler for SHA-2.

#include "Orv/Api.h"
#include "Orv/Array.h"
#include "Orv/Object.h"

namespace Cipherwick
{

// Kinds of digest the factory makes.
enum THashAlgorithmKind
{
    HashSha256 = 2,
    HashSha384 = 3,
    HashSha512 = 4,
};

// A running digest.
class ORV_INTERFACE IHashAlgorithm : public virtual Orv::IObject
{
public:
    // Length of the result in bytes.
    virtual int GetResultSize() const = 0;
    // Adds count bytes (a count of 0 or less adds nothing).
    virtual void Update(const void* data, int count) = 0;
    // Replaces the content of result with the digest of every byte since creation or the last Reset.
    virtual void GetResult(Orv::CArray<unsigned char>& result) = 0;
    // Starts a new digest of the same kind.
    virtual void Reset() = 0;
    ~IHashAlgorithm() override = default;
};

class ORV_INTERFACE IAlgorithmFactory : public virtual Orv::IObject
{
public:
    // A new digest of the given kind, or null for a kind the factory does not make.
    virtual Orv::CPtr<IHashAlgorithm> CreateHashAlgorithm(int kind) = 0;
    ~IAlgorithmFactory() override = default;
};

} // namespace Cipherwick
