/*
 * Tests encryption of single PDF objects at two levels. CPDFObjEncryptor is keyed with
 * InitForPDFObj for one object number and generation and then enciphers or deciphers a byte array
 * in place. CEncryptor sits above it for strings: it remembers a selected object, or none, and
 * writes its result to a separate array. RC4 results are compared with fixed ciphertexts, while
 * AES results, which differ from run to run, are checked by length and by deciphering them again.
 */
#include "Encryptor.h"
#include "PdfObjEncryptor.h"
#include "SecurityTestData.h"

#include <OrvTesting/OrvTesting.h>

#include <gtest/gtest.h>

using namespace Pagewright;
using SecurityTest::BytesFromHex;
using SecurityTest::BytesOf;
using SecurityTest::ToHex;

namespace
{

const TCryptBytes key5 = BytesFromHex("0102030405");
const TCryptBytes key16 = BytesFromHex("000102030405060708090a0b0c0d0e0f");
const TCryptBytes key32 = BytesFromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

// Keys the encryptor anew for each text, so successive calls do not depend on one another.
std::string encrypted(CPDFObjEncryptor& encryptor, int number, int generation, const std::string& text)
{
    TCryptBytes data = BytesOf(text);
    encryptor.InitForPDFObj(number, generation);
    encryptor.Encrypt(data);
    return ToHex(data);
}

Orv::CArray<unsigned char> arrayOf(const std::string& text)
{
    Orv::CArray<unsigned char> array;
    for (char c : text)
    {
        array.Add(static_cast<unsigned char>(c));
    }
    return array;
}

} // namespace

// Expected ciphertexts: RC4 under MD5(key, number, generation) cut to min(n + 5, 16) bytes, computed
// with python3 hashlib and an RC4 written from its published description.
TEST(ObjEncryptor, Rc4ObjectKeysKnownAnswers)
{
    // The 5-byte file key gives a 10-byte object key; the 16-byte one below stays at 16, since 21
    // is over the limit.
    CPDFObjEncryptor short_(key5, false, 2);
    EXPECT_EQ(encrypted(short_, 10, 0, "plain text"), "284aa54deaede05608c8");
    CPDFObjEncryptor full(key16, false, 3);
    EXPECT_EQ(encrypted(full, 7, 2, "plain text"), "927a101007735fe03f14");
}

// Only the three low bytes of the number and the two low bytes of the generation enter the key.
TEST(ObjEncryptor, HighBytesOfNumberAndGenerationDoNotCount)
{
    for (bool aes : {false, true})
    {
        CPDFObjEncryptor encryptor(key16, aes, 4);
        TCryptBytes data = BytesOf("same key for both");
        // Both values have one bit above the bytes that count, so they reduce to object 1,
        // generation 2, and the plain pair below must decipher the text.
        encryptor.InitForPDFObj((1 << 24) + 1, (1 << 16) + 2);
        encryptor.Encrypt(data);
        encryptor.InitForPDFObj(1, 2);
        encryptor.Decrypt(data);
        EXPECT_EQ(ToHex(data), ToHex(BytesOf("same key for both"))) << aes;
        // The counter-check: generation 3 differs in a byte that does count, so deciphering as
        // generation 2 must not give the text back.
        encryptor.InitForPDFObj(1, 3);
        TCryptBytes other = BytesOf("same key for both");
        encryptor.Encrypt(other);
        encryptor.InitForPDFObj(1, 2);
        encryptor.Decrypt(other);
        EXPECT_NE(ToHex(other), ToHex(BytesOf("same key for both"))) << aes;
    }
}

TEST(ObjEncryptor, AesUsesAFreshVectorForEveryString)
{
    for (int r : {4, 6})
    {
        CPDFObjEncryptor encryptor(r == 4 ? key16 : key32, true, r);
        const std::string first = encrypted(encryptor, 3, 0, "sixteen bytes...");
        const std::string second = encrypted(encryptor, 3, 0, "sixteen bytes...");
        // 48 bytes, doubled for hex: a 16-byte vector, the 16 bytes of text and a whole block of
        // padding, which is added even when the text fills its block.
        EXPECT_EQ(first.size(), 2u * 48u);
        EXPECT_NE(first, second);
        for (const std::string& hex : {first, second})
        {
            TCryptBytes data = BytesFromHex(hex);
            // The key has to be prepared for the same object again before deciphering.
            encryptor.InitForPDFObj(3, 0);
            encryptor.Decrypt(data);
            EXPECT_EQ(ToHex(data), ToHex(BytesOf("sixteen bytes...")));
        }
    }
}

