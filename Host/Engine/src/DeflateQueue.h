#pragma once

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
// side and the next sources meanwhile.
class CDeflateQueue final : public IDeflateQueue
{
public:
    CDeflateQueue() = default;
    ~CDeflateQueue() override;

    bool Add(CReadImageStream& source, size_t expected, size_t limit) override;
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
        std::shared_ptr<const std::vector<unsigned char>> Source;
        size_t Begin = 0; // a block's bytes; a whole source is not in blocks
        size_t End = 0;
        bool InBlocks = false;
        std::vector<unsigned char> Compressed;
        TState State = Waiting;
    };
    class CPiecesReadStream;
    struct CSource
    {
        size_t Jobs;
        unsigned long Check; // Adler-32 of a source in blocks
    };

    void startThreads();
    void work();
    // Compresses the job outside the lock, touching only its own fields; never throws. The caller sets
    // the state it answers under the lock.
    static TState compress(CJob& job, z_stream* blockStream) noexcept;
    // Waits for the first job and takes it out.
    CJob takeJob(std::unique_lock<std::mutex>& lock);

    mutable std::mutex m_mutex;
    std::condition_variable m_added;
    std::condition_variable m_finished;
    // Jobs from the first not yet taken; references stay valid while others are added and taken.
    std::deque<CJob> m_jobs;
    std::deque<CSource> m_sources;
    size_t m_waiting = 0; // jobs not yet started, the last of m_jobs
    bool m_stopping = false;
    bool m_started = false;
    std::vector<std::thread> m_threads;
};

} // namespace Image
