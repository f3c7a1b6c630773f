#pragma once

// The streams under every filter chain: byte ranges of files and bytes in memory. Used by the objects, the
// reader, the writer and inline images to read stream data.

#include "IPdfObjectStream.h"

#include "Image/ReadImageStream.h"
#include "Orv/Files.h"

#include <memory>

namespace Pagewright
{

// Reads a byte range of a file through a buffer. The caller positions the file at the offset before the
// first Read. Small reads come from the buffer; a read larger than the buffered rest goes to the file
// directly and is followed by a refill. The first refill is as large as the first read, and each next one
// twice the last, up to 128 KB: a short look at a large file (one object of it) reads little, a long
// read soon goes in large blocks.
class CFileReadStream : public Image::CReadImageStream
{
public:
    static constexpr int BufferLimit = 131072;

    CFileReadStream(Orv::CBaseFile& file, long long offset, long long size);

    void Reset() override;
    int Read(void* buffer, int count) override;
    int Skip(int count) override;
    Orv::CUnicodeString GetFileName() const override;

    long long GetOffset() const { return m_offset; }
    long long GetLength() const { return m_length; }

protected:
    // Whether a Read or Skip of count bytes needs no file access.
    bool IsServedFromBuffer(int count) const
    {
        return count <= m_filled - m_readPosition || m_position >= m_length;
    }

    Orv::CBaseFile& m_file;

private:
    void refill();

    long long m_offset;
    long long m_length;
    long long m_position = 0;
    std::unique_ptr<unsigned char[]> m_buffer;
    int m_capacity = 0;   // allocated bytes
    int m_refillSize = 0; // 0 until the first read
    int m_readPosition = 0;
    int m_filled = 0;
};

// A file read stream for a file that other readers move about: the file is positioned before each of
// its reads, so several such streams can share one file and interleave their reads.
class CSafeFileReadStream : public CFileReadStream
{
public:
    CSafeFileReadStream(Orv::CBaseFile& file, long long offset, long long size);

    void Reset() override;
    int Read(void* buffer, int count) override;
    int Skip(int count) override;

private:
    long long m_filePosition;
};

// Reads the current data of a stream object, which outlives the read stream.
class CPdfStreamReadStream : public Image::CReadImageStream
{
public:
    explicit CPdfStreamReadStream(const IPdfObjectStream& stream) : m_stream(stream) {}

    void Reset() override { m_position = 0; }
    int Read(void* buffer, int count) override;
    int Skip(int count) override;
    Orv::CUnicodeString GetFileName() const override { return L"IPdfObjectStream"; }

private:
    const IPdfObjectStream& m_stream;
    long long m_position = 0;
};

} // namespace Pagewright
