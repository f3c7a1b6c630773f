#include "PdfDecryptor.h"

#include "PdfCryptoModules.h"
#include "PdfEncryption.Utils.h"

#include <Orv/Exceptions.h>

#include <cstring>

namespace Pagewright
{

namespace
{

constexpr int hashLength = 32;
constexpr int saltLength = 8;
constexpr int rev5KeyLength = 32;
constexpr int permsLength = 16;

bool startsEqual(const TCryptBytes& a, const TCryptBytes& b, int count)
{
    return a.GetSize() >= count && b.GetSize() >= count &&
           std::memcmp(a.GetData(), b.GetData(), size_t(count)) == 0;
}

} // namespace

CPdfDecryptor::CPdfDecryptor(const CPdfCryptionInfo& info, const TCryptBytes& fileId)
    : m_info(info), m_fileId(fileId), m_encryptMetadata(info.EncryptMetadata)
{
}

CPdfDecryptor::~CPdfDecryptor()
{
    WipeBytes(m_fileKey);
    WipeBytes(m_info.FileKey);
    WipeBytes(m_paddedUser);
}

void CPdfDecryptor::checkRevision() const
{
    if (m_info.R < 2)
    {
        ORV_INTERNAL_ERROR();
    }
}

bool CPdfDecryptor::CreateKeyByUserPassword(const Orv::CUnicodeString& password)
{
    return createKey(password, false);
}

bool CPdfDecryptor::CreateKeyByOwnerPassword(const Orv::CUnicodeString& password)
{
    return createKey(password, true);
}

bool CPdfDecryptor::CreateKeyByUserPassword(const Orv::CString& password)
{
    return createKey(password, false);
}

bool CPdfDecryptor::CreateKeyByOwnerPassword(const Orv::CString& password)
{
    return createKey(password, true);
}

bool CPdfDecryptor::createKey(const Orv::CUnicodeString& password, bool owner)
{
    checkRevision();
    if (m_info.R > 6)
    {
        return false;
    }
    if (m_info.R <= 4)
    {
        return createKey(PasswordBytesRev2To4(password), owner);
    }
    TCryptBytes bytes;
    PasswordBytesRev5And6(password, bytes);
    const bool accepted = owner ? testOwnerRev5And6(bytes) : testUserRev5And6(bytes);
    WipeBytes(bytes);
    return accepted;
}

bool CPdfDecryptor::createKey(const Orv::CString& password, bool owner)
{
    checkRevision();
    if (m_info.R > 6)
    {
        return false;
    }
    if (m_info.R > 4)
    {
        ORV_INTERNAL_ERROR();
    }
    TCryptBytes padded;
    PadPassword(padded, password);
    const bool accepted = owner ? testPaddedOwnerPassword(padded) : testPaddedUserPassword(padded);
    WipeBytes(padded);
    return accepted;
}

bool CPdfDecryptor::testPaddedOwnerPassword(const TCryptBytes& paddedPassword)
{
    // Both forms of the owner key are in use for keys shorter than 16 bytes.
    return testOwnerKey(paddedPassword, false) ||
           (m_info.R >= 3 && m_info.KeyLength < 16 && testOwnerKey(paddedPassword, true));
}

bool CPdfDecryptor::testOwnerKey(const TCryptBytes& paddedOwner, bool rehashWholeDigest)
{
    TCryptBytes key;
    CalculateOwnerKey(paddedOwner, m_info.R, m_info.KeyLength, rehashWholeDigest, key);

    // Undo the RC4 passes that made /O: the result is the padded user password.
    TCryptBytes userPassword(m_info.O);
    Orv::CPtr<Pagesmith::IRc4Encryption> rc4 = CreateRc4Encryption();
    if (m_info.R == 2)
    {
        rc4->SetKey(key);
        rc4->Process(userPassword.GetData(), userPassword.GetData(), userPassword.GetSize());
    }
    else
    {
        TCryptBytes roundKey;
        for (int i = 19; i >= 0; --i)
        {
            XorKey(roundKey, key, i);
            rc4->SetKey(roundKey);
            rc4->Process(userPassword.GetData(), userPassword.GetData(), userPassword.GetSize());
        }
        WipeBytes(roundKey);
    }
    const bool accepted = testPaddedUserPassword(userPassword);
    WipeBytes(key);
    WipeBytes(userPassword);
    return accepted;
}

bool CPdfDecryptor::testPaddedUserPassword(const TCryptBytes& paddedPassword)
{
    // The metadata flag enters the key only from revision 4 on; a file that lacks /EncryptMetadata but
    // was written without metadata encryption opens on the second attempt.
    if (createKeyByUserPassword(paddedPassword, true))
    {
        return true;
    }
    return m_info.R >= 4 && createKeyByUserPassword(paddedPassword, false);
}

bool CPdfDecryptor::createKeyByUserPassword(const TCryptBytes& paddedPassword, bool encryptMetadata)
{
    const int compared = m_info.R == 2 ? 32 : 16;
    if (m_info.U.GetSize() < compared)
    {
        ORV_INTERNAL_ERROR();
    }
    m_encryptMetadata = encryptMetadata;
    CalculateFileKey(paddedPassword, m_info, encryptMetadata, m_fileId, m_fileKey);
    TCryptBytes u;
    CalculateUValue(m_fileKey, m_info.R, m_fileId, u);
    if (startsEqual(u, m_info.U, compared))
    {
        m_paddedUser = paddedPassword;
        return true;
    }
    WipeBytes(m_fileKey);
    m_fileKey.SetSize(0);
    return false;
}

void CPdfDecryptor::hashRev5And6(const TCryptBytes& password, const unsigned char* salt,
                                 const TCryptBytes& userKey, TCryptBytes& output) const
{
    TCryptBytes saltBytes;
    saltBytes.SetSize(saltLength);
    std::memcpy(saltBytes.GetData(), salt, saltLength);
    if (m_info.R == 6)
    {
        CalculateHardenedHashRev6(password, saltBytes, userKey, output);
        return;
    }
    Orv::CPtr<Cipherwick::IAlgorithmFactory> factory = CreateAlgorithmFactory();
    Orv::CPtr<Cipherwick::IHashAlgorithm> sha = CreateHashAlgorithm(*factory, Cipherwick::HashSha256);
    sha->Update(password.GetData(), password.GetSize());
    sha->Update(saltBytes.GetData(), saltLength);
    sha->Update(userKey.GetData(), userKey.GetSize());
    Orv::CArray<unsigned char> digest;
    sha->GetResult(digest);
    output.SetSize(hashLength);
    std::memcpy(output.GetData(), digest.GetData(), hashLength);
    WipeMemory(digest.GetData(), size_t(digest.GetSize()));
}

bool CPdfDecryptor::testUserRev5And6(const TCryptBytes& password)
{
    if (m_info.U.GetSize() < 48)
    {
        ORV_INTERNAL_ERROR();
    }
    const TCryptBytes noUserKey;
    TCryptBytes hash;
    hashRev5And6(password, m_info.U.GetData() + 32, noUserKey, hash);
    if (!startsEqual(hash, m_info.U, hashLength))
    {
        return false;
    }
    hashRev5And6(password, m_info.U.GetData() + 40, noUserKey, hash);
    decryptFileKey(hash, m_info.UE);
    WipeBytes(hash);
    return true;
}

bool CPdfDecryptor::testOwnerRev5And6(const TCryptBytes& password)
{
    if (m_info.U.GetSize() < 48 || m_info.O.GetSize() < 48)
    {
        ORV_INTERNAL_ERROR();
    }
    TCryptBytes userKey;
    userKey.SetSize(48);
    std::memcpy(userKey.GetData(), m_info.U.GetData(), 48);
    TCryptBytes hash;
    hashRev5And6(password, m_info.O.GetData() + 32, userKey, hash);
    if (!startsEqual(hash, m_info.O, hashLength))
    {
        return false;
    }
    hashRev5And6(password, m_info.O.GetData() + 40, userKey, hash);
    decryptFileKey(hash, m_info.OE);
    WipeBytes(hash);
    return true;
}

void CPdfDecryptor::decryptFileKey(const TCryptBytes& intermediateKey, const TCryptBytes& encryptedKey)
{
    if (encryptedKey.GetSize() != rev5KeyLength)
    {
        ORV_INTERNAL_ERROR();
    }
    Orv::CPtr<Pagesmith::IAesEncryption> aes = CreateAesEncryption();
    aes->SetKey(intermediateKey);
    m_fileKey = encryptedKey;
    aes->Decrypt(m_fileKey, false, false);
    checkPerms();
}

void CPdfDecryptor::checkPerms()
{
    m_permsMatch = false;
    if (m_info.Perms.GetSize() < permsLength)
    {
        return;
    }
    TCryptBytes block;
    block.SetSize(permsLength);
    std::memcpy(block.GetData(), m_info.Perms.GetData(), permsLength);
    Orv::CPtr<Pagesmith::IAesEncryption> aes = CreateAesEncryption();
    aes->SetKey(m_fileKey);
    aes->Decrypt(block, false, false);
    const unsigned p = unsigned(m_info.P);
    bool match = block.GetSize() == permsLength && std::memcmp(block.GetData() + 9, "adb", 3) == 0 &&
                 block[8] == (m_encryptMetadata ? 'T' : 'F');
    for (int i = 0; match && i < 4; ++i)
    {
        match = block[i] == static_cast<unsigned char>(p >> (8 * i));
    }
    m_permsMatch = match;
    WipeBytes(block);
}

void CPdfDecryptor::GetCryptionInfo(CPdfCryptionInfo& info) const
{
    if (&info != &m_info)
    {
        info = m_info;
    }
    info.FileKey = m_fileKey;
    info.EncryptMetadata = m_encryptMetadata;
}

} // namespace Pagewright
