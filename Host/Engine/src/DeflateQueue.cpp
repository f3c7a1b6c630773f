#include "DeflateQueue.h"

#include "DeflateBlock.h"

#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "Orv/TempFile.h"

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

// Compressed bytes kept in memory until taken, a block's worth: more than the small streams that come
// between large ones, while a large one's wait in the spill file.
constexpr size_t KeptInMemory = DeflateBlockSize;

// Reads up to count bytes of the source onto the end of bytes, in pieces; fewer only at its end. The
// room reserved is filled first, so a source that ends within it takes no more.
void readOnto(CReadImageStream& source, std::vector<unsigned char>& bytes, size_t count)
{
    for (size_t got = 0; got < count;)
    {
        const size_t had = bytes.size();
        const size_t room = bytes.capacity() > had ? bytes.capacity() - had : DeflateReadPiece;
        const size_t want = std::min({count - got, DeflateReadPiece, room});
        bytes.resize(had + want);
        const int n = source.Read(bytes.data() + had, int(want));
        bytes.resize(had + size_t(std::max(n, 0)));
        if (n < int(want))
            return; // a short read ends the source, as for the encode stream
        got += want;
    }
}

} // namespace

// The raw deflate stream a worker keeps for every job it compresses.
struct CDeflateQueue::CWorkerStream
{
    z_stream Zlib{};
    bool Started = false;
    ~CWorkerStream()
    {
        if (Started)
            deflateEnd(&Zlib);
    }
};

// Compressed bytes waiting to be taken beyond those kept in memory, in a file of the temporary folder
// that has no name once open: it goes with its last user, whatever ends the process.
struct CDeflateQueue::CSpillFile
{
    Orv::CFile File;
    long long End = 0;

    CSpillFile()
    {
        const Orv::CUnicodeString name = Orv::TempFile::New(L"pwdeflate", L"tmp");
        try
        {
            File.Open(name, Orv::CFile::modeReadWrite | Orv::CFile::shareExclusive);
        }
        catch (...)
        {
            Orv::TempFile::Delete(name);
            throw;
        }
        Orv::TempFile::Delete(name);
    }
};

// The compressed bytes of one source, read in order from the pieces that hold them: in memory, or at
// their place in the spill file.
class CDeflateQueue::CPiecesReadStream final : public CReadImageStream
{
public:
    struct CPiece
    {
        std::vector<unsigned char> Bytes;
        long long At = -1; // in the spill file, when not in Bytes
        size_t Size = 0;
    };

    CPiecesReadStream(std::vector<CPiece> pieces, std::shared_ptr<CSpillFile> spill)
        : m_pieces(std::move(pieces)), m_spill(std::move(spill))
    {
        for (const CPiece& piece : m_pieces)
            m_size += static_cast<long long>(piece.Size);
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
            const CPiece& piece = m_pieces[m_piece];
            const size_t n = std::min(size_t(count - given), piece.Size - m_offset);
            if (out != nullptr && piece.At < 0)
                std::memcpy(out + given, piece.Bytes.data() + m_offset, n);
            else if (out != nullptr)
                readSpilled(piece.At + static_cast<long long>(m_offset), out + given, n);
            given += int(n);
            m_offset += n;
            if (m_offset == piece.Size)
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
    void readSpilled(long long at, unsigned char* out, size_t count)
    {
        Orv::CFile& file = m_spill->File;
        file.Seek(at, Orv::CBaseFile::begin);
        // The file is the queue's own: bytes missing from it are a failure of the file, not an end.
        if (file.Read(out, int(count)) != int(count))
            Orv::ThrowFileException(Orv::CFileException::endOfFile, file.GetFileName());
    }

    std::vector<CPiece> m_pieces;
    std::shared_ptr<CSpillFile> m_spill;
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

bool CDeflateQueue::Add(const Orv::CPtr<CReadImageStream>& source, size_t expected, size_t limit)
{
    if (limit > MaxSource || source == nullptr)
        ORV_INTERNAL_ERROR();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        CSource& added = m_sources.emplace_back();
        added.Reader = source;
        added.Expected = std::min(expected, limit);
        added.Limit = limit;
        added.Check = adler32(0, nullptr, 0);
    }
    readAhead();
    // A source found too long before any of it went to the workers leaves the queue as it was.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_sources.back().TooLong || m_sources.back().Released)
        return true;
    m_sources.pop_back();
    --m_reading;
    return false;
}

void CDeflateQueue::readAhead()
{
    for (;;)
    {
        CSource* source = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!mayRead())
                return;
            source = &m_sources[m_reading];
        }
        readBlock(*source);
    }
}

