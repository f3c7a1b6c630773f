/*
 * Compresses the source into one zlib-format stream that Read hands out piece by piece. The first
 * Read calls start, which looks ahead in the source and picks a form: readWhole runs a short
 * source through the single m_zlib, while a longer one goes through compressBlocks in batches. A
 * batch moves bytes from m_ahead into m_outputs, and Read copies those out before it asks for the
 * next batch. Batches run strictly in order, because each needs the dictionary and the running
 * checksum that the one before it left.
 */
#include "FlateEncodeStream.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

namespace Image
{

CFlateEncodeStream::CFlateEncodeStream(Orv::CPtr<CReadImageStream> source)
    : CZlibStream(std::move(source), deflateEnd)
{
}

CFlateEncodeStream::~CFlateEncodeStream()
{
    endBlockStreams();
}

// May be called repeatedly, since the emptied vector leaves nothing to end twice. It also copes
// with a start that failed halfway: deflateEnd only returns an error for a stream that is still
// all zero.
void CFlateEncodeStream::endBlockStreams()
{
    for (z_stream& zlib : m_blockStreams)
        deflateEnd(&zlib);
    m_blockStreams.clear();
}

// m_check is not touched here, because start sets it again before the first block is compressed.
void CFlateEncodeStream::Reset()
{
    endBlockStreams();
    m_inBlocks = false;
    m_allCompressed = false;
    m_ahead.clear();
    m_dictionary.clear();
    m_outputs.clear();
    m_outputCount = 0;
    m_outputIndex = 0;
    m_outputRead = 0;
    CZlibStream::Reset();
}

void CFlateEncodeStream::readAhead(size_t size)
{
    while (!m_sourceEnded && m_ahead.size() < size)
    {
        const size_t had = m_ahead.size();
        const size_t want = std::min(size - had, DeflateReadPiece);
        m_ahead.resize(had + want);
        const int got = m_source->Read(m_ahead.data() + had, int(want));
        m_ahead.resize(had + size_t(std::max(got, 0)));
        // A read shorter than asked for, including zero or a negative result, counts as the end of
        // the source.
        if (got < int(want))
            m_sourceEnded = true;
    }
}

void CFlateEncodeStream::start()
{
    m_started = true;
    refill();
    if (!m_sourceEnded)
    {
        // Room for the look-ahead and, later, for a batch of blocks and the byte after them.
        m_ahead.reserve(std::max(BlocksFrom, DeflateThreads() * Block) + 1);
        // The bytes refill has already taken from the source go first, or the output would lack
        // its beginning.
        m_ahead.assign(m_input, m_input + m_zlib.avail_in);
        readAhead(BlocksFrom);
        m_inBlocks = m_ahead.size() >= BlocksFrom;
        if (!m_inBlocks)
        {
            // The whole source is at hand: one zlib stream takes it at once.
            m_zlib.next_in = m_ahead.data();
            // m_zlib now reads straight from m_ahead, which must stay unchanged until readWhole
            // has finished. The source has ended here, so deflate gets Z_FINISH from its first
            // call.
            m_zlib.avail_in = uInt(m_ahead.size());
        }
    }
    if (!m_inBlocks)
    {
        const int rc = deflateInit(&m_zlib, Z_DEFAULT_COMPRESSION);
        if (rc == Z_MEM_ERROR)
            Orv::ThrowMemoryException();
        if (rc != Z_OK)
            ORV_INTERNAL_ERROR();
        return;
    }
    // zlib keeps a pointer back to each stream: the vector is sized once and never grows.
    const size_t threads = DeflateThreads();
    m_blockStreams = std::vector<z_stream>(threads);
    for (z_stream& zlib : m_blockStreams)
        if (!StartBlockStream(zlib))
            Orv::ThrowMemoryException();
    m_outputs.resize(threads);
    // Called with a null buffer, adler32 returns the checksum's starting value, which is 1 and not
    // 0.
    m_check = adler32(0, nullptr, 0);
}

// Fills the buffer unless the stream ends first. A full buffer leaves deflate in mid-stream, and
// the next call carries on from there.
int CFlateEncodeStream::readWhole(unsigned char* buffer, int count)
{
    m_zlib.next_out = buffer;
    m_zlib.avail_out = unsigned(count);
    while (m_zlib.avail_out > 0)
    {
        if (m_zlib.avail_in == 0 && !m_sourceEnded)
            refill();
        // With input at hand, or finishing, deflate always makes progress while there is output room.
        const int rc = deflate(&m_zlib, m_sourceEnded ? Z_FINISH : Z_NO_FLUSH);
        if (rc == Z_STREAM_END)
        {
            m_ended = true;
            break;
        }
        if (rc != Z_OK)
            ORV_INTERNAL_ERROR();
    }
    return count - int(m_zlib.avail_out);
}

void CFlateEncodeStream::compressBlocks()
{
    const size_t threads = m_blockStreams.size();
    // One byte beyond the blocks tells whether the last of them ends the source.
    readAhead(threads * Block + 1);
    const size_t take = std::min(m_ahead.size(), threads * Block);
    // Bytes left beyond the batch mean another one follows, even if the source has already ended.
    // That later batch therefore has at least one byte to compress.
    const bool last = m_sourceEnded && take == m_ahead.size();
    const bool first = m_dictionary.empty(); // every batch leaves at least a byte of dictionary
    // Rounds up, so a partial block counts: two and a half blocks of input give 3.
    const size_t count = std::max<size_t>(1, (take + Block - 1) / Block);
    // Each block's outcome: Failed, Done or NoMemory; nothing may leave a thread.
    enum : char
    {
        Failed,
        Done,
        NoMemory
    };
    // Elements of a char vector are separate memory locations, so the threads can each write their
    // own outcome without a lock.
    std::vector<char> outcomes(count, Failed);
    for (size_t i = 0; i < count; ++i)
        m_outputs[i].resize(BlockOutputSize(m_blockStreams[i]));
    auto work = [&](size_t i) noexcept
    {
        const size_t begin = i * Block;
        const size_t end = std::min(take, begin + Block);
        // The first block of a batch is primed from m_dictionary, as its preceding bytes have left
        // m_ahead. Later blocks point at the bytes just before them in m_ahead, which must not
        // change until the threads are joined.
        const size_t primed = i == 0 ? m_dictionary.size() : std::min(DeflateWindow, begin);
        const unsigned char* dictionary = i == 0 ? m_dictionary.data() : m_ahead.data() + begin - primed;
        try
        {
            outcomes[i] = CompressBlock(m_blockStreams[i], dictionary, primed, m_ahead.data() + begin,
                                        end - begin, last && i + 1 == count, m_outputs[i])
                              ? Done
                              : Failed;
        }
        catch (const std::bad_alloc&)
        {
            outcomes[i] = NoMemory;
        }
    };
    std::vector<std::thread> helpers;
    // Reserved up front so that emplace_back never has to move running threads to a larger buffer.
    helpers.reserve(count);
    for (size_t i = 1; i < count; ++i)
    {
        try
        {
            helpers.emplace_back(work, i);
        }
        catch (const std::system_error&)
        {
            work(i); // no thread to be had: the block is compressed here
        }
    }
    // The calling thread takes block 0 itself, so a batch of one block starts no thread.
    work(0);
    for (std::thread& helper : helpers)
        helper.join();
    // Outcomes are read only after the joins, and errors are thrown here because an exception
    // leaving the noexcept work would end the process.
    if (std::find(outcomes.begin(), outcomes.end(), NoMemory) != outcomes.end())
        Orv::ThrowMemoryException();
    if (std::find(outcomes.begin(), outcomes.end(), Failed) != outcomes.end())
        ORV_INTERNAL_ERROR();
    m_check = adler32(m_check, m_ahead.data(), uInt(take));
    if (first)
        m_outputs[0].insert(m_outputs[0].begin(), std::begin(ZlibHeader), std::end(ZlibHeader));
    if (last)
    {
        // The zlib trailer is the checksum with its high byte first: 0x11223344 is appended as 11
        // 22 33 44.
        for (int shift = 24; shift >= 0; shift -= 8)
            m_outputs[count - 1].push_back(static_cast<unsigned char>(m_check >> shift));
        m_allCompressed = true;
    }
    m_outputCount = count;
    m_outputIndex = 0;
    m_outputRead = 0;
    if (last)
    {
        // Only the output is left to hand out: the reader of this stream may use the memory meanwhile.
        endBlockStreams();
        // Swapping with an empty vector gives the memory back, where clear would keep the
        // capacity.
        std::vector<unsigned char>().swap(m_ahead);
        return;
    }
    const size_t kept = std::min(DeflateWindow, take);
    // The dictionary has to be copied before the erase removes these bytes from m_ahead.
    m_dictionary.assign(m_ahead.begin() + long(take - kept), m_ahead.begin() + long(take));
    m_ahead.erase(m_ahead.begin(), m_ahead.begin() + long(take));
}

int CFlateEncodeStream::Read(void* buffer, int count)
{
    if (count <= 0 || m_ended)
        return 0;
    if (buffer == nullptr)
        ORV_INTERNAL_ERROR();
    if (!m_started)
        start();
    auto* out = static_cast<unsigned char*>(buffer);
    if (!m_inBlocks)
        return readWhole(out, count);
    int given = 0;
    while (given < count)
    {
        // Both are 0 after start, so the first pass through the loop compresses the first batch.
        if (m_outputIndex == m_outputCount)
        {
            if (m_allCompressed)
            {
                m_ended = true;
                break;
            }
            compressBlocks();
            continue;
        }
        const std::vector<unsigned char>& output = m_outputs[m_outputIndex];
        const size_t n = std::min(size_t(count - given), output.size() - m_outputRead);
        std::memcpy(out + given, output.data() + m_outputRead, n);
        m_outputRead += n;
        given += int(n);
        if (m_outputRead == output.size())
        {
            ++m_outputIndex;
            m_outputRead = 0;
        }
    }
    return given;
}

} // namespace Image
