#pragma once

// Deflating a save's streams ahead of the writer on worker threads. Used by the file writer.

#include "Image/StreamsToolkit.h"
#include "Orv/Object.h"

#include <deque>
#include <functional>
#include <vector>

namespace Pagewright
{

class CPdfStoredDocument;
class CPdfStoredObject;
class IPdfObjectStream;

// Deflates the streams that a save compresses ahead of the write, on worker threads, in write order:
// from the first such stream of a run of objects on, the stored bytes of the ones that follow are read and
// queued, a bounded amount ahead, and the writer takes each one's compressed bytes when it comes to it,
// while the threads compress the next. The bytes are those the writer's own encoder gives (one zlib call
// below Image::FlateBlocksFrom, blocks above); a stream above the bound is left to the encoder.
class CPdfCompressionAhead
{
public:
    // The stream whose stored bytes the write compresses for the object, or null; called for the
    // objects of runs in write order, each as the writer will see it.
    using CCompressedStream = std::function<IPdfObjectStream*(CPdfStoredObject& object)>;

    CPdfCompressionAhead(const CPdfStoredDocument& stored, CCompressedStream compressedStream);
    CPdfCompressionAhead(const CPdfCompressionAhead&) = delete;
    CPdfCompressionAhead& operator=(const CPdfCompressionAhead&) = delete;

    // The compressed bytes of the object at index of the run that is the entity at position entity of
    // the write order, as a stream of size bytes, when it was queued; null when it was not, or was found
    // longer than the queue takes (the writer then compresses it itself). The objects must be asked for in
    // write order: what was queued before the one asked for is dropped.
    Orv::CPtr<Image::CReadImageStream> Take(int entity, int index, long long& size);

private:
    struct CQueued
    {
        int Entity;
        int Index;
        size_t Size;
    };

    // Queues the next streams to compress from the cursor on, while the bounds allow.
    void readAhead();
    void queue(int entity, int index, const IPdfObjectStream& stream);
    void dropFirst();

    const CPdfStoredDocument& m_stored;
    CCompressedStream m_compressedStream;
    Orv::CPtr<Image::IDeflateQueue> m_queue;
    std::deque<CQueued> m_queued;
    size_t m_queuedBytes = 0;
    // The next object to look at: entity and index in its run; entity -1 before the first Take.
    int m_entity = -1;
    int m_index = 0;
};

} // namespace Pagewright
