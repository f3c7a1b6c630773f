#include "BlockReadFile.h"

#include "Orv/Files.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Pagewright;

namespace
{

constexpr int Block = CBlockReadFile::BlockSize;

// A memory file that counts the reads made of it.
class CCountingFile : public Orv::CMemoryFile
{
public:
    int Read(void* buffer, int count) override
    {
        ++reads;
        return Orv::CMemoryFile::Read(buffer, count);
    }
    int reads = 0;
};

class BlockReadFile : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < Length; ++i)
            bytes.push_back(static_cast<unsigned char>((i * 131 + i / 251) & 0xFF));
        source.Write(bytes.data(), Length);
    }

    static constexpr int Length = 3 * Block + 1234;
    std::vector<unsigned char> bytes;
    CCountingFile source;
};

TEST_F(BlockReadFile, GivesTheFileBytesAndReadsTheFileOnlyWhenAReadLeavesTheBlock)
{
    struct CCase
    {
        long long position;
        int count;
        int delivered;
        int reads; // of the file, so far
    };
    const CCase cases[] = {
        {100, 32, 32, 1},                                 // the first read fills the block at 0
        {99, 512, 512, 1},                                // near it: the block serves it
        {Block - 16, 16, 16, 1},                          // the block's last bytes
        {Block - 16, 17, 17, 2},                          // one byte beyond: a new block from 12288
        {3 * 4096 - 1, 8, 8, 3},                          // before that block: a block from 8192
        {2 * Block + 7, Block / 2 + 1, Block / 2 + 1, 4}, // larger than half a block: the file directly
        {9000, 8, 8, 4},                                  // the block of 8192 stays
        {Length - 10, 64, 10, 5},                         // a read over the end gives what there is
        {Length - 3, 2, 2, 5},                            // the last block ends with the file
        {Length, 16, 0, 5},                               // nothing at the end or beyond it
        {Length + 100, 16, 0, 5},
        {5000, 0, 0, 5}, // an empty read reads nothing
    };
    CBlockReadFile file(source);
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.count);
        std::string got(static_cast<size_t>(c.count), '\0');
        EXPECT_EQ(file.Seek(c.position, Orv::CBaseFile::begin), c.position);
        ASSERT_EQ(file.Read(got.data(), c.count), c.delivered);
        EXPECT_EQ(file.GetPosition(), c.position + c.delivered);
        if (c.delivered > 0)
        {
            EXPECT_EQ(got.substr(0, size_t(c.delivered)),
                      std::string(bytes.begin() + c.position, bytes.begin() + c.position + c.delivered));
        }
        EXPECT_EQ(source.reads, c.reads);
    }
}

TEST_F(BlockReadFile, SeeksAsFilesDoAndIsReadOnly)
{
    CBlockReadFile file(source);
    EXPECT_EQ(file.GetLength(), Length);
    EXPECT_EQ(file.Seek(10, Orv::CBaseFile::end), Length - 10);
    EXPECT_EQ(file.Seek(-5, Orv::CBaseFile::current), Length - 15);
    unsigned char byte = 0;
    ASSERT_EQ(file.Read(&byte, 1), 1);
    EXPECT_EQ(byte, bytes[Length - 15]);
    ORV_EXPECT_FILE_EXCEPTION(file.Seek(-1, Orv::CBaseFile::begin), Orv::CFileException::badSeek);
    ORV_EXPECT_INTERNAL_ERROR(file.Write(&byte, 1));
    ORV_EXPECT_INTERNAL_ERROR(file.SetLength(0));
    // The view's position is its own.
    source.Seek(0, Orv::CBaseFile::begin);
    EXPECT_EQ(file.GetPosition(), Length - 14);
}

} // namespace

TEST_F(BlockReadFile, ViewsGiveTheBytesToTheBlocksEndAndKeepThemThroughLaterFills)
{
    CBlockReadFile file(source);
    file.Seek(7, Orv::CBaseFile::begin);
    int count = -1;
    std::shared_ptr<const unsigned char> first = file.View(100, count);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(count, Block - 100); // the block from 0 to its end
    EXPECT_EQ(std::string(first.get(), first.get() + count),
              std::string(bytes.begin() + 100, bytes.begin() + Block));
    EXPECT_EQ(file.GetPosition(), 7) << "a view leaves the position";
    EXPECT_EQ(source.reads, 1);
    std::shared_ptr<const unsigned char> near = file.View(Block - 1, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(source.reads, 1) << "the block serves views inside it";
    // Reads and views elsewhere fill other blocks; the views held keep their bytes.
    unsigned char byte = 0;
    file.Seek(2 * Block, Orv::CBaseFile::begin);
    ASSERT_EQ(file.Read(&byte, 1), 1);
    std::shared_ptr<const unsigned char> last = file.View(Length - 5, count);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(std::string(last.get(), last.get() + 5), std::string(bytes.end() - 5, bytes.end()));
    EXPECT_EQ(std::string(first.get(), first.get() + Block - 100),
              std::string(bytes.begin() + 100, bytes.begin() + Block));
    EXPECT_EQ(near.get()[0], bytes[Block - 1]);
    // Nothing at or beyond the end, or before the start.
    for (long long position : {static_cast<long long>(Length), Length + 10LL, -1LL})
    {
        EXPECT_EQ(file.View(position, count), nullptr) << position;
        EXPECT_EQ(count, 0);
    }
}
