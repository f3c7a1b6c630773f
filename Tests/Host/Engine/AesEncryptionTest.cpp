/*
 * Checks an AES cipher in CBC mode, created by its registered name, against published vectors and
 * by round trips. Aes() makes a keyed cipher, while Data() and Hex() carry bytes in and out as
 * hexadecimal text, so that a failed comparison prints readable digits. Encrypt and Decrypt change
 * the array in place under two switches: the first adds or removes padding, the second keeps the
 * vector as the first 16 bytes of the data. Other tests cover damaged input, refused keys, the
 * piecewise ProcessBlocks and a change of key. A key must be set before anything is encrypted.
 */
#include "EngineTestSupport.h"

#include "Orv/FastArray.h"
#include "Orv/Random.h"
#include "OrvTesting/OrvTesting.h"
#include "Pagesmith/AesEncryption.h"

#include <cstring>

using namespace EngineTesting;

namespace
{

using TData = Orv::CFastArray<unsigned char, 32>;

TData Data(const TBytes& bytes)
{
    TData data;
    data.SetSize(int(bytes.size()));
    // data() of an empty vector may be null, which memcpy does not accept even for a count of
    // zero.
    if (!bytes.empty())
        std::memcpy(data.GetData(), bytes.data(), bytes.size());
    return data;
}

std::string Hex(const TData& data)
{
    return ToHex(data.GetData(), size_t(data.GetSize()));
}

Orv::CPtr<Pagesmith::IAesEncryption> Aes(const std::string& keyHex)
{
    Orv::CPtr<Pagesmith::IAesEncryption> aes =
        Create<Pagesmith::IAesEncryption>(L"Export.ExportUtils.AesEncryption");
    aes->SetKey(Data(FromHex(keyHex)));
    return aes;
}

// NIST SP 800-38A, F.2.1 and F.2.5 (CBC), with the PKCS#5 block that openssl enc adds.
const std::string Iv = "000102030405060708090a0b0c0d0e0f";
const std::string Plain = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                          "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
// Plain is four whole blocks, so padding adds a fifth one of sixteen 0x10 bytes; padBlock is that
// block enciphered as the next link of the chain after cipher. The first key has 16 bytes, the
// second 32.
struct
{
    const char* key;
    const char* cipher;
    const char* padBlock;
} const Vectors[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7",
     "8cb82807230e1321d3fae00d18cc2012"},
    {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b",
     "3f461796d6b0d6b2e0c2a72b4d80e644"},
};

// Counts up from 0 again on each call, so 16 bytes asked for at once equal Iv, while two calls for
// 8 would give 00 to 07 twice.
void FixedRandom(void* buffer, size_t count)
{
    // The vector of the published examples.
    for (size_t i = 0; i < count; ++i)
        static_cast<unsigned char*>(buffer)[i] = static_cast<unsigned char>(i);
}

// Replaces the random source for the life of the object; the destructor puts the previous one back
// even if the test leaves early. RandomVectorsDiffer relies on this, since a fixed source left
// behind would give it equal vectors.
class CFixedRandom
{
public:
    CFixedRandom() : m_previous(Orv::Testing::SetRandomSource(&FixedRandom)) {}
    ~CFixedRandom() { Orv::Testing::SetRandomSource(m_previous); }

private:
    Orv::Testing::TRandomSource m_previous;
};

} // namespace

TEST(AesEncryption, GivenVectorInFrontWithoutPaddingMatchesNist)
{
    for (const auto& v : Vectors)
    {
        auto aes = Aes(v.key);
        TData data = Data(FromHex(Plain));
        const TBytes iv = FromHex(Iv);
        aes->Encrypt(data, false, true, iv.data());
        EXPECT_EQ(Hex(data), Iv + v.cipher);
        // No vector is passed: Decrypt takes it from the front and removes it, so 80 bytes shrink
        // to the 64 of Plain.
        aes->Decrypt(data, false, true);
        EXPECT_EQ(Hex(data), Plain);
    }
}

