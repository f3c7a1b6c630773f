// The digests against published vectors and against zlib and libcrypto (through Python's zlib and
// hashlib), the CRC parameter model and the hashing file.

#include "ChecksumHashAlgorithm.h"
#include "CrcHashAlgorithm.h"
#include "HashingFile.h"
#include "Md5HashAlgorithm.h"
#include "Sha1HashAlgorithm.h"

#include "CRC32.h"
#include "SHA1.h"

#include "Orv/Files.h"
#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string hex(const Orv::CArray<unsigned char>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (unsigned char b : bytes)
    {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

std::string hexOf(const unsigned char* bytes, int n)
{
    Orv::CArray<unsigned char> a;
    a.Append(bytes, n);
    return hex(a);
}

std::string digestOf(CHashAlgorithm& algorithm, const std::string& data)
{
    algorithm.Reset();
    algorithm.ProcessData(data.data(), static_cast<int>(data.size()));
    Orv::CArray<unsigned char> result;
    algorithm.GetResult(result);
    return hex(result);
}

std::string repeated(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

struct CVector
{
    std::string Data;
    const char* Md5;
    const char* Sha1;
};

// RFC 1321 appendix A.5 and FIPS 180 examples.
const CVector vectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"a", "0cc175b9c0f1b6a831c399e269772661", "86f7e437faa5a7fce15d1ddcb9eaeaea377667b8"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b",
     "32d10c7b8cf96570ca04ce37f2a19d84240d3a89"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
     "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {repeated("1234567890", 8), "57edf4a22be3c955ac49da2e2107b67a",
     "50abf5706a150990a08b2c5ea40fa0e585554732"},
    {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21",
     "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
};

TEST(Digests, MatchTheStandardVectors)
{
    CMd5HashAlgorithm md5;
    CSha1HashAlgorithm sha1;
    for (const CVector& v : vectors)
    {
        EXPECT_EQ(digestOf(md5, v.Data), v.Md5) << v.Data.size();
        EXPECT_EQ(digestOf(sha1, v.Data), v.Sha1) << v.Data.size();
        Hash::CSHA1Context context;
        context.Reset();
        context.Update(reinterpret_cast<const unsigned char*>(v.Data.data()), v.Data.size());
        unsigned char digest[20];
        context.GetDigest(digest);
        EXPECT_EQ(hexOf(digest, 20), v.Sha1);
        unsigned char again[20];
        context.GetDigest(again); // a finished context answers the same digest
        EXPECT_EQ(hexOf(again, 20), v.Sha1);
    }
}

TEST(Digests, ResultsMayBeAskedBetweenData)
{
    CMd5HashAlgorithm md5;
    CSha1HashAlgorithm sha1;
    for (CHashAlgorithm* a : {static_cast<CHashAlgorithm*>(&md5), static_cast<CHashAlgorithm*>(&sha1)})
    {
        a->ProcessData("ab", 2);
        Orv::CArray<unsigned char> first;
        a->GetResult(first);
        a->ProcessData("c", 1);
        Orv::CArray<unsigned char> second;
        a->GetResult(second);
        EXPECT_EQ(hex(second), a == &md5 ? vectors[2].Md5 : vectors[2].Sha1);
        EXPECT_EQ(hex(first), digestOf(*a, "ab"));
    }
    md5.ProcessData(nullptr, 0);
    ORV_EXPECT_INTERNAL_ERROR(md5.ProcessData(nullptr, 1));
    ORV_EXPECT_INTERNAL_ERROR(sha1.ProcessData("x", -1));
}

TEST(Digests, ChecksumOfTheWorkedValues)
{
    CChecksumHashAlgorithm checksum;
    EXPECT_EQ(digestOf(checksum, ""), "00000000");
    EXPECT_EQ(digestOf(checksum, "abc"), "23880100");
    checksum.Reset();
    Orv::CCharSet set;
    checksum.Add(set);
    set.Add(200);
    checksum.Add(set);
    Orv::CArray<unsigned char> result;
    checksum.GetResult(result);
    EXPECT_EQ(hex(result), "c8ffffff");
}

TEST(Digests, CrcParameterModel)
{
    CCrcHashAlgorithm zlib(ZlibCrc32Params);
    EXPECT_EQ(digestOf(zlib, "123456789"), "2639f4cb"); // CRC-32 check value 0xCBF43926
    EXPECT_EQ(zlib.GetResult(), 0xCBF43926u);
    Hash::CCRC32Context context;
    context.Reset();
    context.Update(reinterpret_cast<const unsigned char*>("123456789"), 9);
    unsigned char digest[4];
    context.GetDigest(digest);
    EXPECT_EQ(hexOf(digest, 4), "cbf43926");

    // The catalogue's check values of "123456789": CRC-16/XMODEM (MSB first), CRC-16/ARC (reflected),
    // CRC-12/UMTS (MSB data, reflected result) and CRC-32 built from its parameters instead of the table.
    struct
    {
        CCrcHashAlgorithmParams Params;
        std::uint32_t Check;
        const char* Bytes;
    } cases[] = {
        {{16,
          0x1021,
          0,
          0,
          CCrcHashAlgorithmParams::BO_MsbFirst,
          CCrcHashAlgorithmParams::BO_MsbFirst,
          false,
          {}},
         0x31C3,
         "31c3"},
        {{16,
          0x8005,
          0,
          0,
          CCrcHashAlgorithmParams::BO_LsbFirst,
          CCrcHashAlgorithmParams::BO_LsbFirst,
          false,
          {}},
         0xBB3D,
         "3dbb"},
        {{12,
          0x80F,
          0,
          0,
          CCrcHashAlgorithmParams::BO_MsbFirst,
          CCrcHashAlgorithmParams::BO_LsbFirst,
          false,
          {}},
         0xDAF,
         "af0d"},
        {{32,
          0x04C11DB7,
          0xFFFFFFFF,
          0xFFFFFFFF,
          CCrcHashAlgorithmParams::BO_LsbFirst,
          CCrcHashAlgorithmParams::BO_LsbFirst,
          false,
          {}},
         0xCBF43926,
         "2639f4cb"},
    };
    for (auto& c : cases)
    {
        CCrcHashAlgorithm crc(c.Params);
        EXPECT_TRUE(c.Params.DivisionTableInitialized);
        EXPECT_EQ(digestOf(crc, "123456789"), c.Bytes) << c.Params.Width;
        EXPECT_EQ(crc.GetResult(), c.Check) << c.Params.Width;
    }
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(cases[3].Params.DivisionTable[i], ZlibCrc32Params.DivisionTable[i]);
}

TEST(Digests, CrcDump)
{
    CCrcHashAlgorithmParams params{
        16,    0x1021, 0, 0, CCrcHashAlgorithmParams::BO_MsbFirst, CCrcHashAlgorithmParams::BO_MsbFirst,
        false, {}};
    const std::string empty = OrvTesting::Utf8(params.Dump());
    EXPECT_EQ(empty,
              "static const CCrcHashAlgorithmParams CrcHashAlgorithmParams = {\r\n\t/* Width */ 16,\r\n\t/* "
              "Polynome */ 0x00001021,\r\n\t/* InitialValue */ 0x00000000,\r\n\t/* FinalXorMask */ "
              "0x00000000,\r\n\t/* DataBitOrder */ CCrcHashAlgorithmParams::BO_MsbFirst,\r\n\t/* "
              "ResultBitOrder */ CCrcHashAlgorithmParams::BO_MsbFirst,\r\n\t/* DivisionTableInitialized */ "
              "false\r\n};\r\n");
    const std::string full = OrvTesting::Utf8(ZlibCrc32Params.Dump());
    int lines = 0;
    for (size_t p = full.find("\r\n\t\t0x"); p != std::string::npos; p = full.find("\r\n\t\t0x", p + 1))
        ++lines;
    EXPECT_EQ(lines, 64);
    EXPECT_NE(full.find("{\r\n\t\t0x00000000, 0x77073096, 0xEE0E612C, 0x990951BA,\r\n"), std::string::npos);
    EXPECT_NE(full.find("0x2D02EF8D\r\n\t}\r\n};\r\n"), std::string::npos);
}

// Data of every length up to a few blocks, and through misaligned starts, against Python's zlib and
// hashlib (OpenSSL).
TEST(Digests, AgreeWithZlibAndLibcrypto)
{
    if (!SecurityTest::HasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    std::string data;
    for (int i = 0; i < 70000; ++i)
        data += static_cast<char>((i * 7919 + i / 251) & 0xFF);
    const Orv::CUnicodeString path = Orv::TempFile::New(L"digest", L"bin");
    {
        Orv::CFile file(path, Orv::CFile::modeWrite | Orv::CFile::modeCreate);
        file.Write(data.data(), static_cast<int>(data.size()));
    }
    int status = 0;
    const std::string out = SecurityTest::RunTool(
        {"python3", "-c",
         "import sys,zlib,hashlib\nd=open(sys.argv[1],'rb').read()\nfor n in "
         "(0,1,3,4,63,64,65,1000,65536,70000):\n"
         " for s in (0,1,3):\n  b=d[s:s+n]\n  print('%08x %s %s'%(zlib.crc32(b),hashlib.md5(b).hexdigest(),"
         "hashlib.sha1(b).hexdigest()))",
         OrvTesting::Utf8(path)},
        status);
    Orv::TempFile::Delete(path);
    ASSERT_EQ(status, 0);
    std::string expected;
    CMd5HashAlgorithm md5;
    CSha1HashAlgorithm sha1;
    for (int n : {0, 1, 3, 4, 63, 64, 65, 1000, 65536, 70000})
        for (int s : {0, 1, 3})
        {
            const std::string part = data.substr(s, n);
            Hash::CCRC32Context crc;
            crc.Reset();
            crc.Update(reinterpret_cast<const unsigned char*>(part.data()),
                       static_cast<unsigned>(part.size()));
            unsigned char digest[4];
            crc.GetDigest(digest);
            expected += hexOf(digest, 4) + " " + digestOf(md5, part) + " " + digestOf(sha1, part) + "\n";
        }
    EXPECT_EQ(out, expected);
}

TEST(HashingFile, FeedsWholeFilesAndObjects)
{
    std::string data(65536, 'x');
    Orv::CMemoryFile file;
    file.Write(data.data(), static_cast<int>(data.size()));
    file.Seek(0, Orv::CBaseFile::begin);
    CMd5HashAlgorithm whole;
    whole.ProcessFile(&file);
    Orv::CArray<unsigned char> wholeResult;
    whole.GetResult(wholeResult);
    CMd5HashAlgorithm direct;
    EXPECT_EQ(hex(wholeResult), digestOf(direct, data));

    // From the position on, accumulating across calls.
    file.Seek(65533, Orv::CBaseFile::begin);
    CSha1HashAlgorithm tail;
    tail.ProcessFile(&file);
    Orv::CMemoryFile empty;
    tail.ProcessFile(&empty);
    Orv::CArray<unsigned char> r;
    tail.GetResult(r);
    CSha1HashAlgorithm expected;
    EXPECT_EQ(hex(r), digestOf(expected, "xxx"));

    CChecksumHashAlgorithm sink;
    CHashingFile out(&sink, nullptr);
    EXPECT_EQ(out.GetFileName(), L"CHashingFile");
    out.Write("abc", 3);
    char buffer[4];
    EXPECT_EQ(out.Read(buffer, 4), 0);
    Orv::CArray<unsigned char> sum;
    sink.GetResult(sum);
    EXPECT_EQ(hex(sum), "23880100");
    ORV_EXPECT_INTERNAL_ERROR(out.GetLength());
    ORV_EXPECT_INTERNAL_ERROR(out.Seek(0, Orv::CBaseFile::begin));
    ORV_EXPECT_INTERNAL_ERROR(out.Write(nullptr, 1));
    ORV_EXPECT_INTERNAL_ERROR(whole.ProcessFile(static_cast<Orv::CBaseFile*>(nullptr)));
}

} // namespace
