/*
 * Compresses blocks on a raw deflate stream that is set up once and then reset for each block.
 * CompressBlock primes the stream itself and fills one buffer, while DeflatePieces expects a
 * stream already reset and appends to a list of pieces. All state between calls sits in the
 * caller's z_stream, so two threads must not share one.
 */
#include "DeflateBlock.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <thread>

namespace Image
{

unsigned DeflateThreads()
{
    // Asking for the number of processors reads a file of the system: once per process.
    static const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    return threads;
}

bool StartBlockStream(z_stream& zlib)
{
    // Negative window bits make zlib write no header or checksum of its own, so the outputs of
    // several blocks can be joined.
    const int rc = deflateInit2(&zlib, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK && rc != Z_MEM_ERROR)
        ORV_INTERNAL_ERROR();
    return rc == Z_OK;
}

size_t BlockOutputSize(z_stream& zlib)
{
    return deflateBound(&zlib, uLong(DeflateBlockSize)) + 16;
}

bool PrimeBlock(z_stream& zlib, const unsigned char* dictionary, size_t dictionarySize)
{
    // The reset keeps the stream's memory and settings but forgets the previous block, so the
    // dictionary has to be set after it.
    return deflateReset(&zlib) == Z_OK &&
           (dictionarySize == 0 || deflateSetDictionary(&zlib, dictionary, uInt(dictionarySize)) == Z_OK);
}

bool DeflatePieces(z_stream& zlib, const unsigned char* data, size_t size, int flush,
                   std::vector<std::vector<unsigned char>>& pieces)
{
    zlib.next_in = const_cast<unsigned char*>(data);
    zlib.avail_in = uInt(size);
    for (;;)
    {
        if (pieces.empty() || pieces.back().size() == DeflateOutputPiece)
            pieces.emplace_back().reserve(DeflateOutputPiece);
        std::vector<unsigned char>& piece = pieces.back();
        // A piece that holds 100 bytes offers 32668 more; the resize after deflate cuts it back to
        // what was written.
        const size_t had = piece.size();
        piece.resize(DeflateOutputPiece);
        zlib.next_out = piece.data() + had;
        zlib.avail_out = uInt(DeflateOutputPiece - had);
        const int rc = deflate(&zlib, flush);
        piece.resize(DeflateOutputPiece - zlib.avail_out);
        // The output is independent of the room given each call; a flush is complete once room is left.
        if (rc == Z_STREAM_END || (rc == Z_OK && flush != Z_FINISH && zlib.avail_out > 0))
            return true;
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            return false;
    }
}

bool CompressBlock(z_stream& zlib, const unsigned char* dictionary, size_t dictionarySize,
                   const unsigned char* data, size_t size, bool last, std::vector<unsigned char>& out)
{
    if (!PrimeBlock(zlib, dictionary, dictionarySize))
        return false;
    zlib.next_in = const_cast<unsigned char*>(data);
    zlib.avail_in = uInt(size);
    size_t written = 0;
    for (;;)
    {
        zlib.next_out = out.data() + written;
        zlib.avail_out = uInt(out.size() - written);
        const int rc = deflate(&zlib, last ? Z_FINISH : Z_SYNC_FLUSH);
        written = out.size() - zlib.avail_out;
        if (rc == Z_STREAM_END || (rc == Z_OK && !last && zlib.avail_out > 0))
            break;
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            return false;
        // Doubling keeps the bytes written, and deflate resumes behind them; out must not come in
        // empty, as twice zero gives no room.
        out.resize(out.size() * 2);
    }
    out.resize(written);
    return true;
}

} // namespace Image