TEST(AesEncryption, RandomVectorWithPaddingAsStringsAndStreamsUseIt)
{
    CFixedRandom fixed;
    for (const auto& v : Vectors)
    {
        auto aes = Aes(v.key);
        TData data = Data(FromHex(Plain));
        // A null vector with the vector-in-front switch on is drawn from the random source, which
        // yields Iv here.
        aes->Encrypt(data, true, true, nullptr);
        EXPECT_EQ(Hex(data), Iv + v.cipher + v.padBlock);
        aes->Decrypt(data, true, true);
        EXPECT_EQ(Hex(data), Plain);
    }
}

TEST(AesEncryption, ZeroVectorWithoutPaddingKeepsTheLength)
{
    // With a zero vector the first block is plain AES: NIST SP 800-38A, F.1.1.
    auto aes = Aes(Vectors[0].key);
    // One block only, because a second would be chained to the first cipher block and no longer
    // match plain AES. The zero vector is not stored, so 16 bytes stay 16.
    TData data = Data(FromHex(Plain.substr(0, 32)));
    aes->Encrypt(data, false, false, nullptr);
    EXPECT_EQ(Hex(data), "3ad77bb40d7a3660a89ecaf32466ef97");
    aes->Decrypt(data, false, false);
    EXPECT_EQ(Hex(data), Plain.substr(0, 32));
}

TEST(AesEncryption, EveryLengthRoundTripsWithPadding)
{
    auto aes = Aes(Vectors[1].key);
    for (int length = 0; length <= 48; ++length)
    {
        TBytes plain(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i)
            plain[size_t(i)] = static_cast<unsigned char>(i * 37);
        TData data = Data(plain);
        aes->Encrypt(data, true, true, nullptr);
        // The vector takes 16 bytes, and padding always adds 1 to 16 more to the data: length 15
        // gives 16 + 16 = 32, length 16 gives 16 + 32 = 48, and length 0 still gives 32.
        EXPECT_EQ(data.GetSize(), 16 + (length / 16 + 1) * 16) << length;
        aes->Decrypt(data, true, true);
        EXPECT_EQ(Hex(data), ToHex(plain)) << length;
    }
}

TEST(AesEncryption, RandomVectorsDiffer)
{
    auto aes = Aes(Vectors[0].key);
    TData first = Data({1, 2, 3});
    TData second = Data({1, 2, 3});
    aes->Encrypt(first, true, true, nullptr);
    aes->Encrypt(second, true, true, nullptr);
    // The first 32 digits are the vector. Key and plaintext are the same, so a repeated vector
    // would make the two results identical.
    EXPECT_NE(Hex(first).substr(0, 32), Hex(second).substr(0, 32));
}

TEST(AesEncryption, DamagedDataDecryptsLeniently)
{
    auto aes = Aes(Vectors[0].key);
    // Hexadecimal text: 32 digits make the vector, 128 the four blocks.
    const std::string cipher = Iv + Vectors[0].cipher + Vectors[0].padBlock;
    // In the last case 100 digits are 50 bytes: three blocks (96 digits) come out and 2 bytes are
    // dropped. Where the padding block is missing, 0x10 is within the range of a pad length, so it
    // is refused only because the 15 bytes before it are not all 0x10 too.
    struct
    {
        std::string data;
        bool padding;
        std::string plain;
    } cases[] = {
        {"", true, ""},                                 // nothing at all
        {"0001020304", true, ""},                       // shorter than the vector
        {Iv, true, ""},                                 // the vector alone
        {cipher.substr(0, 32 + 128 + 10), true, Plain}, // a partial last block is dropped
        {cipher.substr(0, 32 + 128), true, Plain},      // no padding block: the last byte (0x10) is no pad
        {Iv + Vectors[0].cipher, false, Plain},         // without padding nothing is removed
        {cipher.substr(0, 32 + 100), false, Plain.substr(0, 96)}, // whole blocks only
    };
    for (const auto& c : cases)
    {
        TData data = Data(FromHex(c.data));
        aes->Decrypt(data, c.padding, true);
        EXPECT_EQ(Hex(data), c.plain) << c.data;
    }
}

