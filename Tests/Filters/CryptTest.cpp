/*
 * Checks the encrypting and decrypting streams against two kinds of encryptor: a fake with simple
 * byte arithmetic, which makes call counts and lengths easy to predict, and the real object
 * encryptor with AES and RC4 keys. Test data comes from one deterministic pattern, goes through an
 * encoder or decoder stream in chunks of different sizes, and is compared with what a single call
 * on the whole data gives. The encryptor holds the current object as state, so it must be set for
 * an object before a stream is created from it. Later tests cover interleaved streams, damaged
 * input, rewinding and agreement with the openssl command.
 */
#include "FilterTestSupport.h"

#include "CryptDecoder.h"
#include "CryptEncoder.h"
#include "IPdfEncryptor.h"
#include "PdfObjEncryptor.h"

#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace FilterTests;
using namespace Pagewright;

namespace
{

// Enciphers by adding the object number to every byte and appending the generation, so that a wrong key
// or a missing step shows in the bytes.
class CFakeEncryptor : public IPdfEncryptor
{
public:
    void InitForPDFObj(int number, int generation) override
    {
        m_number = number;
        m_generation = generation;
    }
    void Encrypt(Orv::CFastArray<unsigned char, 32>& data) override
    {
        // The counters let a test tell one pass over the data from several.
        ++encrypts;
        for (unsigned char& b : data)
            b = static_cast<unsigned char>(b + m_number);
        // The output is one byte longer than the input, even for empty input. With object 7,
        // generation 3, the single byte 0 becomes 7, 3.
        data.Add(static_cast<unsigned char>(m_generation));
    }
    void Decrypt(Orv::CFastArray<unsigned char, 32>& data) override
    {
        ++decrypts;
        // Without this return, empty data would ask for a size of -1 below.
        if (data.IsEmpty())
            return;
        // The generation byte goes first, so that the loop undoes the addition on data bytes only.
        data.SetSize(data.GetSize() - 1);
        for (unsigned char& b : data)
            b = static_cast<unsigned char>(b - m_number);
    }

    int encrypts = 0;
    int decrypts = 0;

private:
    int m_number = 0;
    int m_generation = 0;
};

Bytes Pattern(size_t n)
{
    Bytes b(n);
    // i * 31 alone would repeat every 256 bytes, and a swapped or repeated stretch could go
    // unseen. The shifted term moves each run on by one: byte 0 is 0, byte 256 is 7936 + 1, which
    // wraps to 1.
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>(i * 31 + (i >> 8));
    return b;
}

TEST(Crypt, EncoderThenDecoderRoundTrips)
{
    Orv::CPtr<CFakeEncryptor> encryptor(new CFakeEncryptor);
    encryptor->InitForPDFObj(7, 3);
    // The sizes cover empty data, a single byte, both sides of a 65536-byte piece, and several
    // pieces with a remainder.
    for (size_t n : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(200001)})
    {
        const Bytes plain = Pattern(n);
        auto encoded = CCryptEncoderCreator(*encryptor).CreateStream(Source(plain));
        const Bytes cipher = ReadAll(*encoded);
        ASSERT_EQ(cipher.size(), n + 1);
        EXPECT_EQ(cipher.back(), 3);
        if (n > 0)
        {
            EXPECT_EQ(cipher[0], static_cast<unsigned char>(plain[0] + 7));
        }
        auto decoded = CCryptDecoderCreator(encryptor).CreateStream(Source(cipher));
        EXPECT_EQ(ReadAll(*decoded, 1000), plain);
    }
}

TEST(Crypt, ReadsTheWholeSourceAtConstructionOnce)
{
    Orv::CPtr<CFakeEncryptor> encryptor(new CFakeEncryptor);
    Bytes cipher = Pattern(65536);
    auto source = Source(cipher);
    auto decoder = CCryptDecoderCreator(encryptor).CreateStream(source);
    // A full piece of 65536 bytes is followed by one more read, which gives 0.
    EXPECT_EQ(source->reads, 2);
    EXPECT_EQ(encryptor->decrypts, 1);
    // InitForPDFObj was not called, so number and generation are 0: Decrypt leaves the values
    // alone and just drops the last byte. The expected plain data is therefore the input without
    // its last byte.
    cipher.pop_back();
    const Bytes first = ReadAll(*decoder, 4096);
    EXPECT_EQ(first, cipher);
    // Reset goes back to the start of the data already deciphered, so the counts below must stay
    // as they were.
    decoder->Reset();
    EXPECT_EQ(ReadAll(*decoder), first);
    EXPECT_EQ(source->reads, 2);
    EXPECT_EQ(source->resets, 0);
    EXPECT_EQ(encryptor->decrypts, 1);
}

