#pragma once

// The encryption values of one file, as the reader, the document, the encryptor and the writer pass them on.

#include <Orv/FastArray.h>

namespace Pagewright
{

// Byte strings of the security handler: keys, salts, passwords and the /O, /U, ... values.
using TCryptBytes = Orv::CFastArray<unsigned char, 32>;

// The encryption values of one file, copied by value between the reader, the document, the file
// encryption parameters, the encryptor and the writer.
struct CPdfCryptionInfo
{
    bool IsAES = false;
    int V = 1;
    int KeyLength = 5; // bytes
    int R = 2;
    int P = -4;
    TCryptBytes O;
    TCryptBytes U;
    TCryptBytes Perms;
    bool EncryptMetadata = true;
    TCryptBytes FileKey;
    TCryptBytes FileId; // the first /ID string the values were computed with
    TCryptBytes OE;
    TCryptBytes UE;
    // What the crypt filters leave unencrypted (/StmF, /StrF or /EFF naming /Identity), from /V 4 on.
    bool StreamsInClear = false;
    bool StringsInClear = false;
    bool EmbeddedFilesInClear = false;
    // Only embedded files are encrypted, and their password is asked for when one is opened
    // (/AuthEvent /EFOpen): the document opens without it.
    bool OpensWithoutPassword = false;
};

} // namespace Pagewright
