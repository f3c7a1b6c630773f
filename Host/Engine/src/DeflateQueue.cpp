#include "DeflateQueue.h"

#include "DeflateBlock.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <new>
#include <system_error>

namespace Image
{

namespace
{

// The raw deflate stream a worker keeps for every job it compresses.
struct CBlockStream
{
    z_stream Zlib{};
    bool Started = false;
    ~CBlockStream()
    {
        if (Started)
            deflateEnd(&Zlib);
    }
};

} // namespace

// The compressed bytes of one source, read in order from the pieces that hold them.
class CDeflateQueue::CPiecesReadStream final : public CReadImageStream
{
public:
    explicit CPiecesReadStream(std::vector<std::vector<unsigned char>> pieces) : m_pieces(std::move(pieces))
    {
        for (const std::vector<unsigned char>& piece : m_pieces)
            m_size += static_cast<long long>(piece.size());
    }

    long long GetSize() const { return m_size; }
    void Reset() override
    {
        m_piece = 0;
        m_offset = 0;
    }
    int Read(void* buffer, int count) override
    {
        auto* out = static_cast<unsigned char*>(buffer);
        int given = 0;
        while (given < count && m_piece < m_pieces.size())
        {
            const std::vector<unsigned char>& piece = m_pieces[m_piece];
            const size_t n = std::min(size_t(count - given), piece.size() - m_offset);
            if (out != nullptr)
                std::memcpy(out + given, piece.data() + m_offset, n);
            given += int(n);
            m_offset += n;
            if (m_offset == piece.size())
            {
                ++m_piece;
                m_offset = 0;
            }
        }
        return given;
    }
    int Skip(int count) override { return Read(nullptr, count); }
    Orv::CUnicodeString GetFileName() const override { return L"deflated data"; }

private:
    std::vector<std::vector<unsigned char>> m_pieces;
    long long m_size = 0;
    size_t m_piece = 0;
    size_t m_offset = 0;
};

CDeflateQueue::~CDeflateQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_added.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void CDeflateQueue::startThreads()
{
    m_started = true;
    const unsigned count = DeflateThreads();
    m_threads.reserve(count);
    for (unsigned i = 0; i < count; ++i)
    {
        try
        {
            m_threads.emplace_back(&CDeflateQueue::work, this);
        }
        catch (const std::system_error&)
        {
            break; // with fewer threads, or none, Take compresses what is left itself
        }
    }
}

bool CDeflateQueue::Add(CReadImageStream& source, size_t expected, size_t limit)
{
    if (limit > MaxSource)
        ORV_INTERNAL_ERROR();
    auto read = std::make_shared<std::vector<unsigned char>>();
    std::vector<unsigned char>& bytes = *read;
    // The byte past the expected end shows the end without a second block of room.
    bytes.reserve(std::min(expected, limit) + 1);
    for (;;)
    {
        const size_t had = bytes.size();
        if (had > limit)
            return false;
        const size_t room = bytes.capacity() > had ? bytes.capacity() - had : DeflateReadPiece;
        const size_t want = std::min<size_t>({limit + 1 - had, DeflateReadPiece, room});
        bytes.resize(had + want);
        const int got = source.Read(bytes.data() + had, int(want));
        bytes.resize(had + size_t(std::max(got, 0)));
        if (got < int(want))
            break; // a short read ends the source, as for the encode stream
    }
    const size_t size = bytes.size();
    const bool inBlocks = size >= FlateBlocksFrom;
    const size_t count = inBlocks ? (size + DeflateBlockSize - 1) / DeflateBlockSize : 1;
    const unsigned long check = inBlocks ? adler32_z(adler32(0, nullptr, 0), bytes.data(), size) : 0;
    std::shared_ptr<const std::vector<unsigned char>> shared = std::move(read);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t i = 0; i < count; ++i)
        {
            CJob& job = m_jobs.emplace_back();
            job.Source = shared;
            job.InBlocks = inBlocks;
            job.Begin = inBlocks ? i * DeflateBlockSize : 0;
            job.End = inBlocks ? std::min(size, job.Begin + DeflateBlockSize) : size;
        }
        m_sources.push_back({count, check});
        m_waiting += count;
        if (!m_started)
            startThreads();
    }
    m_added.notify_all();
    return true;
}

void CDeflateQueue::work()
{
    CBlockStream block;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_added.wait(lock, [this] { return m_stopping || m_waiting > 0; });
        if (m_stopping)
            return;
        CJob& job = m_jobs[m_jobs.size() - m_waiting--];
        job.State = Running;
        lock.unlock();
        if (!block.Started)
            block.Started = StartBlockStream(block.Zlib);
        const TState state = compress(job, block.Started ? &block.Zlib : nullptr);
        // The state changes under the lock only: once it leaves Running the job is the taker's.
        lock.lock();
        job.State = state;
        m_finished.notify_all();
    }
}

