#pragma once

#include <Orv/FastArray.h>
#include <Orv/Object.h>

namespace Pagewright
{

// The per-object cipher of an encrypted document: InitForPDFObj selects the key of one indirect object,
// then Encrypt and Decrypt work on that object's strings and stream data in place.
class IPdfEncryptor : public virtual Orv::IObject
{
public:
    virtual void InitForPDFObj(int number, int generation) = 0;
    virtual void Encrypt(Orv::CFastArray<unsigned char, 32>& data) = 0;
    virtual void Decrypt(Orv::CFastArray<unsigned char, 32>& data) = 0;
    ~IPdfEncryptor() override = default;
};

} // namespace Pagewright
