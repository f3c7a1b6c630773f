/*
 * Builds the complete encryption record of a new file in the constructor, step by step in m_info.
 * The parameters come first, because the revision decides the path: up to revision 4 the file key
 * is derived from the user password, while for revision 6 it is random and each password merely
 * wraps it. Each path has its own fixed order, /O before the file key and /U in the first, /U
 * before /O in the second. GetCryptionInfo then hands out the finished record, file key included.
 */
#include "PdfEncryptor.h"

#include "PdfCryptoModules.h"
#include "PdfEncryption.Utils.h"
#include "PdfErrors.h"

#include <Orv/Exceptions.h>
#include <Orv/Random.h>

#include <cstring>

namespace Pagewright
{

namespace
{

constexpr int minRc4KeyLength = 5; // 40 bits
constexpr int maxRc4KeyLength = 16;
constexpr int rev6KeyLength = 32;
constexpr int saltLength = 8;

void appendRandom(TCryptBytes& to, int count)
{
    const int start = to.GetSize();
    to.SetSize(start + count);
    Orv::GetSecureRandomBytes(to.GetData() + start, size_t(count));
}

void append(TCryptBytes& to, const TCryptBytes& from)
{
    const int start = to.GetSize();
    to.SetSize(start + from.GetSize());
    if (from.GetSize() > 0)
    {
        std::memcpy(to.GetData() + start, from.GetData(), size_t(from.GetSize()));
    }
}

} // namespace

CPDFEncryptor::CPDFEncryptor(const CPdfEncryptionInfo& request, const TCryptBytes& fileId)
{
    // The request is const, and its owner password may have to be replaced.
    CPdfEncryptionInfo copy(request);
    // Without an owner password the owner values come from the user password.
    if (copy.OwnerPassword.GetLength() == 0)
    {
        copy.OwnerPassword = copy.UserPassword;
    }
    chooseParameters(copy);
    // CalculateFileKey and calculatePerms read these fields, so they are set before either path
    // starts.
    m_info.FileId = fileId;
    m_info.P = copy.Permissions;
    m_info.EncryptMetadata = copy.EncryptMetadata;
    if (m_info.R == 6)
    {
        calculateRev6(copy);
    }
    else
    {
        calculateRev2To4(copy);
    }
}

CPDFEncryptor::~CPDFEncryptor()
{
    // /O, /U and the other derived values are written to the file anyway; the file key is the
    // secret that must not stay in memory.
    WipeBytes(m_info.FileKey);
}

void CPDFEncryptor::chooseParameters(const CPdfEncryptionInfo& request)
{
    switch (request.Algorithm)
    {
    case CPdfEncryptionInfo::Rc4:
        // Keys below 40 bits are refused: they are broken in moments.
        Orv::check(request.KeyLength >= minRc4KeyLength, ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED,
                   request.KeyLength);
        if (request.KeyLength > maxRc4KeyLength)
        {
            ORV_INTERNAL_ERROR();
        }
        m_info.IsAES = false;
        m_info.KeyLength = request.KeyLength;
        if (!request.EncryptMetadata)
        {
            // Unencrypted metadata needs /V 4, which is written with 16-byte keys alone.
            if (request.KeyLength != 16)
            {
                ORV_INTERNAL_ERROR();
            }
            m_info.V = 4;
            m_info.R = 4;
        }
        else if (request.KeyLength == 5)
        {
            m_info.V = 1;
            // Bits 9 to 12 of /P have a meaning only from revision 3 on, so revision 2 is chosen
            // only when all four are granted: -4 gives 2, while the same value with 0x400 cleared
            // gives 3.
            m_info.R = (request.Permissions & 0xF00) == 0xF00 ? 2 : 3;
        }
        else
        {
            m_info.V = 2;
            m_info.R = 3;
        }
        break;
    case CPdfEncryptionInfo::Aes128:
        m_info.IsAES = true;
        m_info.KeyLength = 16;
        m_info.V = 4;
        m_info.R = 4;
        break;
    case CPdfEncryptionInfo::Aes256:
        m_info.IsAES = true;
        m_info.KeyLength = rev6KeyLength;
        m_info.V = 5;
        m_info.R = 6;
        break;
    default:
        ORV_INTERNAL_ERROR();
    }
}

void CPDFEncryptor::calculateRev2To4(const CPdfEncryptionInfo& request)
{
    TCryptBytes paddedUser;
    TCryptBytes paddedOwner;
    PadPassword(paddedUser, PasswordBytesRev2To4(request.UserPassword));
    PadPassword(paddedOwner, PasswordBytesRev2To4(request.OwnerPassword));

    TCryptBytes ownerKey;
    CalculateOwnerKey(paddedOwner, m_info.R, m_info.KeyLength, false, ownerKey);
    // /O is the padded user password enciphered in place under the owner key, which is how a
    // reader given the owner password gets back to the user password.
    m_info.O = paddedUser;
    Orv::CPtr<Pagesmith::IRc4Encryption> rc4 = CreateRc4Encryption();
    rc4->SetKey(ownerKey);
    rc4->Process(m_info.O.GetData(), m_info.O.GetData(), m_info.O.GetSize());
    if (m_info.R >= 3)
    {
        ReencryptValue(ownerKey, m_info.O);
    }

    // The hash behind the file key includes m_info.O, so /O must be final here; /U in turn needs
    // the file key.
    CalculateFileKey(paddedUser, m_info, m_info.EncryptMetadata, m_info.FileId, m_info.FileKey);
    CalculateUValue(m_info.FileKey, m_info.R, m_info.FileId, m_info.U);

    WipeBytes(paddedUser);
    WipeBytes(paddedOwner);
    WipeBytes(ownerKey);
}

void CPDFEncryptor::calculateRev6(const CPdfEncryptionInfo& request)
{
    m_info.FileKey.SetSize(0);
    appendRandom(m_info.FileKey, rev6KeyLength);

    TCryptBytes password;
    const TCryptBytes noUserKey;
    PasswordBytesRev5And6(request.UserPassword, password);
    calculateRev6Values(password, noUserKey, m_info.U, m_info.UE);

    PasswordBytesRev5And6(request.OwnerPassword, password);
    // The owner hashes also cover the finished 48 bytes of /U, so the user values must be made
    // first.
    calculateRev6Values(password, m_info.U, m_info.O, m_info.OE);
    WipeBytes(password);

    calculatePerms();
}

// hashAndSalts becomes the 32-byte hash, the validation salt and the key salt (/U or /O); encryptedKey
// the file key enciphered with the key hash (/UE or /OE).
void CPDFEncryptor::calculateRev6Values(const TCryptBytes& password, const TCryptBytes& userKey,
                                        TCryptBytes& hashAndSalts, TCryptBytes& encryptedKey) const
{
    TCryptBytes validationSalt;
    TCryptBytes keySalt;
    appendRandom(validationSalt, saltLength);
    appendRandom(keySalt, saltLength);

    CalculateHardenedHashRev6(password, validationSalt, userKey, hashAndSalts);
    // 32 bytes of hash and two 8-byte salts make 48, the length CalculateHardenedHashRev6 demands
    // of a user key. A reader finds each salt by its position, so the order matters.
    append(hashAndSalts, validationSalt);
    append(hashAndSalts, keySalt);

    TCryptBytes keyHash;
    // The second salt gives a different hash, so the one stored for checking the password does not
    // disclose the key that wraps the file key.
    CalculateHardenedHashRev6(password, keySalt, userKey, keyHash);
    Orv::CPtr<Pagesmith::IAesEncryption> aes = CreateAesEncryption();
    aes->SetKey(keyHash);
    encryptedKey = m_info.FileKey;
    aes->Encrypt(encryptedKey, false, false, nullptr);
    WipeBytes(keyHash);
}

void CPDFEncryptor::calculatePerms()
{
    // The low byte goes first: -4 becomes FC FF FF FF. With four filler bytes, the metadata flag,
    // "adb" and four random bytes the record is 16 bytes, exactly one AES block.
    const unsigned p = unsigned(m_info.P);
    m_info.Perms.SetSize(0);
    for (int i = 0; i < 4; ++i)
    {
        m_info.Perms.Add(static_cast<unsigned char>(p >> (8 * i)));
    }
    for (int i = 0; i < 4; ++i)
    {
        m_info.Perms.Add(0xFF);
    }
    m_info.Perms.Add(m_info.EncryptMetadata ? 'T' : 'F');
    m_info.Perms.Add('a');
    m_info.Perms.Add('d');
    m_info.Perms.Add('b');
    appendRandom(m_info.Perms, 4);

    Orv::CPtr<Pagesmith::IAesEncryption> aes = CreateAesEncryption();
    aes->SetKey(m_info.FileKey);
    aes->Encrypt(m_info.Perms, false, false, nullptr);
}

void CPDFEncryptor::GetCryptionInfo(CPdfCryptionInfo& info) const
{
    info = m_info;
}

} // namespace Pagewright
