#pragma once

#include "Orv/FastArray.h"
#include "Orv/Object.h"

namespace Pagewright
{

// The per-object cipher of a document: InitForPDFObj selects the key of one indirect object, then
// Encrypt and Decrypt work on whole byte arrays in place (AES changes their length).
class IPdfEncryptor : public virtual Orv::IObject
{
public:
    virtual void InitForPDFObj(int number, int generation) = 0;
    virtual void Encrypt(Orv::CFastArray<unsigned char, 32>& data) = 0;
    virtual void Decrypt(Orv::CFastArray<unsigned char, 32>& data) = 0;
    ~IPdfEncryptor() override = default;
};

} // namespace Pagewright
