#include "FilterTestSupport.h"

#include "Filters/CryptDecoder.h"
#include "Filters/CryptEncoder.h"
#include "IPdfEncryptor.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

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
        ++encrypts;
        for (unsigned char& b : data)
            b = static_cast<unsigned char>(b + m_number);
        data.Add(static_cast<unsigned char>(m_generation));
    }
    void Decrypt(Orv::CFastArray<unsigned char, 32>& data) override
    {
        ++decrypts;
        if (data.IsEmpty())
            return;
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
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>(i * 31 + (i >> 8));
    return b;
}

TEST(Crypt, EncoderThenDecoderRoundTrips)
{
    Orv::CPtr<CFakeEncryptor> encryptor(new CFakeEncryptor);
    encryptor->InitForPDFObj(7, 3);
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
    cipher.pop_back();
    const Bytes first = ReadAll(*decoder, 4096);
    EXPECT_EQ(first, cipher);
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
    auto decoder = CCryptDecoderCreator(encryptor).CreateStream(Source({1, 2}));
    ORV_EXPECT_INTERNAL_ERROR(decoder->Read(nullptr, 1));
}

} // namespace
