#include "CommonStreams.h"
#include "ObjectOffsetCheck.h"
#include "SparseFile.h"

#include "Orv/Files.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Pagewright;
using SyntaxTesting::CSparseFile;

namespace
{

// A memory file holding bytes i % 251 at position i.
struct CPatternFile
{
    explicit CPatternFile(int size)
    {
        std::vector<unsigned char> bytes(size);
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(i % 251);
        File.Write(bytes.data(), size);
        File.Seek(0, Orv::CBaseFile::begin);
    }
    Orv::CMemoryFile File;
};

// Reads count bytes and checks that they are the pattern from position from.
void expectPattern(Image::CReadImageStream& stream, int count, long long from, int expectedCount)
{
    std::vector<unsigned char> buffer(count > 0 ? count : 1);
    ASSERT_EQ(stream.Read(buffer.data(), count), expectedCount);
    for (int i = 0; i < expectedCount; ++i)
        ASSERT_EQ(buffer[i], static_cast<unsigned char>((from + i) % 251)) << "byte " << from + i;
}

TEST(FileReadStream, SmallLargeSmallReadsDeliverTheRangeInOrder)
{
    CPatternFile pattern(300000);
    CFileReadStream stream(pattern.File, 0, 300000);
    expectPattern(stream, 10, 0, 10);
    expectPattern(stream, 200000, 10, 200000);
    expectPattern(stream, 10, 200010, 10);
    expectPattern(stream, 100000, 200020, 99980);
    expectPattern(stream, 10, 300000, 0);
}

TEST(FileReadStream, RangeIsCutAtTheEndOfTheFile)
{
    CPatternFile pattern(1000);
    pattern.File.Seek(900, Orv::CBaseFile::begin);
    CFileReadStream stream(pattern.File, 900, 5000);
    EXPECT_EQ(stream.GetLength(), 100);
    expectPattern(stream, 60, 900, 60);
    expectPattern(stream, 60, 960, 40);
    expectPattern(stream, 60, 1000, 0);
}

TEST(FileReadStream, SkipKeepsReadsInStep)
{
    CPatternFile pattern(400000);
    CFileReadStream stream(pattern.File, 0, 400000);
    expectPattern(stream, 5, 0, 5);
    EXPECT_EQ(stream.Skip(3), 3); // inside the buffer
    expectPattern(stream, 5, 8, 5);
    EXPECT_EQ(stream.Skip(250000), 250000); // beyond the buffered rest
    expectPattern(stream, 7, 250013, 7);
    EXPECT_EQ(stream.Skip(1 << 30), 400000 - 250020);
    expectPattern(stream, 7, 400000, 0);
    stream.Reset();
    pattern.File.Seek(0, Orv::CBaseFile::begin);
    expectPattern(stream, 7, 0, 7);
}

TEST(FileReadStream, MisuseIsAnInternalError)
{
    CPatternFile pattern(100);
    ORV_EXPECT_INTERNAL_ERROR(CFileReadStream(pattern.File, -1, 10));
    ORV_EXPECT_INTERNAL_ERROR(CFileReadStream(pattern.File, 101, 10));
    CFileReadStream stream(pattern.File, 0, 10);
    unsigned char byte;
    ORV_EXPECT_INTERNAL_ERROR(stream.Read(&byte, -1));
    ORV_EXPECT_INTERNAL_ERROR(stream.Skip(-1));
    CSafeFileReadStream safe(pattern.File, 0, 10);
    ORV_EXPECT_INTERNAL_ERROR(safe.Read(&byte, -1));
}

TEST(SafeFileReadStream, StreamsSharingAFileInterleave)
{
    CPatternFile pattern(600000);
    CSafeFileReadStream first(pattern.File, 1000, 300000);
    CSafeFileReadStream second(pattern.File, 450000, 150000);
    long long a = 1000, b = 450000;
    for (int round = 0; round < 40; ++round)
    {
        const int n = 1 + round * 197;
        expectPattern(first, n, a, n);
        a += n;
        pattern.File.Seek(7, Orv::CBaseFile::begin); // others move the file about
        expectPattern(second, n / 3, b, n / 3);
        b += n / 3;
        ASSERT_EQ(second.Skip(11), 11);
        b += 11;
    }
}

TEST(SafeFileReadStream, ReadsBeyondFourGibibytes)
{
    const long long at = (5LL << 30) + 17;
    CSparseFile file(6LL << 30, at, "PDF");
    CSafeFileReadStream stream(file, at - 1, 100);
    unsigned char bytes[5] = {};
    ASSERT_EQ(stream.Read(bytes, 5), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 5), " PDF ");
}