TEST(AesEncryption, BadPaddingBytesAreKept)
{
    auto aes = Aes(Vectors[0].key);
    // A pad of n needs n from 1 to 16 and n equal bytes at the end: 00 is too small, 11 (17) and
    // ff are too large, and 02 follows 03 instead of another 02.
    for (const char* last : {"00", "11", "ff", "02"})
    {
        // A block ending in ...0302 or ...03ff decrypts to bytes whose last byte is no valid pad.
        const std::string block = std::string("000102030405060708090a0b0c0d03") + last;
        TData data = Data(FromHex(block));
        // Encrypted without padding so that the chosen bytes really end the message; decryption
        // with padding must then judge them.
        aes->Encrypt(data, false, true, FromHex(Iv).data());
        aes->Decrypt(data, true, true);
        EXPECT_EQ(Hex(data), block);
    }
}

TEST(AesEncryption, KeysOfOtherLengthsAndMissingKeysAreInternalErrors)
{
    Orv::CPtr<Pagesmith::IAesEncryption> aes =
        Create<Pagesmith::IAesEncryption>(L"Export.ExportUtils.AesEncryption");
    TData data = Data(TBytes(16, 1));
    // Must come before any successful SetKey, as the missing key is what fails here.
    ORV_EXPECT_INTERNAL_ERROR(aes->Encrypt(data, false, false, nullptr));
    // 24 bytes would be an AES-192 key, but it is refused like the others.
    for (int length : {0, 5, 15, 24, 33})
        ORV_EXPECT_INTERNAL_ERROR(aes->SetKey(Data(TBytes(size_t(length), 7))));
    // With a valid key in place, the error below can come only from the 15 bytes, which are no
    // whole block and get no padding.
    aes->SetKey(Data(TBytes(16, 7)));
    TData odd = Data(TBytes(15, 1));
    ORV_EXPECT_INTERNAL_ERROR(aes->Encrypt(odd, false, false, nullptr));
}

// Runs the data through ProcessBlocks in pieces of the given sizes, in place or into another buffer.
TBytes InPieces(Pagesmith::IAesEncryption& aes, bool encrypt, TBytes& vector, const TBytes& data,
                std::initializer_list<int> sizes, bool inPlace)
{
    TBytes out(data.size());
    size_t from = 0;
    for (int count : sizes)
    {
        TBytes piece(data.begin() + std::ptrdiff_t(from), data.begin() + std::ptrdiff_t(from) + count);
        // The call leaves the last cipher block in vector, where the next piece picks up the
        // chain. The sizes must add up to the length of data, or the rest of out stays zero.
        aes.ProcessBlocks(encrypt, vector.data(), piece.data(), inPlace ? piece.data() : out.data() + from,
                          count);
        if (inPlace)
            std::memcpy(out.data() + from, piece.data(), size_t(count));
        from += size_t(count);
    }
    return out;
}

TEST(AesEncryption, BlocksInPiecesChainAsOneMessage)
{
    for (const auto& v : Vectors)
        for (bool inPlace : {false, true})
        {
            auto aes = Aes(v.key);
            TBytes vector = FromHex(Iv);
            const TBytes cipher = InPieces(*aes, true, vector, FromHex(Plain), {16, 32, 16}, inPlace);
            EXPECT_EQ(ToHex(cipher), v.cipher);
            EXPECT_EQ(ToHex(vector), std::string(v.cipher).substr(96));
            // Encryption has moved the vector on, so decryption must start from Iv again. Its
            // pieces are cut at other places, which must not change the result.
            vector = FromHex(Iv);
            EXPECT_EQ(ToHex(InPieces(*aes, false, vector, cipher, {32, 16, 16}, inPlace)), Plain);
            TBytes partial(15);
            ORV_EXPECT_INTERNAL_ERROR(
                aes->ProcessBlocks(true, vector.data(), partial.data(), partial.data(), 15));
        }
}

// The expanded key is kept between calls: a new key must replace it in both directions.
TEST(AesEncryption, ANewKeyReplacesTheOneInUse)
{
    auto aes = Aes(Vectors[0].key);
    // The first round changes only from the 16-byte key to the 32-byte one; the second also
    // changes back.
    for (int round = 0; round < 2; ++round)
        for (const auto& v : Vectors)
        {
            aes->SetKey(Data(FromHex(v.key)));
            TData data = Data(FromHex(Plain));
            aes->Encrypt(data, false, true, FromHex(Iv).data());
            EXPECT_EQ(Hex(data), Iv + v.cipher);
            aes->Decrypt(data, false, true);
            EXPECT_EQ(Hex(data), Plain);
        }
}
