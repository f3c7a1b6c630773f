#pragma once

// The engine's deflate queue: Flate compression on worker threads. Made by the streams toolkit.

#include "DeflateBlock.h"
#include "Image/StreamsToolkit.h"

#include <zlib.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Image
{

// The streams toolkit's IDeflateQueue. A source below FlateBlocksFrom bytes is one job, compressed by one
// zlib call; a larger one is a job per block of the form the encode stream writes (DeflateBlock.h). A few
// worker threads take the jobs in the order added, so the blocks of one source are compressed side by
// side and the next sources meanwhile. The caller's thread reads the sources, in order, into the jobs'
// own bytes while those not yet compressed stay within a block for each thread and one more; a job's
// bytes go once compressed. Compressed bytes wait for Take in memory up to KeptInMemory; the caller's
// thread moves the rest to a temporary file while it waits (a large source is taken only once all its
// blocks are compressed, since its size comes first).
class CDeflateQueue final : public IDeflateQueue
{
public:
    CDeflateQueue() = default;
    ~CDeflateQueue() override;

    bool Add(const Orv::CPtr<CReadImageStream>& source, size_t expected, size_t limit) override;
    Orv::CPtr<CReadImageStream> Take(long long& size) override;
    size_t GetPendingCount() const override;

private:
    enum TState : char
    {
        Waiting,
        Running,
        Done,
        Failed,
        NoMemory,
    };
    struct CJob
    {
        // A whole source, or a block after the DeflateWindow bytes before it (Primed of them).
        std::vector<unsigned char> Input;
        size_t Primed = 0;
        bool InBlocks = false;
        bool Last = false;
        std::vector<std::vector<unsigned char>> Compressed; // in pieces of DeflateOutputPiece bytes
        size_t CompressedSize = 0;                          // of the pieces, once Done
        TState State = Waiting;
        // Where the compressed bytes went in the spill file, once moved there (Compressed is then empty).
        long long SpilledAt = -1;
    };
    class CPiecesReadStream;
    struct CWorkerStream;
    struct CSpillFile;
    struct CSource
    {
        // References stay valid while jobs are added; the workers take them from Started on, once the
        // source is known to be in blocks or is read whole.
        std::deque<CJob> Jobs;
        size_t Started = 0;
        size_t Unfinished = 0; // jobs not Done, Failed or NoMemory
        bool Released = false;
        // The caller's thread alone touches the rest.
        Orv::CPtr<CReadImageStream> Reader; // until the source's end
        size_t Expected = 0;
        size_t Limit = 0;
        size_t Read = 0;
        bool TooLong = false;
        std::vector<unsigned char> Window; // the last DeflateWindow bytes read, primes the next block
        int Carry = -1;                    // the byte read past the last block, when there was one
        unsigned long Check = 0;           // Adler-32 of a source in blocks
    };

    void startThreads();
    void work();
    // Reads the first sources not yet read to their end while the bytes held allow; the caller's thread.
    void readAhead();
    // Whether a source waits to be read and the bytes held allow it; under the lock.
    bool mayRead() const;
    // Reads the next block of the source (the whole source when it ends below FlateBlocksFrom).
    void readBlock(CSource& source);
    // Marks the source as longer than its limit and stops reading it.
    void dropTooLong(CSource& source);
    // The first job not started, of the first source released that has one, or null.
    CJob* nextJob();
    // Compresses the job, started under the lock, outside it; then finishes it under the lock.
    void run(CJob& job, CWorkerStream& stream, std::unique_lock<std::mutex>& lock);
    // Compresses the job touching only its own fields, and drops its input; never throws. The caller sets
    // the state it answers under the lock.
    static TState compress(CJob& job, z_stream* stream) noexcept;
    static TState compressWhole(CJob& job, z_stream& stream);
    // Moves compressed bytes that wait to the spill file while more than KeptInMemory wait in memory; the
    // caller's thread, under the lock, which it leaves while it writes.
    void spillKept(std::unique_lock<std::mutex>& lock);
    // Writes the compressed bytes of the job, Done, to the spill file; false when the file fails.
    bool spill(CJob& job);

    mutable std::mutex m_mutex;
    std::condition_variable m_added;
    std::condition_variable m_finished;
    std::deque<CSource> m_sources;
    size_t m_reading = 0; // the first source not read to its end
    size_t m_waiting = 0; // jobs released and not started
    size_t m_held = 0;    // bytes of the jobs' inputs not yet compressed
    const size_t m_bound = (DeflateThreads() + 1) * (DeflateBlockSize + DeflateWindow);
    size_t m_finishes = 0; // jobs finished so far
    size_t m_kept = 0;     // compressed bytes of jobs Done, not taken, in memory
    // The caller's thread alone touches these. The file is shared with the streams taken that read from
    // it; its bytes are overwritten from the start once neither they nor a job still need them.
    std::shared_ptr<CSpillFile> m_spill;
    size_t m_spilledJobs = 0; // jobs not taken whose bytes are in the file
    bool m_spillFailed = false;
    bool m_stopping = false;
    bool m_started = false;
    std::vector<std::thread> m_threads;
};

} // namespace Image
