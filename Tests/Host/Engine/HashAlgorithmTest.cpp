/*
 * Checks the SHA-2 hash objects that a factory hands out by number, against published digests. A
 * message goes in through one or more Update calls, GetResult writes the digest into an array, and
 * Reset makes the object ready for another message. The tests rely on GetResult leaving the
 * running state alone, so more data may follow it. Kinds outside 2 to 4 have to give a null
 * pointer.
 */
#include "EngineTestSupport.h"

#include "Cipherwick/AlgorithmFactory.h"
#include "Orv/Array.h"

#include <string>

using namespace EngineTesting;

namespace
{

Orv::CPtr<Cipherwick::IHashAlgorithm> Hash(int kind)
{
    Orv::CPtr<Cipherwick::IAlgorithmFactory> factory =
        Create<Cipherwick::IAlgorithmFactory>(L"Pagesmith.Crypto.IAlgorithmFactory");
    return factory->CreateHashAlgorithm(kind);
}

std::string Result(Cipherwick::IHashAlgorithm& hash)
{
    Orv::CArray<unsigned char> result;
    hash.GetResult(result);
    return ToHex(result.GetData(), size_t(result.GetSize()));
}

// With its padding byte and eight-byte length, this 56-byte message needs 65 bytes and so a second
// 64-byte block. The 112 bytes of the next one need 129 and overflow a 128-byte block likewise.
// Both must stay defined above the table, which copies them during initialization in order of
// definition.
const std::string Two56 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
const std::string Two512 = "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqk"
                           "lmnopqrlmnopqrsmnopqrstnopqrstu";

// FIPS 180-2 examples; the empty message from python3's hashlib.
struct
{
    int kind;
    int size;
    std::string message;
    const char* digest;
} const Vectors[] = {
    {2, 32, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {2, 32, Two56, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {2, 32, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {3, 48, "abc",
     "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
    {3, 48, Two512,
     "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746039"},
    {4, 64, "abc",
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d442"
     "3643ce80e2a9ac94fa54ca49f"},
    {4, 64, Two512,
     "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329e"
     "eb6dd26545e96e55b874be909"},
};

} // namespace

TEST(HashAlgorithm, DigestsMatchFips180InOneOrManyUpdates)
{
    for (const auto& v : Vectors)
    {
        auto hash = Hash(v.kind);
        ASSERT_TRUE(hash != nullptr);
        EXPECT_EQ(hash->GetResultSize(), v.size);
        hash->Update(v.message.data(), int(v.message.size()));
        EXPECT_EQ(Result(*hash), v.digest) << v.kind << " " << v.message;
        // Both ends are included, so an empty first and an empty second update are tried as well:
        // "abc" is split at 0, 1, 2 and 3.
        for (size_t split = 0; split <= v.message.size(); ++split)
        {
            // Needed before each round, since taking a result does not clear what was hashed so
            // far.
            hash->Reset();
            hash->Update(v.message.data(), int(split));
            hash->Update(v.message.data() + split, int(v.message.size() - split));
            EXPECT_EQ(Result(*hash), v.digest) << "split at " << split;
        }
    }
}

TEST(HashAlgorithm, ResultDoesNotEndTheDigestAndReplacesTheTarget)
{
    auto hash = Hash(2);
    hash->Update("ab", 2);
    Orv::CArray<unsigned char> result;
    hash->GetResult(result);
    hash->Update("c", 1);
    // Relies on the "abc" entry being first in the table.
    EXPECT_EQ(Result(*hash), Vectors[0].digest);
    // The array still holds the 32 bytes of the digest of "ab"; appending to it instead of
    // replacing them would give 64.
    hash->GetResult(result);
    EXPECT_EQ(ToHex(result.GetData(), size_t(result.GetSize())), Vectors[0].digest);
}

TEST(HashAlgorithm, UnknownKindsGiveNoDigest)
{
    // 1 and 5 are the direct neighbours of the valid range.
    for (int kind : {-1, 0, 1, 5, 100})
        EXPECT_TRUE(Hash(kind) == nullptr) << kind;
}
