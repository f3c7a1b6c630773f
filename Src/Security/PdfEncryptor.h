#pragma once

// The write side of the standard security handler: the encryption dictionary's values and the file key of a
// new encryption. Used by the writer.

#include "PdfCryptionInfo.h"
#include "PdfEncryptionInfo.h"

namespace Pagewright
{

// The write side of the standard security handler: from a requested encryption and the file's first /ID
// string it chooses V, R and the key length and computes the file key and /O, /U, /OE, /UE and /Perms.
// Revisions 2, 3, 4 and 6 are written, never 5. Everything happens in the constructor.
class CPDFEncryptor
{
public:
    CPDFEncryptor(const CPdfEncryptionInfo& request, const TCryptBytes& fileId);
    ~CPDFEncryptor();

    CPDFEncryptor(const CPDFEncryptor&) = delete;
    CPDFEncryptor& operator=(const CPDFEncryptor&) = delete;

    void GetCryptionInfo(CPdfCryptionInfo& info) const;

private:
    void chooseParameters(const CPdfEncryptionInfo& request);
    void calculateRev2To4(const CPdfEncryptionInfo& request);
    void calculateRev6(const CPdfEncryptionInfo& request);
    void calculateRev6Values(const TCryptBytes& password, const TCryptBytes& userKey,
                             TCryptBytes& hashAndSalts, TCryptBytes& encryptedKey) const;
    void calculatePerms();

    CPdfCryptionInfo m_info;
};

} // namespace Pagewright