bool CDeflateQueue::mayRead() const
{
    if (m_reading >= m_sources.size())
        return false;
    // A source whose size is not yet known goes on to its fourth block, whatever the bound.
    const CSource& source = m_sources[m_reading];
    return m_held < m_bound || (!source.Released && !source.Jobs.empty());
}

void CDeflateQueue::readBlock(CSource& source)
{
    CJob job;
    job.Primed = source.Window.size();
    const size_t room = source.Read == 0 ? std::min(source.Expected, DeflateBlockSize) : DeflateBlockSize;
    // The byte past the block shows whether the source goes on, without a read of nothing after it.
    job.Input.reserve(job.Primed + room + 1);
    job.Input.assign(source.Window.begin(), source.Window.end());
    if (source.Carry >= 0)
        job.Input.push_back(static_cast<unsigned char>(source.Carry));
    readOnto(*source.Reader, job.Input, DeflateBlockSize + 1 - (job.Input.size() - job.Primed));
    size_t size = job.Input.size() - job.Primed;
    source.Carry = -1;
    job.Last = size <= DeflateBlockSize;
    if (!job.Last)
    {
        source.Carry = job.Input.back();
        job.Input.pop_back();
        size = DeflateBlockSize;
    }
    source.Read += size;
    if (source.Read + (source.Carry >= 0 ? 1 : 0) > source.Limit)
    {
        dropTooLong(source);
        return;
    }
    source.Check = adler32_z(source.Check, job.Input.data() + job.Primed, size);
    if (job.Last)
        std::vector<unsigned char>().swap(source.Window);
    else
        source.Window.assign(job.Input.end() - long(DeflateWindow), job.Input.end());
    const bool whole = job.Last && source.Read < FlateBlocksFrom;
    if (whole && !source.Jobs.empty())
    {
        // The blocks held back until the size was known are one source after all; no worker saw them.
        std::vector<unsigned char> joined;
        joined.reserve(source.Read);
        for (const CJob& held : source.Jobs)
            joined.insert(joined.end(), held.Input.begin() + long(held.Primed), held.Input.end());
        joined.insert(joined.end(), job.Input.begin() + long(job.Primed), job.Input.end());
        job.Input = std::move(joined);
        job.Primed = 0;
    }
    job.InBlocks = !whole;
    const bool last = job.Last;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (whole)
    {
        for (const CJob& held : source.Jobs)
            m_held -= held.Input.size();
        source.Jobs.clear();
    }
    m_held += job.Input.size();
    source.Jobs.push_back(std::move(job));
    if (source.Released)
        ++m_waiting;
    else if (whole || source.Read >= FlateBlocksFrom)
    {
        source.Released = true;
        m_waiting += source.Jobs.size();
    }
    if (last)
    {
        source.Reader = nullptr;
        ++m_reading;
    }
    if (m_waiting > 0)
    {
        if (!m_started)
            startThreads();
        m_added.notify_all();
    }
}

void CDeflateQueue::dropTooLong(CSource& source)
{
    std::vector<unsigned char>().swap(source.Window);
    std::lock_guard<std::mutex> lock(m_mutex);
    source.TooLong = true;
    // Jobs handed out finish and Take drops them; those held back go now.
    if (!source.Released)
    {
        for (const CJob& held : source.Jobs)
            m_held -= held.Input.size();
        source.Jobs.clear();
    }
    source.Reader = nullptr;
    ++m_reading;
}