TEST(Crypt, SkipMovesWithinTheData)
{
    Orv::CPtr<CFakeEncryptor> encryptor(new CFakeEncryptor);
    const Bytes plain = Pattern(100);
    auto encoder = CCryptEncoderCreator(*encryptor).CreateStream(Source(plain));
    EXPECT_EQ(encoder->Skip(40), 40);
    // 100 plain bytes and the generation byte make 101, and 40 of them are skipped.
    EXPECT_EQ(ReadAll(*encoder).size(), 61u);
    EXPECT_EQ(encoder->Skip(5), 0);
    EXPECT_EQ(encoder->GetFileName(), Orv::CUnicodeString());
}

TEST(Crypt, MisuseIsAnInternalError)
{
    Orv::CPtr<CFakeEncryptor> encryptor(new CFakeEncryptor);
    ORV_EXPECT_INTERNAL_ERROR(CCryptDecoderCreator(nullptr));
    ORV_EXPECT_INTERNAL_ERROR(CCryptEncoderCreator(*encryptor).CreateStream(nullptr));
    ORV_EXPECT_INTERNAL_ERROR(CCryptDecoderCreator(encryptor).CreateStream(nullptr));
    // Deciphering two bytes leaves one, so the read below has a byte to deliver and the null
    // buffer is what it fails on.
    auto decoder = CCryptDecoderCreator(encryptor).CreateStream(Source({1, 2}));
    ORV_EXPECT_INTERNAL_ERROR(decoder->Read(nullptr, 1));
}

// The handler's own ciphers, as documents and the file writer use them.
struct CCipherCase
{
    const char* what;
    bool aes;
    int r;
    int keyLength;
};
// Tests that need AES take Ciphers[0], and the openssl test also counts on its 32-byte key, so the
// first entry must stay as it is.
const CCipherCase Ciphers[] = {
    {"AES-256", true, 6, 32},
    {"AES-128", true, 4, 16},
    {"RC4 128", false, 3, 16},
    {"RC4 40", false, 2, 5},
};

TCryptBytes FileKey(int length)
{
    // The key depends on the length alone, so a test can build it again to hand to another tool.
    // Five bytes give A0 A7 AE B5 BC; from the fifteenth byte on the sum passes 255 and wraps.
    TCryptBytes key;
    for (int i = 0; i < length; ++i)
        key.Add(static_cast<unsigned char>(0xA0 + i * 7));
    return key;
}

Orv::CPtr<CPDFObjEncryptor> Handler(const CCipherCase& c)
{
    return Orv::CPtr<CPDFObjEncryptor>(new CPDFObjEncryptor(FileKey(c.keyLength), c.aes, c.r));
}

// Runs the cipher over all the data in one call, as the reference for the streams. It leaves the
// encryptor set for the given object, which affects any stream created afterwards.
Bytes Whole(CPDFObjEncryptor& encryptor, const Bytes& data, bool encrypt, int number = 7)
{
    TCryptBytes bytes;
    for (unsigned char b : data)
        bytes.Add(b);
    encryptor.InitForPDFObj(number, 0);
    if (encrypt)
        encryptor.Encrypt(bytes);
    else
        encryptor.Decrypt(bytes);
    return Bytes(bytes.GetData(), bytes.GetData() + bytes.GetSize());
}

// Lengths around the block size and the pieces the streams work in.
const size_t Lengths[] = {0, 1, 15, 16, 17, 16383, 16384, 16385, 32768, 65535, 65536, 65537, 200001};

