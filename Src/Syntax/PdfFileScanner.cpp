/*
 * Finds object headers and trailer keywords by byte patterns alone, reading the file in
 * overlapping blocks. The constructor runs the whole scan, so the queries work on finished lists.
 * Each header also gets hints about its object's kind from the bytes after it, and at a stream
 * keyword the scan looks for endstream and jumps past the data. That search uses the same file
 * object with its own buffer, which works because each block read seeks first.
 */
#include "PdfFileScanner.h"

#include "ObjectHeader.h"
#include "PdfSyntax.h"

#include <algorithm>
#include <cstring>

namespace Pagewright
{

namespace
{

using PdfSyntax::IsRegular;

constexpr int BlockSize = 1 << 20;
// Bytes kept before a block's first examined byte (a header's numbers) and after its last one (the
// dictionary whose kind is guessed).
constexpr int LookBehind = 32;
constexpr int HintArea = 2048;
// Hints are read from 3 bytes after the keyword's index, so they reach 2051 bytes past it; the 16
// spare bytes cover that.
constexpr int LookAhead = HintArea + 16;

bool matches(const unsigned char* b, int n, int p, const char* word)
{
    const int length = static_cast<int>(std::strlen(word));
    return p + length <= n && std::memcmp(b + p, word, static_cast<size_t>(length)) == 0;
}

// "N G obj" ending with the keyword at index p, as a scan takes it: a whole keyword, a number from 1 on
// that does not run into the block's first byte nor ends a real or signed number, a generation up to
// 65535.
bool headerAt(const unsigned char* b, int n, int p, CObjectHeader& header)
{
    if (p + 3 < n && IsRegular(b[p + 3]))
        return false;
    if (!CObjectHeader::EndingAt(b, p, header) || header.Start == 0 || header.Number < 1 ||
        header.Generation > 65535)
        return false;
    // In "1.5 0 obj" the digits found are only the 5, and the point before it rejects the match.
    const unsigned char before = b[header.Start - 1];
    return before != '.' && before != '-' && before != '+';
}

// Whether the name (with its slash) stands in b[from, to) as a whole name.
bool hasName(const unsigned char* b, int from, int to, const char* name)
{
    const int length = static_cast<int>(std::strlen(name));
    for (int i = from; i + length <= to; ++i)
        if (b[i] == '/' && std::memcmp(b + i, name, static_cast<size_t>(length)) == 0 &&
            (i + length == to || !IsRegular(b[i + length])))
            return true;
    return false;
}

// The window ends at the first "stream" or "endobj", so names in stream data or beyond the
// object's end give no hints.
unsigned char hintsAfter(const unsigned char* b, int n, int from)
{
    int to = std::min(n, from + HintArea);
    for (int i = from; i < to; ++i)
        if ((b[i] == 's' && matches(b, to, i, "stream")) || (b[i] == 'e' && matches(b, to, i, "endobj")))
        {
            to = i;
            break;
        }
    unsigned char hints = CPdfFileScan::HintNone;
    if (hasName(b, from, to, "/ObjStm"))
        hints |= CPdfFileScan::HintObjectStream;
    if (hasName(b, from, to, "/XRef"))
        hints |= CPdfFileScan::HintXrefStream;
    if (hasName(b, from, to, "/Catalog"))
        hints |= CPdfFileScan::HintCatalog;
    return hints;
}

// Read may give fewer bytes than asked, so it is repeated; a result below count means that a read
// gave nothing more.
int readBlock(Orv::CBaseFile& file, long long position, unsigned char* buffer, int count)
{
    file.Seek(position, Orv::CBaseFile::begin);
    int total = 0;
    while (total < count)
    {
        const int got = file.Read(buffer + total, count - total);
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}

} // namespace

CPdfFileScan::CPdfFileScan(Orv::CBaseFile& file, long long from) : m_file(file), m_length(file.GetLength())
{
    scan(std::max(0LL, from));
}

void CPdfFileScan::scan(long long from)
{
    std::vector<unsigned char> block(static_cast<size_t>(LookBehind + BlockSize + LookAhead));
    unsigned char* b = block.data();
    long long position = from;
    while (position < m_length)
    {
        // position is the next byte to examine. From 0, a full first block examines 1048608 bytes;
        // the second then starts at 1048576 and resumes at i = 32, the bytes before that serving
        // only to read numbers backwards.
        const long long start = std::max(from, position - LookBehind);
        const int size = static_cast<int>(block.size());
        const int n = readBlock(m_file, start, b, size);
        if (n <= 0)
            break;
        // Only the last block is examined to its end; others stop LookAhead bytes short, so that a
        // keyword and its hint area lie whole in the buffer.
        const bool last = n < size || start + n >= m_length;
        const int limit = last ? n : n - LookAhead;
        long long next = start + limit;
        for (int i = static_cast<int>(position - start); i < limit; ++i)
        {
            const unsigned char c = b[i];
            if (c == 'o' && matches(b, n, i, "obj"))
            {
                CObjectHeader header;
                if (headerAt(b, n, i, header))
                    m_headers.push_back(
                        {header.Number, header.Generation, start + header.Start, hintsAfter(b, n, i + 3)});
            }
            else if (c == 't' && matches(b, n, i, "trailer") && (i == 0 || !IsRegular(b[i - 1])) &&
                     (i + 7 >= n || !IsRegular(b[i + 7])))
                m_trailers.push_back(start + i + 7);
            else if (c == 's' && matches(b, n, i, "stream") && i > 0 && !IsRegular(b[i - 1]) && i + 6 < n &&
                     (b[i + 6] == '\r' || b[i + 6] == '\n'))
            {
                // Stream data may hold anything; a stream without an end is scanned like other bytes.
                const long long end = findInFile("endstream", start + i + 6);
                if (end == -1)
                    continue;
                if (end + 9 < start + limit)
                {
                    // The 9 is the length of "endstream"; the 1 taken off is given back by the
                    // loop's ++i.
                    i = static_cast<int>(end + 9 - start) - 1;
                    continue;
                }
                next = end + 9;
                break;
            }
        }
        position = next;
        if (last && position >= start + n)
            break;
    }
}

long long CPdfFileScan::findInFile(const char* pattern, long long from)
{
    const int length = static_cast<int>(std::strlen(pattern));
    std::vector<unsigned char> block(BlockSize);
    // Blocks overlap by length - 1 bytes, 8 for "endstream", so a match cut by one block's end
    // stands whole in the next.
    for (long long start = from; start < m_length; start += BlockSize - length + 1)
    {
        const int n = readBlock(m_file, start, block.data(), BlockSize);
        if (n < length)
            return -1;
        const unsigned char* found = std::search(block.data(), block.data() + n, pattern, pattern + length);
        if (found != block.data() + n)
            return start + (found - block.data());
        if (n < BlockSize)
            return -1;
    }
    return -1;
}

std::vector<CPdfFileScan::CHeader> CPdfFileScan::NewestHeaders() const
{
    // Later indexes overwrite earlier ones, whatever the generation: numbers 4, 7, 4 leave 7 and
    // the second 4.
    std::unordered_map<int, size_t> newest;
    for (size_t i = 0; i < m_headers.size(); ++i)
        newest[m_headers[i].Number] = i;
    std::vector<CHeader> result;
    result.reserve(newest.size());
    for (size_t i = 0; i < m_headers.size(); ++i)
        if (newest[m_headers[i].Number] == i)
            result.push_back(m_headers[i]);
    return result;
}

long long CPdfFileScan::FindHeader(int number, int generation) const
{
    // The number fills the high 32 bits and the generation the low ones: 1 and 2 give 4294967298.
    // The unsigned cast keeps a negative generation from spilling into the number's half.
    const auto key = [](int n, int g)
    { return (static_cast<long long>(n) << 32) | static_cast<unsigned>(g); };
    // The first lookup fills the index inside a const method, so concurrent first calls need a
    // lock.
    if (m_newest.empty())
        for (size_t i = 0; i < m_headers.size(); ++i)
            m_newest[key(m_headers[i].Number, m_headers[i].Generation)] = i;
    const auto it = m_newest.find(key(number, generation));
    return it != m_newest.end() ? m_headers[it->second].Position : -1;
}

} // namespace Pagewright
