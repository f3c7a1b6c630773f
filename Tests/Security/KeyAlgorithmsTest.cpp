/*
 * Pins the helper functions behind PDF passwords and keys to known answers, one group of helpers
 * per test. The expected values come from outside the tested code: hashlib digests, fixtures
 * written by qpdf, or bytes that can be worked out by hand. ReencryptValue is checked by undoing
 * it with the local rc4() helper instead. Calls that break a precondition are expected to raise an
 * internal error. The small helpers at the top only convert between text, digests and hex.
 */
#include "MD5.h"
#include "PdfCryptoModules.h"
#include "PdfEncryption.Utils.h"
#include "SecurityTestData.h"

#include <OrvTesting/OrvTesting.h>

#include <gtest/gtest.h>

using namespace Pagewright;
using SecurityTest::BytesFromHex;
using SecurityTest::BytesOf;
using SecurityTest::ToHex;

namespace
{

const std::string paddingHex = "28bf4e5e4e758a4164004e56fffa01082e2e00b6d0683e802f0ca9fe6453697a";

Hash::CHashDigest<4> md5Of(const std::string& text)
{
    Hash::CMD5Context md5;
    md5.Reset();
    md5.Update(reinterpret_cast<const unsigned char*>(text.data()), unsigned(text.size()));
    unsigned char bytes[16];
    md5.GetDigest(bytes);
    Hash::CHashDigest<4> digest;
    digest.SetBytes(bytes);
    return digest;
}

std::string hexOf(const Hash::CHashDigest<4>& digest)
{
    unsigned char bytes[16];
    digest.GetBytes(bytes);
    return ToHex(bytes, 16);
}

// Works in place, with data as both source and target. RC4 is its own inverse, so the same call
// enciphers and deciphers.
void rc4(const TCryptBytes& key, TCryptBytes& data)
{
    Orv::CPtr<Pagesmith::IRc4Encryption> cipher = CreateRc4Encryption();
    cipher->SetKey(key);
    cipher->Process(data.GetData(), data.GetData(), data.GetSize());
}

} // namespace

TEST(KeyAlgorithms, PadPasswordCompletesFromThePaddingString)
{
    // The result is 32 bytes in each case. "abcde" takes 5 and leaves 27 for the start of the
    // padding, which is 54 hex digits; 40 characters are cut to 32 and get no padding.
    const struct
    {
        std::string password;
        std::string expectedHex;
    } cases[] = {
        {"", paddingHex},
        {"abcde", "6162636465" + paddingHex.substr(0, 54)},
        {std::string(40, 'x'), ToHex(BytesOf(std::string(32, 'x')))},
    };
    for (const auto& test : cases)
    {
        TCryptBytes padded;
        PadPassword(padded, Orv::CString(test.password.c_str(), int(test.password.size())));
        EXPECT_EQ(ToHex(padded), test.expectedHex) << '"' << test.password << '"';
    }
}

// Expected values from python3 hashlib.
TEST(KeyAlgorithms, RehashDataHashesTheFirstNBytes)
{
    Hash::CHashDigest<4> digest = md5Of("abc");
    RehashData(digest, 5);
    EXPECT_EQ(hexOf(digest), "f84aa1ebc58926bf6db85f0634deed3b");

    digest = md5Of("abc");
    RehashData(digest, 16);
    EXPECT_EQ(hexOf(digest), "c3c28188e3295593b1fdc347f343d024");

    // The count has to lie within the 16 bytes of an MD5 digest, so the values just outside 1 to
    // 16 are refused.
    ORV_EXPECT_INTERNAL_ERROR(RehashData(digest, 0));
    ORV_EXPECT_INTERNAL_ERROR(RehashData(digest, 17));
}

TEST(KeyAlgorithms, XorKeyUsesTheLowByte)
{
    const TCryptBytes key = BytesFromHex("00ff1320");
    TCryptBytes out;
    // 19 is 0x13, so 00 ff 13 20 becomes 13 ec 00 33. The low byte of 256 is zero, which leaves
    // the key as it was in the second call.
    XorKey(out, key, 19);
    EXPECT_EQ(ToHex(out), "13ec0033");
    XorKey(out, key, 256);
    EXPECT_EQ(ToHex(out), "00ff1320");
}

