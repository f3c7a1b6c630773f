#pragma once

// The per-object cipher of an encrypted document. Made by the document once the file key is known; used
// wherever strings and stream data are read or written.

#include "IPdfEncryptor.h"
#include "PdfCryptionInfo.h"

#include <Pagesmith/AesEncryption.h>
#include <Pagesmith/Rc4Encryption.h>

namespace Pagewright
{

// Enciphers and deciphers the strings and streams of one object at a time with that object's key
// (RC4 or AES, by the file's AES flag).
class CPDFObjEncryptor : public IPdfEncryptor
{
public:
    CPDFObjEncryptor(const TCryptBytes& fileKey, bool isAES, int r);
    ~CPDFObjEncryptor() override;

    void InitForPDFObj(int number, int generation) override;
    void Encrypt(TCryptBytes& data) override;
    void Decrypt(TCryptBytes& data) override;
    Orv::CPtr<IPdfDataCipher> CreateDataCipher(bool encrypt) override;

private:
    void setModuleKey();

    TCryptBytes m_fileKey;
    // The key of the object selected last, and that object (revisions 2 to 4).
    TCryptBytes m_objectKey;
    int m_number = -1;
    int m_generation = -1;
    bool m_isAES;
    int m_r;
    Orv::CPtr<Pagesmith::IRc4Encryption> m_rc4;
    Orv::CPtr<Pagesmith::IAesEncryption> m_aes;
};

} // namespace Pagewright
