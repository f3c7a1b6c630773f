#include "PdfFileScanner.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Pagewright
{

namespace
{

constexpr int BlockSize = 1 << 20;
// Bytes kept before a block's first examined byte (a header's numbers) and after its last one (the
// dictionary whose kind is guessed).
constexpr int LookBehind = 32;
constexpr int HintArea = 2048;
constexpr int LookAhead = HintArea + 16;

bool isWhiteSpace(unsigned char c)
{
    return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool isDelimiter(unsigned char c)
{
    return std::strchr("()<>[]{}/%", c) != nullptr && c != 0;
}

bool isRegular(unsigned char c)
{
    return !isWhiteSpace(c) && !isDelimiter(c);
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool matches(const unsigned char* b, int n, int p, const char* word)
{
    const int length = static_cast<int>(std::strlen(word));
    return p + length <= n && std::memcmp(b + p, word, static_cast<size_t>(length)) == 0;
}

// The digit run that ends at index end, read backwards: its first index and value, or false when there
// is none, it is longer than maxDigits, or it runs into the block's first byte.
bool digitsBefore(const unsigned char* b, int end, int maxDigits, int& first, long long& value)
{
    first = end + 1;
    while (first > 0 && isDigit(b[first - 1]))
        --first;
    if (first > end || end - first >= maxDigits || first == 0)
        return false;
    value = 0;
    for (int i = first; i <= end; ++i)
        value = value * 10 + (b[i] - '0');
    return true;
}

// "N G obj" ending with the keyword at index p: number, generation and the index of the first digit.
bool headerAt(const unsigned char* b, int n, int p, int& number, int& generation, int& start)
{
    if (p + 3 < n && isRegular(b[p + 3]))
        return false;
    int i = p - 1;
    while (i >= 0 && isWhiteSpace(b[i]))
        --i;
    int first;
    long long value;
    if (i < 0 || !digitsBefore(b, i, 5, first, value) || value > 65535)
        return false;
    generation = static_cast<int>(value);
    i = first - 1;
    if (!isWhiteSpace(b[i]))
        return false;
    while (i >= 0 && isWhiteSpace(b[i]))
        --i;
    if (i < 0 || !digitsBefore(b, i, 10, first, value) || value < 1 || value > INT_MAX)
        return false;
    const unsigned char before = b[first - 1];
    if (before == '.' || before == '-' || before == '+')
        return false;
    number = static_cast<int>(value);
    start = first;
    return true;
}

// Whether the name (with its slash) stands in b[from, to) as a whole name.
bool hasName(const unsigned char* b, int from, int to, const char* name)
{
    const int length = static_cast<int>(std::strlen(name));
    for (int i = from; i + length <= to; ++i)
        if (b[i] == '/' && std::memcmp(b + i, name, static_cast<size_t>(length)) == 0 &&
            (i + length == to || !isRegular(b[i + length])))
            return true;
    return false;
}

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
        const long long start = std::max(from, position - LookBehind);
        const int size = static_cast<int>(block.size());
        const int n = readBlock(m_file, start, b, size);
        if (n <= 0)
            break;
        const bool last = n < size || start + n >= m_length;
        const int limit = last ? n : n - LookAhead;
        long long next = start + limit;
        for (int i = static_cast<int>(position - start); i < limit; ++i)
        {
            const unsigned char c = b[i];
            if (c == 'o' && matches(b, n, i, "obj"))
            {
                int number, generation, first;
                if (headerAt(b, n, i, number, generation, first))
                    m_headers.push_back({number, generation, start + first, hintsAfter(b, n, i + 3)});
            }
            else if (c == 't' && matches(b, n, i, "trailer") && (i == 0 || !isRegular(b[i - 1])) &&
                     (i + 7 >= n || !isRegular(b[i + 7])))
                m_trailers.push_back(start + i + 7);
            else if (c == 's' && matches(b, n, i, "stream") && i > 0 && !isRegular(b[i - 1]) && i + 6 < n &&
                     (b[i + 6] == '\r' || b[i + 6] == '\n'))
            {
                // Stream data may hold anything; a stream without an end is scanned like other bytes.
                const long long end = findInFile("endstream", start + i + 6);
                if (end == -1)
                    continue;
                if (end + 9 < start + limit)
                {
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
    const auto key = [](int n, int g)
    { return (static_cast<long long>(n) << 32) | static_cast<unsigned>(g); };
    if (m_newest.empty())
        for (size_t i = 0; i < m_headers.size(); ++i)
            m_newest[key(m_headers[i].Number, m_headers[i].Generation)] = i;
    const auto it = m_newest.find(key(number, generation));
    return it != m_newest.end() ? m_headers[it->second].Position : -1;
}

} // namespace Pagewright
