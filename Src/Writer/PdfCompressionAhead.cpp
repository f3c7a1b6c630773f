#include "PdfCompressionAhead.h"

#include "CommonStreams.h"
#include "IPdfObjectStream.h"
#include "PdfStoredDocument.h"
#include "PdfStoredObjects.h"

#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

#include <algorithm>
#include <utility>

namespace Pagewright
{

namespace
{

// Bounds of what waits in the queue: enough to keep the threads busy while the writer writes.
constexpr size_t MaxQueuedBytes = 8u << 20;
constexpr size_t MaxQueued = 32;

std::pair<int, int> position(int entity, int index)
{
    return {entity, index};
}

} // namespace

CPdfCompressionAhead::CPdfCompressionAhead(const CPdfStoredDocument& stored,
                                           CCompressedStream compressedStream)
    : m_stored(stored), m_compressedStream(std::move(compressedStream))
{
    Orv::CPtr<Image::IStreamsToolkit> toolkit =
        Orv::DynamicPtrCast<Image::IStreamsToolkit>(Orv::DoCreateObject(L"Image.StreamsToolkit"));
    if (toolkit == nullptr)
        ORV_INTERNAL_ERROR();
    m_queue = toolkit->CreateDeflateQueue();
}

Orv::CPtr<Image::CReadImageStream> CPdfCompressionAhead::Take(int entity, int index, long long& size)
{
    if (m_entity == -1 || position(m_entity, m_index) < position(entity, index))
    {
        // Nothing queued reaches this far: the look starts here.
        while (!m_queued.empty())
            dropFirst();
        m_entity = entity;
        m_index = index;
    }
    while (!m_queued.empty() &&
           position(m_queued.front().Entity, m_queued.front().Index) < position(entity, index))
        dropFirst();
    readAhead();
    if (m_queued.empty() || m_queued.front().Entity != entity || m_queued.front().Index != index)
        return nullptr;
    Orv::CPtr<Image::CReadImageStream> compressed = m_queue->Take(size);
    m_queuedBytes -= m_queued.front().Size;
    m_queued.pop_front();
    readAhead();
    return compressed;
}

void CPdfCompressionAhead::dropFirst()
{
    long long size = 0;
    m_queue->Take(size);
    m_queuedBytes -= m_queued.front().Size;
    m_queued.pop_front();
}

void CPdfCompressionAhead::readAhead()
{
    while (m_entity < m_stored.GetEntitiesCount() && m_queued.size() < MaxQueued &&
           m_queuedBytes < MaxQueuedBytes)
    {
        const auto* run = dynamic_cast<const CPdfStoredObjectsRun*>(&m_stored.GetEntity(m_entity));
        if (run == nullptr || m_index >= run->GetCount())
        {
            ++m_entity;
            m_index = 0;
            continue;
        }
        Orv::CStackObject<CPdfStoredObject> object(*run, m_index);
        if (const IPdfObjectStream* stream = m_compressedStream(object))
            queue(m_entity, m_index, *stream);
        ++m_index;
    }
}

void CPdfCompressionAhead::queue(int entity, int index, const IPdfObjectStream& stream)
{
    // A stream larger than the queue's bound is left to the writer's encoder.
    if (stream.GetSize() > static_cast<long long>(MaxQueuedBytes))
        return;
    // The queue reads the stream later, as its threads come to it; the stream lives as long as the save.
    const Orv::CPtr<Image::CReadImageStream> reader(new CPdfStreamReadStream(stream));
    if (!m_queue->Add(reader, static_cast<size_t>(stream.GetSize()), MaxQueuedBytes))
        return;
    const auto size = static_cast<size_t>(stream.GetSize());
    m_queued.push_back({entity, index, size});
    m_queuedBytes += size;
}

} // namespace Pagewright
