#pragma once

// A read view of a file that serves nearby reads from one block. Used by the objects that load from the input
// file.

#include "Orv/Files.h"

#include <memory>

namespace Pagewright
{

// A read-only view of a file that keeps one block of it in memory. Loading an object reads a few small
// pieces close to each other (its header, its first bytes, the bytes after its body, the end of its
// stream), and objects read one after another mostly lie close together: one system read of the block
// serves them all. A read larger than half the block goes to the file. The view has its own position;
// the file's bytes must not change while it is used (an input file is only read).
class CBlockReadFile : public Orv::CBaseFile
{
public:
    static constexpr int BlockSize = 16384;

    // The file must outlive the view.
    explicit CBlockReadFile(Orv::CBaseFile& file);

    Orv::CUnicodeString GetFileName() const override;
    int Read(void* buffer, int count) override;
    // Writing and changing the length are internal errors: the view is for reading.
    void Write(const void* data, int count) override;
    long long GetPosition() const override { return m_position; }
    long long Seek(long long offset, int origin) override;
    void SetLength(long long length) override;
    long long GetLength() const override { return m_file.GetLength(); }
    // The file stays open: it is its owner's.
    void Abort() override {}
    void Flush() override {}
    void Close() override {}

    // The file's bytes from position to the end of the block that holds it, where they lie (filling
    // the block when it does not hold them), and their count; null and 0 at or beyond the end of the file.
    // The view keeps its bytes: a later fill while it is held takes a new block. Leaves the position.
    std::shared_ptr<const unsigned char> View(long long position, int& count);

private:
    void fill(long long position);

    Orv::CBaseFile& m_file;
    std::shared_ptr<unsigned char[]> m_block; // made at the first small read
    long long m_blockStart = 0;
    int m_blockSize = 0; // valid bytes; fewer than BlockSize only where the file ends
    long long m_position = 0;
};

} // namespace Pagewright
