#pragma once

// The writer's string encryptor for the objects it writes.

#include "IStringEncryptor.h"
#include "PdfObjEncryptor.h"

namespace Pagewright
{

// The file writer's string encryptor: enciphers each string with the key of the object being written,
// or passes it unchanged while no object is selected (number and generation -1).
class CEncryptor final : public IStringEncryptor
{
public:
    CEncryptor(const TCryptBytes& fileKey, bool isAES, int r);
    ~CEncryptor();

    CEncryptor(const CEncryptor&) = delete;
    CEncryptor& operator=(const CEncryptor&) = delete;

    void SetObjectEncryptionParams(int number, int generation);
    void SetObjectUnencrypted();

    // For stream data: key the object encryptor with the current object, then hand it to a Crypt encoder.
    const Orv::CPtr<CPDFObjEncryptor>& GetObjectEncryptor() const { return m_objectEncryptor; }
    int GetObjectNumber() const { return m_number; }
    int GetGeneration() const { return m_generation; }

    void Encrypt(const Orv::CArray<unsigned char, Orv::CurrentMemoryManager>& plain,
                 Orv::CArray<unsigned char, Orv::CurrentMemoryManager>& encrypted) override;

private:
    Orv::CPtr<CPDFObjEncryptor> m_objectEncryptor;
    int m_number = -1;
    int m_generation = -1;
};

} // namespace Pagewright
