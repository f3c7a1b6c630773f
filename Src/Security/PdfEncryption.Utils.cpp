/*
 * Computes the keys and check values that the read and write sides must derive in exactly the same
 * way. For revisions 2 to 4 a password goes through PasswordBytesRev2To4 and PadPassword; the 32
 * padded bytes feed CalculateOwnerKey or CalculateFileKey, and CalculateUValue turns the file key
 * into /U. For revision 6 the password goes through PasswordBytesRev5And6 into
 * CalculateHardenedHashRev6. No state is kept between calls, so the caller has to keep the order,
 * such as /O before the file key.
 */
#include "PdfEncryption.Utils.h"

#include "MD5.h"
#include "PdfCryptoModules.h"
#include "PdfDocEncoding.h"

#include <Glossan/Unicode.h>
#include <Orv/Exceptions.h>

#include <climits>
#include <cstring>
#include <string.h>

namespace Pagewright
{

// A const array at namespace scope is private to its source file by default; the extern
// declaration in the included header is what gives this one external linkage.
const unsigned char paddingString[32] = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                                         0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                                         0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

namespace
{

void assign(TCryptBytes& to, const unsigned char* data, int count)
{
    to.SetSize(count);
    if (count > 0)
    {
        std::memcpy(to.GetData(), data, size_t(count));
    }
}

// The source must not lie inside the target, because SetSize may move the target's storage before
// the copy. Empty input skips memcpy, which must not be given a null pointer even for zero bytes.
void append(TCryptBytes& to, const unsigned char* data, int count)
{
    const int start = to.GetSize();
    to.SetSize(start + count);
    if (count > 0)
    {
        std::memcpy(to.GetData() + start, data, size_t(count));
    }
}

void md5Update(Hash::CMD5Context& md5, const TCryptBytes& bytes)
{
    md5.Update(bytes.GetData(), unsigned(bytes.GetSize()));
}

} // namespace

void WipeMemory(void* data, size_t count)
{
    explicit_bzero(data, count);
}

void WipeBytes(TCryptBytes& bytes)
{
    explicit_bzero(bytes.GetData(), size_t(bytes.GetSize()));
}

void PreparePassword(const Orv::CUnicodeString& password, TCryptBytes& output)
{
    // A caller that reuses an array has to set its size to 0 first, as PasswordBytesRev5And6 does.
    if (output.GetSize() != 0)
    {
        ORV_INTERNAL_ERROR();
    }
    const Orv::CString utf8 = Unicode::Utf16ToUtf8(password);
    assign(output, reinterpret_cast<const unsigned char*>(utf8.GetBuffer()), utf8.GetLength());
}

void PadPassword(TCryptBytes& output, const Orv::CString& password)
{
    // A 10-byte password is followed by the first 22 padding bytes, an empty one becomes the whole
    // padding string, and one of 32 bytes or more gets no padding.
    const int used = password.GetLength() < 32 ? password.GetLength() : 32;
    assign(output, reinterpret_cast<const unsigned char*>(password.GetBuffer()), used);
    append(output, paddingString, 32 - used);
}

void RehashData(Hash::CHashDigest<4>& digest, int n)
{
    if (n < 1 || n > Hash::CHashDigest<4>::ByteCount)
    {
        ORV_INTERNAL_ERROR();
    }
    unsigned char bytes[Hash::CHashDigest<4>::ByteCount];
    digest.GetBytes(bytes);
    // Only the first n bytes feed the next round, while GetDigest replaces all 16, so the digest
    // stays full length even for n = 5.
    for (int round = 0; round < 50; ++round)
    {
        Hash::CMD5Context md5;
        md5.Reset();
        md5.Update(bytes, unsigned(n));
        md5.GetDigest(bytes);
        WipeMemory(&md5, sizeof(md5));
    }
    digest.SetBytes(bytes);
    WipeMemory(bytes, sizeof(bytes));
}

void XorKey(TCryptBytes& output, const TCryptBytes& key, int number)
{
    const unsigned char mask = static_cast<unsigned char>(number & 0xFF);
    output.SetSize(key.GetSize());
    for (int i = 0; i < key.GetSize(); ++i)
    {
        output[i] = key[i] ^ mask;
    }
}

void ReencryptValue(const TCryptBytes& key, TCryptBytes& value)
{
    TCryptBytes roundKey;
    for (int i = 1; i <= 19; ++i)
    {
        // Each round key comes from the original key, not from the previous round key: a key byte
        // 0x10 becomes 0x11, 0x12, 0x13 and so on. The cipher is created anew so that each pass
        // starts its own keystream.
        XorKey(roundKey, key, i);
        Orv::CPtr<Pagesmith::IRc4Encryption> rc4 = CreateRc4Encryption();
        rc4->SetKey(roundKey);
        rc4->Process(value.GetData(), value.GetData(), value.GetSize());
    }
    WipeBytes(roundKey);
}

void CalculateHardenedHashRev6(const TCryptBytes& password, const TCryptBytes& salt,
                               const TCryptBytes& userKey, TCryptBytes& output)
{
    if (salt.GetSize() != 8 || (userKey.GetSize() != 0 && userKey.GetSize() != 48))
    {
        ORV_INTERNAL_ERROR();
    }
    Orv::CPtr<Cipherwick::IAlgorithmFactory> factory = CreateAlgorithmFactory();
    Orv::CArray<unsigned char> k;
    {
        Orv::CPtr<Cipherwick::IHashAlgorithm> sha = CreateHashAlgorithm(*factory, Cipherwick::HashSha256);
        sha->Update(password.GetData(), password.GetSize());
        sha->Update(salt.GetData(), salt.GetSize());
        sha->Update(userKey.GetData(), userKey.GetSize());
        sha->GetResult(k);
    }
    TCryptBytes k1;
    TCryptBytes round;
    int lastByte = 0;
    // At least 64 rounds run, then the last enciphered byte decides. At r = 64 the limit is 32, so
    // a byte of 33 forces another round and 32 ends the loop. The limit rises by one per round and
    // a byte is at most 255, so the loop ends by r = 287.
    for (int r = 0; r < 64 || lastByte > r - 32; ++r)
    {
        round.SetSize(0);
        append(round, password.GetData(), password.GetSize());
        append(round, k.GetData(), k.GetSize());
        append(round, userKey.GetData(), userKey.GetSize());
        k1.SetSize(0);
        // 64 copies make the length a multiple of 16 for any password, so AES needs no padding. An
        // empty password, no user key and a 32-byte k give 64 * 32 = 2048 bytes.
        for (int i = 0; i < 64; ++i)
        {
            append(k1, round.GetData(), round.GetSize());
        }

        Orv::CPtr<Pagesmith::IAesEncryption> aes = CreateAesEncryption();
        TCryptBytes aesKey;
        // The previous hash left at least 32 bytes in k: the first 16 are the AES key, the next 16
        // the initialization vector.
        assign(aesKey, k.GetData(), 16);
        aes->SetKey(aesKey);
        WipeBytes(aesKey);
        aes->Encrypt(k1, false, true, k.GetData() + 16);
        if (k1.GetSize() < 32)
        {
            ORV_INTERNAL_ERROR();
        }
        // The cipher output starts with the 16-byte initialization vector, which the round must
        // not hash.
        const unsigned char* e = k1.GetData() + 16;
        const int eLength = k1.GetSize() - 16;

        // The standard reads these 16 bytes as one big-endian number modulo 3. Since 256 leaves
        // remainder 1 when divided by 3, the byte sum has the same remainder: bytes 1 and 2 form
        // 258, and both 258 and 1 + 2 give 0.
        int sum = 0;
        for (int i = 0; i < 16; ++i)
        {
            sum += e[i];
        }
        // Remainders 0, 1 and 2 mean SHA-256, SHA-384 and SHA-512, so the three identifiers must
        // be consecutive.
        Orv::CPtr<Cipherwick::IHashAlgorithm> sha =
            CreateHashAlgorithm(*factory, Cipherwick::HashSha256 + sum % 3);
        sha->Update(e, eLength);
        sha->GetResult(k);
        lastByte = e[eLength - 1];
    }
    assign(output, k.GetData(), 32);
    WipeMemory(k.GetData(), size_t(k.GetSize()));
    WipeBytes(k1);
    WipeBytes(round);
}

Orv::CString PasswordBytesRev2To4(const Orv::CUnicodeString& password)
{
    Orv::CString bytes;
    char* out = bytes.GetBufferSetLength(password.GetLength());
    for (int i = 0; i < password.GetLength(); ++i)
    {
        const int code = UnicodeToPdfDocEncoding(password[i]);
        out[i] = static_cast<char>(code < 0 ? '?' : code);
    }
    return bytes;
}

void PasswordBytesRev5And6(const Orv::CUnicodeString& password, TCryptBytes& output)
{
    Orv::CUnicodeString prepared;
    // A password that SASLprep refuses is used as given, so that files from tools without it still open.
    if (!Unicode::SaslPrep(password, prepared))
    {
        prepared = password;
    }
    output.SetSize(0);
    PreparePassword(prepared, output);
    // The limit counts bytes, not characters: 50 characters of three bytes each make 150 bytes and
    // lose the last 23.
    if (output.GetSize() > MaxUtf8PasswordLength)
    {
        output.SetSize(MaxUtf8PasswordLength);
    }
}

void CalculateOwnerKey(const TCryptBytes& paddedOwner, int r, int keyLength, bool rehashWholeDigest,
                       TCryptBytes& key)
{
    // Revision 2 works with 40-bit keys alone, and an MD5 digest supplies at most 16 bytes.
    if ((r == 2 && keyLength != 5) || keyLength < 1 || keyLength > 16)
    {
        ORV_INTERNAL_ERROR();
    }
    Hash::CMD5Context md5;
    md5.Reset();
    md5Update(md5, paddedOwner);
    unsigned char bytes[16];
    md5.GetDigest(bytes);
    WipeMemory(&md5, sizeof(md5));
    Hash::CHashDigest<4> digest;
    digest.SetBytes(bytes);
    if (r >= 3)
    {
        RehashData(digest, rehashWholeDigest ? Hash::CHashDigest<4>::ByteCount : keyLength);
    }
    digest.GetBytes(bytes);
    assign(key, bytes, keyLength);
    WipeMemory(bytes, sizeof(bytes));
    WipeMemory(&digest, sizeof(digest));
}

void CalculateFileKey(const TCryptBytes& paddedUser, const CPdfCryptionInfo& info, bool encryptMetadata,
                      const TCryptBytes& fileId, TCryptBytes& key)
{
    if ((info.R == 2 && info.KeyLength != 5) || info.KeyLength < 1 || info.KeyLength > 16)
    {
        ORV_INTERNAL_ERROR();
    }
    Hash::CMD5Context md5;
    md5.Reset();
    // The order of the hashed parts is fixed, and info.O must already hold its final value.
    md5Update(md5, paddedUser);
    md5Update(md5, info.O);
    // /P goes in low byte first on any platform: -4 gives FC FF FF FF.
    const unsigned char p[4] = {static_cast<unsigned char>(info.P), static_cast<unsigned char>(info.P >> 8),
                                static_cast<unsigned char>(info.P >> 16),
                                static_cast<unsigned char>(info.P >> 24)};
    md5.Update(p, 4);
    md5Update(md5, fileId);
    if (info.R >= 4 && !encryptMetadata)
    {
        const unsigned char unencryptedMetadata[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        md5.Update(unencryptedMetadata, 4);
    }
    unsigned char bytes[16];
    md5.GetDigest(bytes);
    WipeMemory(&md5, sizeof(md5));
    Hash::CHashDigest<4> digest;
    digest.SetBytes(bytes);
    if (info.R >= 3)
    {
        RehashData(digest, info.KeyLength);
    }
    digest.GetBytes(bytes);
    assign(key, bytes, info.KeyLength);
    WipeMemory(bytes, sizeof(bytes));
    WipeMemory(&digest, sizeof(digest));
}

void CalculateUValue(const TCryptBytes& fileKey, int r, const TCryptBytes& fileId, TCryptBytes& u)
{
    Orv::CPtr<Pagesmith::IRc4Encryption> rc4 = CreateRc4Encryption();
    rc4->SetKey(fileKey);
    if (r == 2)
    {
        assign(u, paddingString, 32);
        rc4->Process(u.GetData(), u.GetData(), 32);
        return;
    }
    Hash::CMD5Context md5;
    md5.Reset();
    md5.Update(paddingString, 32);
    md5Update(md5, fileId);
    u.SetSize(16);
    md5.GetDigest(u.GetData());
    WipeMemory(&md5, sizeof(md5));
    rc4->Process(u.GetData(), u.GetData(), 16);
    // ReencryptValue works over the whole array, so the zeros are appended only afterwards;
    // otherwise they would be enciphered too.
    ReencryptValue(fileKey, u);
    const unsigned char zeros[16] = {};
    append(u, zeros, 16);
}

std::optional<int> PermissionsFromValue(long long value)
{
    if (value >= INT_MIN && value <= INT_MAX)
    {
        return int(value);
    }
    // Subtracting 2^32 keeps the low 32 bits: 4294967292 becomes -4. 4294967296 is out of range
    // and gives the empty result.
    if (value > INT_MAX && value <= 0xFFFFFFFFLL)
    {
        return int(value - 0x100000000LL);
    }
    return std::nullopt;
}

int CryptionKeyLength(int v, bool isAES, std::optional<long long> lengthBits,
                      std::optional<long long> filterLength)
{
    // Lengths far outside any key are reported as 0, which no key derivation accepts.
    const auto bytes = [](long long value) { return value < 0 || value > 1024 ? 0 : int(value); };
    // Both /Length values are ignored here, so a file that states 128 still gets 32 bytes.
    if (v >= 5)
    {
        return 32;
    }
    if (v == 4)
    {
        if (isAES)
        {
            return 16;
        }
        if (filterLength)
        {
            // 5 to 16 is a length in bytes, 40 to 128 one in bits.
            return bytes(*filterLength < 40 ? *filterLength : *filterLength / 8);
        }
        return lengthBits ? bytes(*lengthBits / 8) : 16;
    }
    // /Length applies from /V 2 on; /V 1 is always 40-bit.
    return lengthBits && v >= 2 ? bytes(*lengthBits / 8) : 5;
}

} // namespace Pagewright