TEST(Crypt, StreamsAgreeWithTheWholeDataFormOfEachCipher)
{
    for (const CCipherCase& c : Ciphers)
        for (size_t n : Lengths)
            for (int chunk : {1000, 20000, 200000})
            {
                const std::string what = std::string(c.what) + ", " + std::to_string(n) + " bytes";
                Orv::CPtr<CPDFObjEncryptor> encryptor = Handler(c);
                const Bytes plain = Pattern(n);
                encryptor->InitForPDFObj(7, 0);
                auto encoder = CCryptEncoderCreator(*encryptor).CreateStream(Source(plain));
                const Bytes cipher = ReadAll(*encoder, chunk);
                // AES output is a 16-byte vector and then the padded data. Padding is added even
                // to full blocks: 15 bytes give 16 + 16 = 32, and 16 bytes give 16 + 32 = 48. RC4
                // keeps the length.
                ASSERT_EQ(cipher.size(), c.aes ? 16 + (n / 16 + 1) * 16 : n) << what;
                EXPECT_EQ(Whole(*encryptor, cipher, false), plain) << what;
                if (!c.aes) // a keystream: both forms give the same bytes
                {
                    EXPECT_EQ(cipher, Whole(*encryptor, plain, true)) << what;
                }

                // The opposite direction: enciphered in one call, deciphered by a stream. Whole
                // has just set object 7 again, so the decoder needs no further InitForPDFObj.
                const Bytes other = Whole(*encryptor, plain, true);
                auto decoder = CCryptDecoderCreator(encryptor).CreateStream(Source(other));
                EXPECT_EQ(ReadAll(*decoder, chunk), plain) << what;
            }
}

// A stream is read after its chain is built, while the encryptor serves other objects.
TEST(Crypt, AStreamKeepsTheKeyOfItsObject)
{
    for (const CCipherCase& c : Ciphers)
    {
        Orv::CPtr<CPDFObjEncryptor> encryptor = Handler(c);
        const Bytes plain = Pattern(150000);
        const Bytes seven = Whole(*encryptor, plain, true, 7);
        const Bytes eight = Whole(*encryptor, plain, true, 8);
        encryptor->InitForPDFObj(7, 0);
        auto first = CCryptDecoderCreator(encryptor).CreateStream(Source(seven));
        encryptor->InitForPDFObj(8, 0);
        auto second = CCryptDecoderCreator(encryptor).CreateStream(Source(eight));
        // Created while the encryptor is set for object 8, so its output is deciphered with 8 at
        // the end.
        auto encoder = CCryptEncoderCreator(*encryptor).CreateStream(Source(plain));
        // Moves the encryptor on to object 9 before any of the three streams is read.
        EXPECT_EQ(Whole(*encryptor, Whole(*encryptor, ToBytes("a string between"), true, 9), false, 9),
                  ToBytes("a string between"));
        Bytes a, b, e;
        std::vector<unsigned char> piece(7000);
        for (bool more = true; more;)
        {
            more = false;
            // The streams take turns, so state shared between them would spoil the results. A
            // piece of 7000 bytes is no multiple of 16, so reads also end inside AES blocks. The
            // loop stops after a round in which all three give nothing.
            for (auto [stream, out] : {std::pair{first.Get(), &a}, {second.Get(), &b}, {encoder.Get(), &e}})
            {
                const int n = stream->Read(piece.data(), int(piece.size()));
                out->insert(out->end(), piece.begin(), piece.begin() + n);
                more = more || n > 0;
            }
        }
        EXPECT_EQ(a, plain) << c.what;
        EXPECT_EQ(b, plain) << c.what;
        EXPECT_EQ(Whole(*encryptor, e, false, 8), plain) << c.what;
    }
}

