#include "DeflateBlock.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <thread>

namespace Image
{

unsigned DeflateThreads()
{
    // Asking for the number of processors reads a file of the system: once per process.
    static const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    return threads;
}

bool StartBlockStream(z_stream& zlib)
{
    const int rc = deflateInit2(&zlib, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK && rc != Z_MEM_ERROR)
        ORV_INTERNAL_ERROR();
    return rc == Z_OK;
}

size_t BlockOutputSize(z_stream& zlib)
{
    return deflateBound(&zlib, uLong(DeflateBlockSize)) + 16;
}

bool CompressBlock(z_stream& zlib, const unsigned char* dictionary, size_t dictionarySize,
                   const unsigned char* data, size_t size, bool last, std::vector<unsigned char>& out)
{
    if (deflateReset(&zlib) != Z_OK)
        return false;
    if (dictionarySize > 0 && deflateSetDictionary(&zlib, dictionary, uInt(dictionarySize)) != Z_OK)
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
        out.resize(out.size() * 2);
    }
    out.resize(written);
    return true;
}

} // namespace Image