// Undoing the rounds with plain RC4 passes, last key first, gives the value back: 19 rounds, keyed with
// the key XOR 1 first and XOR 19 last.
TEST(KeyAlgorithms, ReencryptValueMakesNineteenPasses)
{
    const TCryptBytes key = BytesFromHex("0102030405060708090a0b0c0d0e0f10");
    const TCryptBytes original = BytesOf("nineteen rounds of RC4 please!!");
    TCryptBytes value = original;
    ReencryptValue(key, value);
    ASSERT_EQ(value.GetSize(), original.GetSize());
    EXPECT_NE(ToHex(value), ToHex(original));
    // The passes have to be undone in reverse, so the key XOR 19 comes first here and the key XOR
    // 1 last.
    for (int i = 19; i >= 1; --i)
    {
        TCryptBytes roundKey;
        XorKey(roundKey, key, i);
        rc4(roundKey, value);
    }
    EXPECT_EQ(ToHex(value), ToHex(original));
}

// The hardened hash reproduces the /U and /O hashes that qpdf wrote, from their salts.
TEST(KeyAlgorithms, HardenedHashMatchesQpdf)
{
    for (const char* name : {"r6-aes-256", "r6-empty-user"})
    {
        const SecurityTest::TFixture fixture = SecurityTest::ReadFixture(name);
        const TCryptBytes u = BytesFromHex(fixture.at("U"));
        const TCryptBytes o = BytesFromHex(fixture.at("O"));
        const TCryptBytes user = BytesFromHex(fixture.at("UserPassword"));
        const TCryptBytes owner = BytesFromHex(fixture.at("OwnerPassword"));

        TCryptBytes hash;
        // /U starts with a 32-byte hash followed by an 8-byte salt, so in hex the hash is digits 0
        // to 63 and the salt the 16 digits from 64. The user hash takes no user key.
        CalculateHardenedHashRev6(user, BytesFromHex(fixture.at("U").substr(64, 16)), TCryptBytes(), hash);
        EXPECT_EQ(ToHex(hash), fixture.at("U").substr(0, 64)) << name;
        hash.SetSize(0);
        // The owner hash also covers the whole /U value, so it depends on the user entry being
        // made first.
        CalculateHardenedHashRev6(owner, BytesFromHex(fixture.at("O").substr(64, 16)), u, hash);
        EXPECT_EQ(ToHex(hash), fixture.at("O").substr(0, 64)) << name;
    }
}

TEST(KeyAlgorithms, HardenedHashRefusesBadSaltsAndUserKeys)
{
    TCryptBytes hash;
    // One byte short of the 8-byte salt that the next call passes; there it is the 32-byte user
    // key that is refused.
    ORV_EXPECT_INTERNAL_ERROR(
        CalculateHardenedHashRev6(BytesOf("pw"), BytesOf("1234567"), TCryptBytes(), hash));
    ORV_EXPECT_INTERNAL_ERROR(
        CalculateHardenedHashRev6(BytesOf("pw"), BytesOf("12345678"), BytesOf(std::string(32, 'u')), hash));
}

TEST(KeyAlgorithms, PreparePasswordGivesWholeUtf8)
{
    TCryptBytes bytes;
    // The four characters take 1, 2, 2 and 3 bytes in UTF-8, eight in all.
    PreparePassword(L"p\u00e4\u03a9\u79d8", bytes);
    EXPECT_EQ(ToHex(bytes), "70c3a4cea9e7a798");

    TCryptBytes longBytes;
    PreparePassword(Orv::CUnicodeString(std::wstring(100, L'\u00e9').c_str()), longBytes);
    EXPECT_EQ(longBytes.GetSize(), 200);

    // The array still holds the eight bytes from the first call; the output has to be empty on
    // entry.
    ORV_EXPECT_INTERNAL_ERROR(PreparePassword(L"x", bytes));
}

