#pragma once

// The read side of the standard security handler: passwords and the file key. Used by the document as it
// opens an encrypted file.

#include "PdfCryptionInfo.h"

#include <Orv/String.h>

namespace Pagewright
{

// The read side of the standard security handler (revisions 2 to 6): tests one password as owner or
// user password and derives the file key. Build one per password, then discard it.
class CPdfDecryptor
{
public:
    CPdfDecryptor(const CPdfCryptionInfo& info, const TCryptBytes& fileId);
    ~CPdfDecryptor();

    CPdfDecryptor(const CPdfDecryptor&) = delete;
    CPdfDecryptor& operator=(const CPdfDecryptor&) = delete;

    bool CreateKeyByUserPassword(const Orv::CUnicodeString& password);
    bool CreateKeyByOwnerPassword(const Orv::CUnicodeString& password);
    // Revisions 2 to 4, for a password that is already 8-bit text.
    bool CreateKeyByUserPassword(const Orv::CString& password);
    bool CreateKeyByOwnerPassword(const Orv::CString& password);

    // After a successful test: whether /Perms deciphers to the file's /P and /EncryptMetadata (always true
    // before revision 5). A mismatch means the permissions were altered; the caller warns about it.
    bool PermsMatch() const { return m_permsMatch; }
    // After a successful test of revisions 2 to 4: the padded user password, also when the owner
    // password was given.
    const TCryptBytes& GetPaddedUserPassword() const { return m_paddedUser; }

    // Copies the record and puts in the derived key and the encrypt-metadata flag in use.
    void GetCryptionInfo(CPdfCryptionInfo& info) const;

private:
    bool createKey(const Orv::CUnicodeString& password, bool owner);
    bool createKey(const Orv::CString& password, bool owner);
    bool testPaddedOwnerPassword(const TCryptBytes& paddedPassword);
    bool createKeyByUserPassword(const TCryptBytes& paddedPassword, bool encryptMetadata);
    bool testOwnerKey(const TCryptBytes& paddedOwner, bool rehashWholeDigest);
    bool testPaddedUserPassword(const TCryptBytes& paddedPassword);
    bool testUserRev5And6(const TCryptBytes& password);
    bool testOwnerRev5And6(const TCryptBytes& password);
    void hashRev5And6(const TCryptBytes& password, const unsigned char* salt, const TCryptBytes& userKey,
                      TCryptBytes& output) const;
    void decryptFileKey(const TCryptBytes& intermediateKey, const TCryptBytes& encryptedKey);
    void checkPerms();
    void checkRevision() const;

    CPdfCryptionInfo m_info;
    TCryptBytes m_fileId;
    TCryptBytes m_fileKey;
    TCryptBytes m_paddedUser;
    bool m_encryptMetadata;
    bool m_permsMatch = true;
};

} // namespace Pagewright