TEST(ObjEncryptor, EmptyStrings)
{
    CPDFObjEncryptor rc4(key5, false, 2);
    EXPECT_EQ(encrypted(rc4, 1, 0, ""), "");
    CPDFObjEncryptor aes(key16, true, 4);
    TCryptBytes data;
    aes.InitForPDFObj(1, 0);
    aes.Encrypt(data);
    // Empty input still grows under AES, to the vector and one block of padding; RC4 above leaves
    // it empty.
    EXPECT_EQ(data.GetSize(), 32);
    aes.InitForPDFObj(1, 0);
    aes.Decrypt(data);
    EXPECT_EQ(data.GetSize(), 0);
}

// Revisions 5 and 6 key every object with the file key itself.
TEST(ObjEncryptor, Rev6UsesTheFileKeyForEveryObject)
{
    CPDFObjEncryptor encryptor(key32, true, 6);
    // Enciphered as object 5 and deciphered as object 900 with another generation; this works only
    // if neither number enters the key.
    TCryptBytes data = BytesFromHex(encrypted(encryptor, 5, 0, "one key"));
    encryptor.InitForPDFObj(900, 7);
    encryptor.Decrypt(data);
    EXPECT_EQ(ToHex(data), ToHex(BytesOf("one key")));
}

TEST(ObjEncryptor, InvalidRevisions)
{
    // The constructor accepts the combination; the error comes when the key is prepared. RC4 is
    // refused for revision 5, and revision 7 is refused even with AES.
    CPDFObjEncryptor rc4(key16, false, 5);
    ORV_EXPECT_INTERNAL_ERROR(rc4.InitForPDFObj(1, 0));
    CPDFObjEncryptor seven(key32, true, 7);
    ORV_EXPECT_INTERNAL_ERROR(seven.InitForPDFObj(1, 0));
}

TEST(StringEncryptor, EnciphersWithTheSelectedObject)
{
    CEncryptor encryptor(key16, false, 3);
    // -1 means that no object is selected, and Encrypt then copies the text unchanged.
    EXPECT_EQ(encryptor.GetObjectNumber(), -1);
    Orv::CArray<unsigned char> out;
    encryptor.Encrypt(arrayOf("clear"), out);
    EXPECT_EQ(ToHex(out.GetData(), out.GetSize()), ToHex(BytesOf("clear")));

    encryptor.SetObjectEncryptionParams(7, 2);
    // Same key, object and text as in Rc4ObjectKeysKnownAnswers, so the same ciphertext is due.
    // The output still holds "clear" from the call before and has to be replaced, not appended to.
    encryptor.Encrypt(arrayOf("plain text"), out);
    EXPECT_EQ(ToHex(out.GetData(), out.GetSize()), "927a101007735fe03f14");
    // The key is prepared again for every string.
    encryptor.Encrypt(arrayOf("plain text"), out);
    EXPECT_EQ(ToHex(out.GetData(), out.GetSize()), "927a101007735fe03f14");
    EXPECT_EQ(encryptor.GetObjectNumber(), 7);
    EXPECT_EQ(encryptor.GetGeneration(), 2);
    ASSERT_TRUE(encryptor.GetObjectEncryptor());

    // Drops the selection, so strings pass through in clear again and both numbers return to -1.
    encryptor.SetObjectUnencrypted();
    encryptor.Encrypt(arrayOf("clear again"), out);
    EXPECT_EQ(ToHex(out.GetData(), out.GetSize()), ToHex(BytesOf("clear again")));
    EXPECT_EQ(encryptor.GetObjectNumber(), -1);
    EXPECT_EQ(encryptor.GetGeneration(), -1);
}

TEST(StringEncryptor, RefusesBadSettings)
{
    ORV_EXPECT_INTERNAL_ERROR(CEncryptor(TCryptBytes(), false, 2));
    CEncryptor encryptor(key5, false, 2);
    // Object numbers start at 1, because 0 heads the free list of the cross-reference table, while
    // generations start at 0.
    ORV_EXPECT_INTERNAL_ERROR(encryptor.SetObjectEncryptionParams(0, 0));
    ORV_EXPECT_INTERNAL_ERROR(encryptor.SetObjectEncryptionParams(1, -1));
}
