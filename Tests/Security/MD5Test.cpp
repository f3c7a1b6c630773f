/*
 * Tests the MD5 context against published digests and a file of vectors, and pins down its order
 * of calls. A context is Reset, fed by any number of Update calls and read with GetDigest; after
 * that it takes no more data until the next Reset. Since MD5 works on 64-byte blocks, the main
 * risk lies in how input is buffered between updates, so the same message is fed in many different
 * pieces and must give the same digest.
 */
#include "MD5.h"
#include "SecurityTestData.h"

#include <OrvTesting/OrvTesting.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace
{

using SecurityTest::ToHex;

// Feeds the data in a single Update, which gives the reference result for the split variants
// below.
std::string md5Hex(const unsigned char* data, unsigned length)
{
    Hash::CMD5Context md5;
    md5.Reset();
    md5.Update(data, length);
    unsigned char digest[16];
    md5.GetDigest(digest);
    return ToHex(digest, 16);
}

std::string md5Hex(const std::string& text)
{
    return md5Hex(reinterpret_cast<const unsigned char*>(text.data()), unsigned(text.size()));
}

} // namespace

TEST(MD5, Rfc1321TestSuite)
{
    const struct
    {
        const char* message;
        const char* digest;
    } suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& test : suite)
    {
        EXPECT_EQ(md5Hex(test.message), test.digest) << '"' << test.message << '"';
    }
}

// Digests made by python3's hashlib (make_md5_vectors.py) for every length up to 200, each fed in one
// piece, in two pieces split at every position, and in pieces of every size up to 65.
TEST(MD5, AgreesWithHashlibForEverySplit)
{
    unsigned char message[200];
    // The factor 31 and the prime 251 give 200 different byte values, so a byte dropped, doubled
    // or moved changes the message. The sequence starts 7, 38, 69 and wraps at i = 8, where 255
    // becomes 4. It has to match the message the vectors were made from.
    for (int i = 0; i < 200; ++i)
    {
        message[i] = static_cast<unsigned char>((31 * i + 7) % 251);
    }
    std::ifstream vectors(PAGEWRIGHT_TEST_DATA "/Security/md5-vectors.txt");
    ASSERT_TRUE(vectors) << "missing md5-vectors.txt";
    std::string line;
    int checked = 0;
    while (std::getline(vectors, line))
    {
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        std::istringstream fields(line);
        unsigned length = 0;
        std::string expected;
        fields >> length >> expected;
        // Guards the reads below: a longer length would run past the end of message.
        ASSERT_LE(length, 200u);
        ASSERT_EQ(md5Hex(message, length), expected) << "length " << length;
        // Both ends are included, so an empty first or second Update is covered too.
        for (unsigned split = 0; split <= length; ++split)
        {
            Hash::CMD5Context md5;
            md5.Reset();
            md5.Update(message, split);
            md5.Update(message + split, length - split);
            unsigned char digest[16];
            md5.GetDigest(digest);
            ASSERT_EQ(ToHex(digest, 16), expected) << "length " << length << " split at " << split;
        }
        // Sizes up to 65 cover pieces just under, equal to and just over one 64-byte block.
        for (unsigned piece = 1; piece <= 65; ++piece)
        {
            Hash::CMD5Context md5;
            md5.Reset();
            for (unsigned start = 0; start < length; start += piece)
            {
                // The last piece is clipped to what is left: length 10 in pieces of 4 gives 4, 4
                // and 2. For length 0 the loop makes no Update at all.
                md5.Update(message + start, piece < length - start ? piece : length - start);
            }
            unsigned char digest[16];
            md5.GetDigest(digest);
            ASSERT_EQ(ToHex(digest, 16), expected) << "length " << length << " in pieces of " << piece;
        }
        ++checked;
    }
    // Lengths 0 to 200 make 201 vectors; the count catches a file that is cut short or empty,
    // which the loop alone would pass.
    EXPECT_EQ(checked, 201);
}

TEST(MD5, FinishedDigestRepeatsAndRefusesMoreData)
{
    Hash::CMD5Context md5;
    md5.Reset();
    md5.Update(reinterpret_cast<const unsigned char*>("abc"), 3);
    unsigned char first[16];
    unsigned char second[16];
    // Reading the digest twice must not run the final padding twice.
    md5.GetDigest(first);
    md5.GetDigest(second);
    EXPECT_EQ(ToHex(first, 16), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(second, 16), ToHex(first, 16));
    ORV_EXPECT_INTERNAL_ERROR(md5.Update(first, 1));

    // Reset starts over, even after a finished digest.
    md5.Reset();
    // With no Update since the Reset this is the digest of the empty message, so nothing of "abc"
    // is left over.
    md5.GetDigest(first);
    EXPECT_EQ(ToHex(first, 16), "d41d8cd98f00b204e9800998ecf8427e");
}
