#pragma once

// The engine's Flate and LZW streams and the deflate queue. Used by the filters, the objects and the writer.

#include "Image/LzwParams.h"
#include "Image/ReadImageStream.h"
#include "Orv/Api.h"
#include "Orv/Object.h"

#include <cstddef>

namespace Image
{

// The Flate encode stream compresses sources of this many bytes or more in blocks on several threads
// (bytes that differ from one zlib call's); smaller sources give zlib's own bytes.
constexpr size_t FlateBlocksFrom = 4 * 131072;

// Compresses whole sources as /FlateDecode data (zlib format, zlib's default level: the bytes of one
// zlib call) on worker threads, while the caller goes on; the results come back in the order the
// sources were added. Made by the streams toolkit; threads start with the first source. The sources are
// read in the order added, on the calling thread, in Add and in Take, a bounded amount ahead of the
// compression (a few blocks a thread): a large source is never held whole. The queue keeps its own
// copies of the bytes; a source it keeps must stay readable until its bytes are taken. Compressed bytes
// beyond a few blocks wait in a temporary file without a name (in memory when none can be made), which
// the streams taken read from: they are read on the thread that calls the queue.
class ORV_INTERFACE IDeflateQueue : public virtual Orv::IObject
{
public:
    // Queues the source; a source found longer than limit bytes is dropped: while Add reads it, Add gives
    // false and the queue is as before, later Take gives null for it. A limit above MaxSource is an
    // internal error. The expected size, at most limit, is room taken before the first read.
    static constexpr size_t MaxSource = size_t(1) << 30;
    virtual bool Add(const Orv::CPtr<CReadImageStream>& source, size_t expected, size_t limit) = 0;
    // The compressed bytes of the first source added and not yet taken, waiting for them: a stream of
    // size bytes that holds them, or null when the source was longer than its limit (the caller then
    // compresses it itself). An internal error when none is left; out of memory is thrown as such.
    virtual Orv::CPtr<CReadImageStream> Take(long long& size) = 0;
    // How many sources were added and not yet taken.
    virtual size_t GetPendingCount() const = 0;
    ~IDeflateQueue() override = default;
};

// Flate and LZW coding as pull streams over a source stream. Damaged data is decoded as far as it goes,
// then the stream ends, with a warning (Orv::Warning of a check failure of "ERR_IMAGE_DAMAGED_DATA"); a
// receiver that answers stop has that check failure raised by the read instead.
class ORV_INTERFACE IStreamsToolkit : public virtual Orv::IObject
{
public:
    // Delivers the inflated bytes of source (zlib format, or raw deflate data).
    virtual Orv::CPtr<CReadImageStream>
    CreateFlateDecodeStream(const Orv::CPtr<CReadImageStream>& source) = 0;
    // Delivers source compressed as /FlateDecode data (zlib format).
    virtual Orv::CPtr<CReadImageStream>
    CreateFlateEncodeStream(const Orv::CPtr<CReadImageStream>& source) = 0;
    // Delivers the LZW-decoded bytes of source, decoded as params say (null: early change 1).
    virtual Orv::CPtr<CReadImageStream> CreateLzwDecodeStream(const Orv::CPtr<CReadImageStream>& source,
                                                              ILzwParams* params) = 0;
    // A queue that compresses whole sources on worker threads (see IDeflateQueue).
    virtual Orv::CPtr<IDeflateQueue> CreateDeflateQueue() = 0;
    ~IStreamsToolkit() override = default;
};

} // namespace Image
