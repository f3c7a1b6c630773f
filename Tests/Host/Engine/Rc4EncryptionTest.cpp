/*
 * Checks the RC4 cipher object against published keystreams and short text examples, and checks
 * how it answers misuse. SetKey has to come before Process, and each Process call carries on in
 * the keystream where the last one stopped until SetKey starts a new one. Since the cipher only
 * combines data with the keystream by XOR, zero bytes come out as the keystream itself. One object
 * is used for several keys in a row, so state left over from an earlier key would show as a wrong
 * result.
 */
#include "EngineTestSupport.h"

#include "Orv/FastArray.h"
#include "OrvTesting/OrvTesting.h"
#include "Pagesmith/Rc4Encryption.h"

#include <cstring>

using namespace EngineTesting;

namespace
{

Orv::CFastArray<unsigned char, 32> Key(const TBytes& bytes)
{
    Orv::CFastArray<unsigned char, 32> key;
    key.SetSize(int(bytes.size()));
    // An empty vector may return a null pointer, which memcpy must not be given even for a length
    // of 0.
    if (!bytes.empty())
        std::memcpy(key.GetData(), bytes.data(), bytes.size());
    return key;
}

Orv::CPtr<Pagesmith::IRc4Encryption> Rc4()
{
    return Create<Pagesmith::IRc4Encryption>(L"Export.ExportUtils.Crc4Encryption");
}

} // namespace

TEST(Rc4Encryption, KeystreamMatchesRfc6229)
{
    struct
    {
        int keyLength;
        // The order matches the offsets array below index by index; the two have to be changed
        // together.
        const char* blocks[9]; // at offsets 0, 16, 240, 256, 1520, 1536, 3056, 3072, 4080
    } const vectors[] = {
        {5,
         {"b2396305f03dc027ccc3524a0a1118a8", "6982944f18fc82d589c403a47a0d0919",
          "28cb1132c96ce286421dcaadb8b69eae", "1cfcf62b03eddb641d77dfcf7f8d8c93",
          "3294f744d8f9790507e70f62e5bbceea", "d8729db41882259bee4f825325f5a130",
          "f2e30f9bd102ecbf75aaade9bc35c43c", "ec0e11c479dc329dc8da7968fe965681",
          "068326a2118416d21f9d04b2cd1ca050"}},
        {16,
         {"9ac7cc9a609d1ef7b2932899cde41b97", "5248c4959014126a6e8a84f11d1a9e1c",
          "065902e4b620f6cc36c8589f66432f2b", "d39d566bc6bce3010768151549f3873f",
          "b40110c4190b5622a96116b0017ed297", "ffa0b514647ec04f6306b892ae661181",
          "fabeb76028ade2d0e48722e46c4615a3", "c05d88abd50357f935a63c59ee537623",
          "ff38265c1642c1abe8d3c2fe5e572bf8"}},
        {24,
         {"0595e57fe5f0bb3c706edac8a4b2db11", "dfde31344a1af769c74f070aee9e2326",
          "b06b9b1e195d13d8f4a7995c4553ac05", "6bd2378ec341c9a42f37ba79f88a32ff",
          "96c248610aadedfeaf8978c03de8205a", "0e317b3d1c73b9e9a4688f296d133a19",
          "6866397e95c140534f94263421006e40", "32cb0a1e9542c6b3b8b398abc3b0f1d5",
          "29a0b8aed54a132324c62e423f54b4c8"}},
        {32,
         {"eaa6bd25880bf93d3f5d1e4ca2611d91", "cfa45c9f7e714b54bdfa80027cb14380",
          "114ae344ded71b35f2e60febad727fd8", "02e1e7056b0f623900496422943e97b6",
          "40f250b26d1f096a4afd4c340a588815", "3e34135c79db010200767651cf263073",
          "8aed95ee5b0dcbfbef4eb21d3a3f52f9", "625a1ab00ee39a5327346bddb01a9c18",
          "a13a7c79c7e119b5ab0296ab28c300b9"}},
    };
    // The last block covers bytes 4080 to 4095 and so ends exactly where the 4096-byte stream
    // does.
    const int offsets[] = {0, 16, 240, 256, 1520, 1536, 3056, 3072, 4080};
    auto rc4 = Rc4();
    for (const auto& v : vectors)
    {
        TBytes key;
        // The keys of these vectors are the bytes 1, 2, 3 and so on up to the key length.
        for (int i = 1; i <= v.keyLength; ++i)
            key.push_back(static_cast<unsigned char>(i));
        rc4->SetKey(Key(key));
        // The keystream is what encrypting zero bytes gives; taken in uneven pieces, in place.
        TBytes stream(4096, 0);
        // The piece lengths run 1, 4, 13, 6, 2, 7 and so on, staying between 1 and 17, so the loop
        // always moves on and calls rarely begin on a round offset. The position advances by the
        // old length before the next is worked out, and std::min shortens the last piece to what
        // is left.
        for (size_t at = 0, piece = 1; at < stream.size(); at += piece, piece = piece * 3 % 17 + 1)
            rc4->Process(stream.data() + at, stream.data() + at, int(std::min(piece, stream.size() - at)));
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(ToHex(stream.data() + offsets[i], 16), v.blocks[i])
                << v.keyLength << " @" << offsets[i];
    }
}

TEST(Rc4Encryption, TextExamplesAndSetKeyStartsANewKeystream)
{
    struct
    {
        const char* key;
        const char* plain;
        const char* cipher;
    } const cases[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
    };
    auto rc4 = Rc4();
    // The second round comes back to keys used before: the same output shows that SetKey rebuilds
    // the state completely and does not continue the old keystream.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases)
        {
            // strlen leaves out the terminating zero, which would otherwise become part of the key
            // and change the result.
            rc4->SetKey(Key(TBytes(c.key, c.key + std::strlen(c.key))));
            const TBytes plain(c.plain, c.plain + std::strlen(c.plain));
            TBytes out(plain.size());
            rc4->Process(plain.data(), out.data(), int(plain.size()));
            EXPECT_EQ(ToHex(out), c.cipher);
        }
}

TEST(Rc4Encryption, MisuseIsAnInternalError)
{
    auto rc4 = Rc4();
    unsigned char byte = 0;
    // No key has been set at this point, which alone makes the call an error; the pointers and the
    // length are valid.
    ORV_EXPECT_INTERNAL_ERROR(rc4->Process(&byte, &byte, 1));
    ORV_EXPECT_INTERNAL_ERROR(rc4->SetKey(Key({})));
    // RC4 keys have at most 256 bytes, so this is one too long.
    ORV_EXPECT_INTERNAL_ERROR(rc4->SetKey(Key(TBytes(257, 1))));
    // A good key is accepted after the failed attempts, and the object is usable from here on.
    rc4->SetKey(Key({1, 2, 3, 4, 5}));
    // Null pointers are allowed as long as the length is 0; with a length of 1, a null source is
    // an error.
    rc4->Process(nullptr, nullptr, 0);
    ORV_EXPECT_INTERNAL_ERROR(rc4->Process(nullptr, &byte, 1));
}