CDeflateQueue::CJob* CDeflateQueue::nextJob()
{
    for (CSource& source : m_sources)
        if (source.Released && source.Started < source.Jobs.size())
            return &source.Jobs[source.Started++];
    return nullptr;
}

void CDeflateQueue::run(CJob& job, CWorkerStream& stream, std::unique_lock<std::mutex>& lock)
{
    --m_waiting;
    job.State = Running;
    const size_t held = job.Input.size();
    lock.unlock();
    if (!stream.Started)
        stream.Started = StartBlockStream(stream.Zlib);
    const TState state = compress(job, stream.Started ? &stream.Zlib : nullptr);
    // The state changes under the lock only: once it leaves Running the job is the taker's.
    lock.lock();
    job.State = state;
    if (state == Done)
        m_kept += job.CompressedSize;
    m_held -= held;
    ++m_finishes;
    m_finished.notify_all();
}

void CDeflateQueue::work()
{
    CWorkerStream stream;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_added.wait(lock, [this] { return m_stopping || m_waiting > 0; });
        if (m_stopping)
            return;
        run(*nextJob(), stream, lock);
    }
}

CDeflateQueue::TState CDeflateQueue::compress(CJob& job, z_stream* stream) noexcept
{
    TState state = NoMemory;
    try
    {
        if (stream == nullptr)
            state = NoMemory;
        else if (job.InBlocks)
            state =
                PrimeBlock(*stream, job.Input.data(), job.Primed) &&
                        DeflatePieces(*stream, job.Input.data() + job.Primed, job.Input.size() - job.Primed,
                                      job.Last ? Z_FINISH : Z_SYNC_FLUSH, job.Compressed)
                    ? Done
                    : Failed;
        else
            state = compressWhole(job, *stream);
        if (state == Done)
        {
            // Held until taken: the last piece's room goes back.
            job.Compressed.back().shrink_to_fit();
            for (const std::vector<unsigned char>& piece : job.Compressed)
                job.CompressedSize += piece.size();
        }
    }
    catch (const std::bad_alloc&)
    {
        state = NoMemory;
    }
    std::vector<unsigned char>().swap(job.Input); // compressed, the source's bytes go at once
    return state;
}

