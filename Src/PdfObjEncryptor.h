#pragma once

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

private:
    TCryptBytes m_fileKey;
    bool m_isAES;
    int m_r;
    Orv::CPtr<Pagesmith::IRc4Encryption> m_rc4;
    Orv::CPtr<Pagesmith::IAesEncryption> m_aes;
};

} // namespace Pagewright