TEST(KeyAlgorithms, Rev5And6PasswordsAreCutTo127Bytes)
{
    TCryptBytes bytes;
    // The 100 letters make 200 bytes. The cut counts bytes, not characters: 127 is 63 whole
    // letters and the first byte of the next.
    PasswordBytesRev5And6(Orv::CUnicodeString(std::wstring(100, L'\u00e9').c_str()), bytes);
    EXPECT_EQ(bytes.GetSize(), 127);
    EXPECT_EQ(ToHex(bytes).substr(0, 8), "c3a9c3a9");
}

// Characters without a PDFDocEncoding code come out as 3f, a question mark, so different passwords
// can give the same bytes.
TEST(KeyAlgorithms, Rev2To4PasswordsArePdfDocEncoded)
{
    const struct
    {
        const wchar_t* password;
        const char* expectedHex;
    } cases[] = {
        {L"abc", "616263"},        {L"caf\u00e9", "636166e9"},
        {L"\u20ac", "a0"},         // euro: 0x80 in Windows-1252, 0xA0 in PDFDocEncoding
        {L"\u2022\u2122", "8092"}, // bullet, trademark
        {L"\u02d8\u02dc", "181f"}, // breve, small tilde
        {L"\u00ad", "3f"},         // soft hyphen is not in PDFDocEncoding
        {L"\u03a9", "3f"},         // nor is omega
    };
    for (const auto& test : cases)
    {
        const Orv::CString bytes = PasswordBytesRev2To4(test.password);
        EXPECT_EQ(ToHex(reinterpret_cast<const unsigned char*>(bytes.GetBuffer()), bytes.GetLength()),
                  test.expectedHex);
    }
}

// A value above the int range is read as unsigned 32-bit: 4294967292 is 2^32 - 4 and gives -4. The
// last two rows lie one step outside what 32 bits can hold either way and give no value.
TEST(KeyAlgorithms, PermissionsAreTakenSignedOrUnsigned)
{
    const struct
    {
        long long value;
        std::optional<int> expected;
    } cases[] = {
        {-4, -4},
        {4294967292LL, -4},
        {-3904, -3904},
        {4294963392LL, -3904},
        {2147483647LL, 2147483647},
        {-2147483648LL, int(-2147483647 - 1)},
        {4294967296LL, std::nullopt},
        {-2147483649LL, std::nullopt},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(PermissionsFromValue(test.value), test.expected) << test.value;
    }
}

// Results are in bytes, while the top-level length is in bits: 56 gives 7. A negative or absurdly
// large length gives 0 rather than a wrapped number.
TEST(KeyAlgorithms, KeyLengthOfCryptFilters)
{
    const struct
    {
        int v;
        bool isAES;
        std::optional<long long> length;
        std::optional<long long> filterLength;
        int expected;
    } cases[] = {
        {1, false, std::nullopt, std::nullopt, 5},
        {1, false, 128, std::nullopt, 5}, // /V 1 is 40-bit whatever /Length says
        {2, false, 128, std::nullopt, 16},
        {2, false, 56, std::nullopt, 7},
        {4, true, std::nullopt, std::nullopt, 16}, // AESV2 without any /Length
        {4, true, 40, 5, 16},                      // AESV2 is always 128-bit
        {4, false, std::nullopt, 16, 16},          // /CF /StdCF /Length in bytes
        {4, false, std::nullopt, 128, 16},         // ... or in bits
        {4, false, 40, 7, 7},                      // the crypt filter wins over the top-level /Length
        {4, false, 128, std::nullopt, 16},
        {5, true, 256, 32, 32},
        {2, false, -8, std::nullopt, 0},
        {2, false, 1LL << 62, std::nullopt, 0},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(CryptionKeyLength(test.v, test.isAES, test.length, test.filterLength), test.expected)
            << "V " << test.v;
    }
}