// The stream deciphers damaged data as the whole-data form does: a partial last block dropped, bad
// padding kept, data too short for the vector empty.
TEST(Crypt, DamagedAesDataDecodesAsTheWholeDataFormDecodesIt)
{
    Orv::CPtr<CPDFObjEncryptor> encryptor = Handler(Ciphers[0]);
    const Bytes cipher = Whole(*encryptor, Pattern(100000), true);
    std::vector<Bytes> cases;
    // The cuts fall inside the vector, right after it, inside a block, and on block ends near
    // 65536 and the end of the data. A cut at 32 leaves one block whose last plain byte is 15 * 31
    // = 465, wrapped to 209, which is no valid padding length.
    for (size_t cut : {size_t(0), size_t(10), size_t(16), size_t(31), size_t(32), size_t(65536),
                       size_t(65543), size_t(65552), cipher.size() - 16, cipher.size() - 1})
        cases.emplace_back(cipher.begin(), cipher.begin() + std::ptrdiff_t(cut));
    Bytes badPadding = cipher;
    // 100000 is a multiple of 16, so the last plain block is padding only, each byte 0x10. In CBC
    // a changed cipher byte alters the same place in the next plain block: byte 12 of the padding
    // becomes 0x10 ^ 0x55 = 0x45.
    badPadding[badPadding.size() - 20] ^= 0x55; // changes the last plain block's padding bytes
    cases.push_back(badPadding);
    for (const Bytes& data : cases)
    {
        encryptor->InitForPDFObj(7, 0);
        auto decoder = CCryptDecoderCreator(encryptor).CreateStream(Source(data));
        EXPECT_EQ(ReadAll(*decoder, 3000), Whole(*encryptor, data, false)) << data.size() << " bytes";
    }
}

TEST(Crypt, StreamsReadTheSourceAsTheyAreReadAndAgainAfterReset)
{
    Orv::CPtr<CPDFObjEncryptor> encryptor = Handler(Ciphers[0]);
    encryptor->InitForPDFObj(7, 0);
    const Bytes plain = Pattern(300000);
    auto source = Source(plain);
    auto encoder = CCryptEncoderCreator(*encryptor).CreateStream(source);
    // Unlike with the fake encryptor, creating the stream reads nothing yet.
    EXPECT_EQ(source->reads, 0);
    unsigned char first[100];
    ASSERT_EQ(encoder->Read(first, 100), 100);
    EXPECT_LE(source->Position(), 65536u);
    encoder->Reset();
    const Bytes cipher = ReadAll(*encoder);
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 100), Bytes(first, first + 100));
    encoder->Reset();
    EXPECT_EQ(ReadAll(*encoder, 999), cipher); // the same vector again
    EXPECT_EQ(encoder->Skip(10), 0);
    encoder->Reset();
    // The cipher has 16 + 18751 * 16 = 300032 bytes, so skipping 300027 leaves the five read next.
    EXPECT_EQ(encoder->Skip(int(cipher.size()) - 5), int(cipher.size()) - 5);
    EXPECT_EQ(ReadAll(*encoder).size(), 5u);

    auto decoder = CCryptDecoderCreator(encryptor).CreateStream(Source(cipher));
    EXPECT_EQ(ReadAll(*decoder, 5000), plain);
    decoder->Reset();
    EXPECT_EQ(ReadAll(*decoder, 70000), plain);
}

// What the stream enciphers, libcrypto's own command deciphers (vector in front, PKCS#5 padding).
TEST(Crypt, AesStreamsDecipherWithOpenssl)
{
    if (!SecurityTest::HasTool("openssl", "version"))
        GTEST_SKIP() << "openssl is not installed";
    Orv::CPtr<CPDFObjEncryptor> encryptor = Handler(Ciphers[0]);
    encryptor->InitForPDFObj(7, 0);
    const Bytes plain = Pattern(200001);
    auto encoder = CCryptEncoderCreator(*encryptor).CreateStream(Source(plain));
    const Bytes cipher = ReadAll(*encoder, 5000);
    // Keeps the subtraction of 16 below from wrapping round.
    ASSERT_GT(cipher.size(), 16u);
    const std::string path = testing::TempDir() + "crypt-stream.bin";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before openssl opens it. The vector is left out because it is passed with -iv.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(cipher.data()) + 16, std::streamsize(cipher.size() - 16));
    auto hex = [](const unsigned char* data, size_t count)
    {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += "0123456789abcdef"[data[i] >> 4], text += "0123456789abcdef"[data[i] & 15];
        return text;
    };
    // The file key goes to openssl unchanged: with this cipher the object number does not alter
    // the key.
    const TCryptBytes key = FileKey(32);
    int status = 0;
    const std::string out =
        SecurityTest::RunTool({"openssl", "enc", "-d", "-aes-256-cbc", "-K", hex(key.GetData(), 32), "-iv",
                               hex(cipher.data(), 16), "-in", path},
                              status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Bytes(out.begin(), out.end()) == plain);
}

} // namespace
