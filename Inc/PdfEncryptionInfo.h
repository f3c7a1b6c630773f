#pragma once

// A new encryption a client asks for, carried by the saving parameters to the writer.

#include <Orv/String.h>

namespace Pagewright
{

// A requested new encryption, carried by the saving parameters.
struct CPdfEncryptionInfo
{
    enum TAlgorithm
    {
        NoEncryption = 0,
        KeepDocumentEncryption = 1,
        Rc4 = 2,
        Aes128 = 3,
        Aes256 = 4,
    };

    int Algorithm = NoEncryption;
    int KeyLength = 5; // bytes, used with RC4
    Orv::CUnicodeString UserPassword;
    Orv::CUnicodeString OwnerPassword;
    int Permissions = -4;
    bool EncryptMetadata = false;
};

} // namespace Pagewright