TEST(SafeFileReadStream, SmallReadsAreServedFromTheBuffer)
{
    CSparseFile file(8 << 20, 0, "");
    CSafeFileReadStream stream(file, 0, 8 << 20);
    unsigned char bytes[512];
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(stream.Read(bytes, sizeof bytes), 512);
    // 100 KB read 512 bytes at a time: the buffer grows, so the file sees few reads.
    EXPECT_LE(file.ReadCalls, 16);
    // Once the buffer is at its limit, the file sees two reads per 128 KB, one in a hundred.
    for (int i = 200; i < 16384; ++i)
        ASSERT_EQ(stream.Read(bytes, sizeof bytes), 512);
    EXPECT_LT(file.ReadCalls, 16384 / 100);
    EXPECT_EQ(stream.Read(bytes, sizeof bytes), 0);
}

TEST(SafeFileReadStream, OneBlockReadsTheFileOnce)
{
    // The lexer of one object reads one block: it goes to the file once, with no read ahead.
    CSparseFile file(1 << 20, 0, "");
    CSafeFileReadStream stream(file, 100, (1 << 20) - 100);
    unsigned char bytes[512];
    ASSERT_EQ(stream.Read(bytes, sizeof bytes), 512);
    EXPECT_EQ(file.ReadCalls, 1);
    // A smaller read after it fills the buffer with one read and is served from it, as are the next.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(stream.Read(bytes, 100), 100);
    EXPECT_EQ(file.ReadCalls, 2);
}

TEST(FileReadStream, ReadsServedByARefillStopAtTheEndOfTheRange)
{
    CPatternFile pattern(4000);
    pattern.File.Seek(1000, Orv::CBaseFile::begin);
    CFileReadStream stream(pattern.File, 1000, 700);
    expectPattern(stream, 512, 1000, 512);
    expectPattern(stream, 100, 1512, 100);
    expectPattern(stream, 100, 1612, 88);
    expectPattern(stream, 100, 1700, 0);
}

struct HeaderCase
{
    const char* text;
    long long offset;
    bool expected;
    int number;
    int generation;
    int headerSize; // 0: the header must be lexed again
};

TEST(IsCorrectObjectOffset, RecognisesObjectHeaders)
{
    const HeaderCase cases[] = {
        {"%%\n12 0 obj\n", 3, true, 12, 0, 8},
        {"%%\n12 3 obj<<", 3, true, 12, 3, 8},
        {"%%\r7\t\t0\r\nobj%", 3, true, 7, 0, 9},
        {"%%\n12 0 obj", 3, true, 12, 0, 0}, // the byte after "obj" is not known
        {"%%\n12 0obj ", 3, true, 12, 0, 0}, // "0obj" is one lexeme
        {"%%\n12 0 objx", 3, true, 12, 0, 0},
        {"%%\n12 0 obj", 4, false, 0, 0, 0},  // the byte before is a digit: not a header start
        {"12 0 obj", 0, false, 0, 0, 0},      // nothing before the first byte
        {"\n12 0 obj", 1, false, 0, 0, 0},    // nor right after it
        {"%%\n12\f0 obj ", 3, true, 12, 0, 8}, // form feed is white space, as to the lexer
        {"%%\f12 0\fobj\f", 3, true, 12, 0, 8},
        {"%%\n12 0 ob", 3, false, 0, 0, 0},
        {"%%\n12 0 OBJ", 3, false, 0, 0, 0},
        {"%%\n12 x obj", 3, false, 0, 0, 0},
        {"%%\n99999999999 0 obj", 3, false, 0, 0, 0},
        {"%%\n12 0 obj", 50, false, 0, 0, 0},
        // "obj" ends at the last byte looked at (31 after the byte before the offset), then one before.
        {"%%\n1 0                         obj 5 endobj", 3, true, 1, 0, 0},
        {"%%\n1 0                        obj 5 endobj", 3, true, 1, 0, 30},
    };
    for (const HeaderCase& c : cases)
    {
        Orv::CMemoryFile file;
        file.Write(c.text, static_cast<int>(strlen(c.text)));
        int number = 0, generation = 0;
        EXPECT_EQ(IsCorrectObjectOffset(file, c.offset, number, generation), c.expected) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(generation, c.generation) << c.text;
        number = generation = 0;
        int headerSize = -1;
        EXPECT_EQ(IsCorrectObjectOffset(file, c.offset, number, generation, &headerSize), c.expected)
            << c.text;
        if (c.expected)
        {
            EXPECT_EQ(headerSize, c.headerSize) << c.text;
        }
    }
}

TEST(IsCorrectObjectOffset, OffsetsBeyondTwoGibibytes)
{
    const long long at = (3LL << 30) + 5;
    CSparseFile file(4LL << 30, at, "8 0 obj");
    int number = 0, generation = -1;
    EXPECT_TRUE(IsCorrectObjectOffset(file, at, number, generation));
    EXPECT_EQ(number, 8);
    EXPECT_EQ(generation, 0);
}

} // namespace
