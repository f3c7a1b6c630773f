#pragma once

// The form of Flate data in blocks, shared by the encode stream and the deflate queue.

#include <zlib.h>

#include <cstddef>
#include <vector>

namespace Image
{

// The form of Flate data in blocks that the encode stream and the deflate queue share: blocks of
// DeflateBlockSize source bytes, each raw deflate data primed with the 32 KiB of the source before it and
// ended on a byte boundary (the last ends the data), between the zlib header and the Adler-32 of the
// whole source, as pigz writes. The bytes depend on the block size only, never on which thread
// compresses which block.
constexpr size_t DeflateBlockSize = 131072;
constexpr size_t DeflateWindow = 32768;
// What deflateInit writes first for a 32 KiB window at the default level.
constexpr unsigned char ZlibHeader[] = {0x78, 0x9C};

// Source bytes read at a time.
constexpr size_t DeflateReadPiece = 65536;

// The threads that compress blocks: the processors, at most eight.
unsigned DeflateThreads();

// A raw deflate stream for blocks; false when zlib has no memory for it.
bool StartBlockStream(z_stream& zlib);
// The raw deflate data of one block, primed with the dictionary, into out (sized by the caller to
// BlockOutputSize, so that threads allocate nothing; grown when that is not enough).
bool CompressBlock(z_stream& zlib, const unsigned char* dictionary, size_t dictionarySize,
                   const unsigned char* data, size_t size, bool last, std::vector<unsigned char>& out);
size_t BlockOutputSize(z_stream& zlib);
// Resets the stream for a block and primes it with the dictionary; false when zlib refuses.
bool PrimeBlock(z_stream& zlib, const unsigned char* dictionary, size_t dictionarySize);
// Deflates the data with the flush given (Z_SYNC_FLUSH or Z_FINISH) onto the end of pieces of at most
// DeflateOutputPiece bytes, a new one when the last is full: the output takes about its own size, never
// the bound's. False when zlib fails.
constexpr size_t DeflateOutputPiece = 32768;
bool DeflatePieces(z_stream& zlib, const unsigned char* data, size_t size, int flush,
                   std::vector<std::vector<unsigned char>>& pieces);

} // namespace Image