CDeflateQueue::TState CDeflateQueue::compressWhole(CJob& job, z_stream& stream)
{
    // The worker's raw stream between the zlib header and the Adler-32 gives the bytes of one zlib call
    // without a state of its own for each source.
    if (deflateReset(&stream) != Z_OK)
        return Failed;
    const std::vector<unsigned char>& source = job.Input;
    job.Compressed.emplace_back().reserve(DeflateOutputPiece);
    job.Compressed.back().assign(std::begin(ZlibHeader), std::end(ZlibHeader));
    if (!DeflatePieces(stream, source.data(), source.size(), Z_FINISH, job.Compressed))
        return Failed;
    const unsigned long check = adler32_z(adler32(0, nullptr, 0), source.data(), source.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        job.Compressed.back().push_back(static_cast<unsigned char>(check >> shift));
    return Done;
}

Orv::CPtr<CReadImageStream> CDeflateQueue::Take(long long& size)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_sources.empty())
        ORV_INTERNAL_ERROR();
    CSource& source = m_sources.front();
    for (;;)
    {
        // While the first source is compressed, the next are read as far as the bound allows.
        lock.unlock();
        readAhead();
        lock.lock();
        spillKept(lock);
        const bool pending =
            source.Reader != nullptr ||
            std::any_of(source.Jobs.begin(), source.Jobs.end(),
                        [](const CJob& job) { return job.State == Waiting || job.State == Running; });
        if (!pending)
            break;
        if (m_threads.empty() && m_waiting > 0)
        {
            // No thread could be started: the jobs are compressed here.
            CWorkerStream stream;
            run(*nextJob(), stream, lock);
            continue;
        }
        if (mayRead())
            continue; // a job finished meanwhile: more can be read
        const size_t seen = m_finishes;
        m_finished.wait(lock, [this, seen] { return m_finishes != seen; });
    }
    std::deque<CJob> jobs = std::move(source.Jobs);
    const bool tooLong = source.TooLong;
    const unsigned long check = source.Check;
    m_sources.pop_front();
    --m_reading;
    for (const CJob& job : jobs)
    {
        if (job.SpilledAt >= 0)
            --m_spilledJobs;
        else if (job.State == Done)
            m_kept -= job.CompressedSize;
    }
    lock.unlock();
    size = 0;
    if (tooLong)
        return nullptr;
    for (const CJob& job : jobs)
        if (job.State == NoMemory)
            Orv::ThrowMemoryException();
    for (const CJob& job : jobs)
        if (job.State != Done)
            ORV_INTERNAL_ERROR();
    std::vector<CPiecesReadStream::CPiece> pieces;
    pieces.reserve(jobs.size() + 2);
    auto inMemory = [&pieces](std::vector<unsigned char> bytes)
    {
        const size_t size = bytes.size();
        pieces.push_back({std::move(bytes), -1, size});
    };
    const bool inBlocks = jobs.front().InBlocks;
    if (inBlocks)
        inMemory({std::begin(ZlibHeader), std::end(ZlibHeader)});
    for (CJob& job : jobs)
    {
        if (job.SpilledAt >= 0)
            pieces.push_back({{}, job.SpilledAt, job.CompressedSize});
        else
            for (std::vector<unsigned char>& piece : job.Compressed)
                inMemory(std::move(piece));
    }
    if (inBlocks)
        inMemory({static_cast<unsigned char>(check >> 24), static_cast<unsigned char>(check >> 16),
                  static_cast<unsigned char>(check >> 8), static_cast<unsigned char>(check)});
    Orv::CPtr<CPiecesReadStream> stream(new CPiecesReadStream(std::move(pieces), m_spill));
    size = stream->GetSize();
    return Orv::CPtr<CReadImageStream>(stream.Get());
}

void CDeflateQueue::spillKept(std::unique_lock<std::mutex>& lock)
{
    while (m_kept > KeptInMemory && !m_spillFailed)
    {
        // The first bytes to be taken go first: those the caller takes last stay in memory.
        CJob* next = nullptr;
        for (CSource& source : m_sources)
        {
            for (CJob& job : source.Jobs)
                if (job.State == Done && job.SpilledAt < 0 && !job.Compressed.empty())
                {
                    next = &job;
                    break;
                }
            if (next != nullptr)
                break;
        }
        if (next == nullptr)
            return;
        const size_t size = next->CompressedSize;
        // A job Done is the taker's: no worker touches it while the file is written.
        lock.unlock();
        const bool spilled = spill(*next);
        lock.lock();
        if (!spilled)
            m_spillFailed = true; // the bytes stay in memory, as those of later jobs will
        else
            m_kept -= size;
    }
}

bool CDeflateQueue::spill(CJob& job)
{
    try
    {
        if (m_spill == nullptr)
            m_spill = std::make_shared<CSpillFile>();
        else if (m_spilledJobs == 0 && m_spill.use_count() == 1)
            m_spill->End = 0; // nothing in the file is wanted any more
        Orv::CFile& file = m_spill->File;
        file.Seek(m_spill->End, Orv::CBaseFile::begin);
        for (const std::vector<unsigned char>& piece : job.Compressed)
            file.Write(piece.data(), int(piece.size()));
    }
    catch (Orv::CFileException* e)
    {
        e->Delete();
        return false;
    }
    job.SpilledAt = m_spill->End;
    m_spill->End += static_cast<long long>(job.CompressedSize);
    std::vector<std::vector<unsigned char>>().swap(job.Compressed);
    ++m_spilledJobs;
    return true;
}

size_t CDeflateQueue::GetPendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sources.size();
}

} // namespace Image
