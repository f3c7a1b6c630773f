#pragma once

// What the read and write sides of the standard security handler share: padding, password preparation, key
// and digest computations. Used by the security handler, the reader, the document and the writer.

#include "HashDigest.h"
#include "PdfCryptionInfo.h"

#include <Orv/String.h>

#include <cstddef>
#include <optional>

namespace Pagewright
{

// The 32-byte password padding string of the standard security handler.
extern const unsigned char paddingString[32];

// Longest password, in UTF-8 bytes, that revisions 5 and 6 use.
constexpr int MaxUtf8PasswordLength = 127;

// Overwrite key material with zeros in a way the compiler keeps.
void WipeMemory(void* data, size_t count);
void WipeBytes(TCryptBytes& bytes);

// The password's UTF-8 bytes; output must be empty.
void PreparePassword(const Orv::CUnicodeString& password, TCryptBytes& output);
// The first 32 bytes of the password, completed from the start of the padding string.
void PadPassword(TCryptBytes& output, const Orv::CString& password);
// 50 times: the digest becomes the MD5 digest of its own first n bytes (1 to 16).
void RehashData(Hash::CHashDigest<4>& digest, int n);
// Every byte of key XOR the number's low byte.
void XorKey(TCryptBytes& output, const TCryptBytes& key, int number);
// 19 more RC4 passes over value, with the key XOR 1 first and XOR 19 last.
void ReencryptValue(const TCryptBytes& key, TCryptBytes& value);
// The hardened hash of revision 6 over password, salt (8 bytes) and user-key data (empty or 48 bytes).
void CalculateHardenedHashRev6(const TCryptBytes& password, const TCryptBytes& salt,
                               const TCryptBytes& userKey, TCryptBytes& output);

// Password bytes of revisions 2 to 4, the same on reading and writing: PDFDocEncoding, which coincides
// with Windows-1252 for ASCII and 0xA1-0xFF; characters it lacks become '?'.
Orv::CString PasswordBytesRev2To4(const Orv::CUnicodeString& password);
// Password bytes of revisions 5 and 6: SASLprep, then UTF-8, cut to 127 bytes.
void PasswordBytesRev5And6(const Orv::CUnicodeString& password, TCryptBytes& output);

// Revisions 2 to 4. The RC4 key that enciphers the padded user password into /O: the MD5 digest of the
// padded owner password, from revision 3 on re-hashed 50 times, cut to keyLength bytes. Other readers and
// writers re-hash the first keyLength bytes each time; the standard's wording re-hashes the whole digest.
// The two agree for 16-byte keys.
void CalculateOwnerKey(const TCryptBytes& paddedOwner, int r, int keyLength, bool rehashWholeDigest,
                       TCryptBytes& key);
// The file key from a padded user password.
void CalculateFileKey(const TCryptBytes& paddedUser, const CPdfCryptionInfo& info, bool encryptMetadata,
                      const TCryptBytes& fileId, TCryptBytes& key);
// /U for a file key: 32 bytes (in revisions 3 and 4 the last 16 are zero).
void CalculateUValue(const TCryptBytes& fileKey, int r, const TCryptBytes& fileId, TCryptBytes& u);

// /P as read, written either signed (-4) or unsigned (4294967292); empty when it fits neither.
std::optional<int> PermissionsFromValue(long long value);
// The file key length in bytes for /V: 5 for /V 1, the top-level /Length (in bits, default 40) for /V 2
// and 3; for /V 4 16 with AES, else the /Length of the standard crypt filter (written in bytes or in bits
// by different producers), else the top-level /Length, else 16; 32 from /V 5 on.
int CryptionKeyLength(int v, bool isAES, std::optional<long long> lengthBits,
                      std::optional<long long> filterLength);

} // namespace Pagewright
