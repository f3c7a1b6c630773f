/*
 * Keys one RC4 or AES module for a selected object and runs that object's data through it.
 * InitForPDFObj has to come first: it computes or reuses the object key and loads it into the
 * module that Encrypt and Decrypt use. CreateDataCipher instead passes the same object key to a
 * separate cipher.
 */
#include "PdfObjEncryptor.h"

#include "MD5.h"
#include "PdfCryptoModules.h"
#include "PdfDataCipher.h"
#include "PdfEncryption.Utils.h"

#include <Orv/Exceptions.h>

namespace Pagewright
{

CPDFObjEncryptor::CPDFObjEncryptor(const TCryptBytes& fileKey, bool isAES, int r) : m_isAES(isAES), m_r(r)
{
    if (isAES)
    {
        m_aes = CreateAesEncryption();
    }
    else
    {
        m_rc4 = CreateRc4Encryption();
    }
    m_fileKey = fileKey;
}

CPDFObjEncryptor::~CPDFObjEncryptor()
{
    WipeBytes(m_fileKey);
    WipeBytes(m_objectKey);
}

void CPDFObjEncryptor::InitForPDFObj(int number, int generation)
{
    if (m_r > 6)
    {
        ORV_INTERNAL_ERROR();
    }
    if (m_r >= 5)
    {
        // The AES module exists only when the AES flag was set, so revision 5 or 6 with RC4 stops
        // here.
        if (!m_aes)
        {
            ORV_INTERNAL_ERROR();
        }
        // These revisions use the file key itself for every object, so number and generation play
        // no part.
        if (m_objectKey.GetSize() == 0)
        {
            m_objectKey = m_fileKey;
        }
        m_aes->SetKey(m_objectKey);
        return;
    }
    // The strings of one object come one after another: their key is made once. RC4 is keyed again
    // all the same, since each string starts a new keystream.
    if (m_objectKey.GetSize() > 0 && number == m_number && generation == m_generation)
    {
        setModuleKey();
        return;
    }
    const unsigned n = unsigned(number);
    const unsigned g = unsigned(generation);
    // Three low bytes of the number, then two of the generation, low byte first: object 258,
    // generation 0 gives 02 01 00 00 00. The last four bytes are hashed for AES only.
    const unsigned char objectBytes[9] = {static_cast<unsigned char>(n),
                                          static_cast<unsigned char>(n >> 8),
                                          static_cast<unsigned char>(n >> 16),
                                          static_cast<unsigned char>(g),
                                          static_cast<unsigned char>(g >> 8),
                                          's',
                                          'A',
                                          'l',
                                          'T'};
    Hash::CMD5Context md5;
    md5.Reset();
    md5.Update(m_fileKey.GetData(), unsigned(m_fileKey.GetSize()));
    md5.Update(objectBytes, m_isAES ? 9 : 5);
    unsigned char digest[16];
    md5.GetDigest(digest);
    WipeMemory(&md5, sizeof(md5));

    // A 5-byte file key gives a 10-byte object key; a 16-byte one would give 21 and is held to the
    // 16 bytes of the digest.
    const int keyLength = m_fileKey.GetSize() + 5 < 16 ? m_fileKey.GetSize() + 5 : 16;
    m_objectKey.SetSize(keyLength);
    for (int i = 0; i < keyLength; ++i)
    {
        m_objectKey[i] = digest[i];
    }
    WipeMemory(digest, sizeof(digest));
    m_number = number;
    m_generation = generation;
    setModuleKey();
}

void CPDFObjEncryptor::setModuleKey()
{
    if (m_isAES)
    {
        m_aes->SetKey(m_objectKey);
    }
    else
    {
        m_rc4->SetKey(m_objectKey);
    }
}

Orv::CPtr<IPdfDataCipher> CPDFObjEncryptor::CreateDataCipher(bool encrypt)
{
    if (m_objectKey.GetSize() == 0)
    {
        ORV_INTERNAL_ERROR(); // no object selected yet
    }
    return new CPdfDataCipher(m_objectKey, m_isAES, encrypt);
}

void CPDFObjEncryptor::Encrypt(TCryptBytes& data)
{
    if (m_isAES)
    {
        m_aes->Encrypt(data, true, true, nullptr);
    }
    else
    {
        m_rc4->Process(data.GetData(), data.GetData(), data.GetSize());
    }
}

void CPDFObjEncryptor::Decrypt(TCryptBytes& data)
{
    if (m_isAES)
    {
        m_aes->Decrypt(data, true, true);
    }
    else
    {
        // RC4 XORs the data with a keystream, so deciphering is the same operation as enciphering.
        m_rc4->Process(data.GetData(), data.GetData(), data.GetSize());
    }
}

} // namespace Pagewright
