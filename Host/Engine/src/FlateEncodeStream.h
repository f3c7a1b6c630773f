#pragma once

// The engine's Flate encoder. Made by the streams toolkit.

#include "DeflateBlock.h"
#include "ZlibStream.h"

#include "Image/StreamsToolkit.h"

#include <vector>

namespace Image
{

// Compresses its source into zlib-format data (/FlateDecode), at zlib's default level. A source of
// BlocksFrom bytes or more is compressed in blocks of Block bytes on several threads, each block
// primed with the 32 KiB of the source before it, as pigz does: the bytes depend on the block size only,
// never on the number of threads. Smaller sources go through one zlib stream.
class CFlateEncodeStream final : public CZlibStream
{
public:
    static constexpr size_t Block = DeflateBlockSize;
    static constexpr size_t BlocksFrom = FlateBlocksFrom;
    static_assert(BlocksFrom % Block == 0);

    explicit CFlateEncodeStream(Orv::CPtr<CReadImageStream> source);
    ~CFlateEncodeStream() override;

    int Read(void* buffer, int count) override;
    void Reset() override;

private:
    // Reads the source ahead until it ends or reaches BlocksFrom bytes, which decides the form.
    void start();
    int readWhole(unsigned char* buffer, int count);
    // Compresses the next blocks of the source, as many as there are threads, into m_outputs.
    void compressBlocks();
    // Appends source bytes to m_ahead until it holds size bytes or the source ends.
    void readAhead(size_t size);
    void endBlockStreams();

    bool m_inBlocks = false;
    bool m_allCompressed = false;
    std::vector<unsigned char> m_ahead;      // source bytes read and not yet compressed
    std::vector<unsigned char> m_dictionary; // the last 32 KiB compressed
    std::vector<z_stream> m_blockStreams;    // one per thread
    // The compressed blocks of the last batch, kept (with their room) for the next.
    std::vector<std::vector<unsigned char>> m_outputs;
    size_t m_outputCount = 0;
    size_t m_outputIndex = 0;  // the block being handed out
    size_t m_outputRead = 0;   // and how much of it
    unsigned long m_check = 0; // the Adler-32 of the source bytes compressed so far
};

} // namespace Image