CDeflateQueue::TState CDeflateQueue::compress(CJob& job, z_stream* blockStream) noexcept
{
    const std::vector<unsigned char>& source = *job.Source;
    try
    {
        if (job.InBlocks)
        {
            if (blockStream == nullptr)
                return NoMemory;
            const size_t primed = std::min(DeflateWindow, job.Begin);
            job.Compressed.resize(BlockOutputSize(*blockStream));
            const bool done = CompressBlock(*blockStream, source.data() + job.Begin - primed, primed,
                                            source.data() + job.Begin, job.End - job.Begin,
                                            job.End == source.size(), job.Compressed);
            job.Compressed.shrink_to_fit(); // the room of the bound is the source's size again
            return done ? Done : Failed;
        }
        // The worker's raw stream between the zlib header and the Adler-32 gives the bytes of one zlib
        // call without a state of its own for each source.
        if (blockStream == nullptr)
            return NoMemory;
        if (deflateReset(blockStream) != Z_OK)
            return Failed;
        const size_t header = std::size(ZlibHeader);
        job.Compressed.resize(header + deflateBound(blockStream, uLong(source.size())) + 4);
        std::copy(std::begin(ZlibHeader), std::end(ZlibHeader), job.Compressed.begin());
        blockStream->next_in = const_cast<unsigned char*>(source.data());
        blockStream->avail_in = uInt(source.size());
        blockStream->next_out = job.Compressed.data() + header;
        blockStream->avail_out = uInt(job.Compressed.size() - header - 4);
        // With room for the bound, one call with Z_FINISH ends the stream.
        if (deflate(blockStream, Z_FINISH) != Z_STREAM_END)
            return Failed;
        const unsigned long check = adler32_z(adler32(0, nullptr, 0), source.data(), source.size());
        unsigned char* end = blockStream->next_out;
        for (int shift = 24; shift >= 0; shift -= 8)
            *end++ = static_cast<unsigned char>(check >> shift);
        job.Compressed.resize(size_t(end - job.Compressed.data()));
        job.Compressed.shrink_to_fit(); // held until taken: the room of the bound goes back
        return Done;
    }
    catch (const std::bad_alloc&)
    {
        return NoMemory;
    }
}

CDeflateQueue::CJob CDeflateQueue::takeJob(std::unique_lock<std::mutex>& lock)
{
    CJob& job = m_jobs.front();
    if (job.State == Waiting)
    {
        // No thread has come to it (none could be started): it is compressed here.
        --m_waiting;
        job.State = Running;
        lock.unlock();
        CBlockStream block;
        block.Started = StartBlockStream(block.Zlib);
        const TState state = compress(job, block.Started ? &block.Zlib : nullptr);
        lock.lock();
        job.State = state;
    }
    m_finished.wait(lock, [&job] { return job.State != Running; });
    CJob taken = std::move(job);
    m_jobs.pop_front();
    return taken;
}

Orv::CPtr<CReadImageStream> CDeflateQueue::Take(long long& size)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_sources.empty())
        ORV_INTERNAL_ERROR();
    const CSource source = m_sources.front();
    m_sources.pop_front();
    // Every job of the source leaves the queue before anything else can fail, so that the queue stays in
    // step.
    std::vector<CJob> jobs;
    jobs.reserve(source.Jobs);
    for (size_t i = 0; i < source.Jobs; ++i)
        jobs.push_back(takeJob(lock));
    lock.unlock();
    for (const CJob& job : jobs)
        if (job.State == NoMemory)
            Orv::ThrowMemoryException();
    for (const CJob& job : jobs)
        if (job.State != Done)
            ORV_INTERNAL_ERROR();
    std::vector<std::vector<unsigned char>> pieces;
    pieces.reserve(jobs.size() + 2);
    const bool inBlocks = jobs.front().InBlocks;
    if (inBlocks)
        pieces.emplace_back(std::begin(ZlibHeader), std::end(ZlibHeader));
    for (CJob& job : jobs)
        pieces.push_back(std::move(job.Compressed));
    if (inBlocks)
        pieces.push_back(
            {static_cast<unsigned char>(source.Check >> 24), static_cast<unsigned char>(source.Check >> 16),
             static_cast<unsigned char>(source.Check >> 8), static_cast<unsigned char>(source.Check)});
    Orv::CPtr<CPiecesReadStream> stream(new CPiecesReadStream(std::move(pieces)));
    size = stream->GetSize();
    return Orv::CPtr<CReadImageStream>(stream.Get());
}

size_t CDeflateQueue::GetPendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sources.size();
}

} // namespace Image
