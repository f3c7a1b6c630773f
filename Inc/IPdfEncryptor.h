#pragma once

// Public interface of the per-object cipher of an encrypted document and the stream ciphers it makes. Used
// where the strings and stream data of an encrypted document are read or written: values, objects and the
// stream filters.

#include <Orv/FastArray.h>
#include <Orv/Object.h>

namespace Pagewright
{

// One object's stream data enciphered or deciphered piece by piece, with the key that was selected when
// the cipher was made: its encryptor may select other objects meanwhile.
class IPdfDataCipher : public virtual Orv::IObject
{
public:
    // Largest number of bytes a call adds beyond its input (AES: the vector and a block of padding).
    static constexpr int MaxGrowth = 32;

    // Transforms the next count bytes, a whole number of blocks, into output (room for count +
    // MaxGrowth bytes); returns how many bytes it wrote. A cipher may hold bytes back until Finish.
    virtual int Update(const unsigned char* input, int count, unsigned char* output) = 0;
    // Transforms the last count bytes of the data (any number) and what was held back, the same way.
    virtual int Finish(const unsigned char* input, int count, unsigned char* output) = 0;
    // Starts the same transformation again (an encryption with the same vector).
    virtual void Restart() = 0;
    ~IPdfDataCipher() override = default;
};

// The per-object cipher of an encrypted document: InitForPDFObj selects the key of one indirect object,
// then Encrypt and Decrypt work on that object's strings and stream data in place.
class IPdfEncryptor : public virtual Orv::IObject
{
public:
    virtual void InitForPDFObj(int number, int generation) = 0;
    virtual void Encrypt(Orv::CFastArray<unsigned char, 32>& data) = 0;
    virtual void Decrypt(Orv::CFastArray<unsigned char, 32>& data) = 0;
    // A cipher of the selected object's stream data, or null from an encryptor that works on whole data
    // only (the Crypt streams then take the whole data first).
    virtual Orv::CPtr<IPdfDataCipher> CreateDataCipher(bool /*encrypt*/) { return nullptr; }
    ~IPdfEncryptor() override = default;
};

} // namespace Pagewright
