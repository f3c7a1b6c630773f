#include "MD5.h"

#include <Orv/Exceptions.h>

#include <cstring>
#include <utility>

namespace Hash
{

namespace
{

// Per-step additive constants and rotations of RFC 1321, section 3.4.
constexpr std::uint32_t sineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int rotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

inline std::uint32_t rotateLeft(std::uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

// Step I of the 64. Each step renames the four words one place, so its a, b, c and d are fixed slots of v;
// with the step, word index and rotation known at compile time the steps unroll into straight code.
template <int I>
inline void step(std::uint32_t (&v)[4], const std::uint32_t* x)
{
    constexpr int round = I / 16;
    std::uint32_t& a = v[(4 - I % 4) % 4];
    const std::uint32_t b = v[(5 - I % 4) % 4];
    const std::uint32_t c = v[(6 - I % 4) % 4];
    const std::uint32_t d = v[(7 - I % 4) % 4];
    std::uint32_t f;
    int k;
    if constexpr (round == 0)
    {
        f = (b & c) | (~b & d);
        k = I;
    }
    else if constexpr (round == 1)
    {
        f = (d & b) | (~d & c);
        k = (5 * I + 1) & 15;
    }
    else if constexpr (round == 2)
    {
        f = b ^ c ^ d;
        k = (3 * I + 5) & 15;
    }
    else
    {
        f = c ^ (b | ~d);
        k = (7 * I) & 15;
    }
    a = b + rotateLeft(a + f + sineTable[I] + x[k], rotations[round][I & 3]);
}

template <size_t... I>
inline void steps(std::uint32_t (&v)[4], const std::uint32_t* x, std::index_sequence<I...>)
{
    (step<I>(v, x), ...);
}

inline std::uint32_t readWord(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

inline void writeWord(unsigned char* p, std::uint32_t w)
{
    for (int i = 0; i < 4; ++i)
    {
        p[i] = static_cast<unsigned char>(w >> (8 * i));
    }
}

} // namespace

void CMD5Context::Reset()
{
    m_finished = false;
    m_bitCount[0] = m_bitCount[1] = 0;
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
}

void CMD5Context::Update(unsigned char const* data, unsigned int length)
{
    if (m_finished)
    {
        ORV_INTERNAL_ERROR();
    }
    unsigned int used = (m_bitCount[0] >> 3) & 63;
    std::uint32_t bitsLow = m_bitCount[0] + (std::uint32_t(length) << 3);
    if (bitsLow < m_bitCount[0])
    {
        ++m_bitCount[1];
    }
    m_bitCount[0] = bitsLow;
    m_bitCount[1] += std::uint32_t(length) >> 29;

    if (used != 0)
    {
        unsigned int take = 64 - used;
        if (length < take)
        {
            std::memcpy(m_buffer + used, data, length);
            return;
        }
        std::memcpy(m_buffer + used, data, take);
        transform(m_buffer);
        data += take;
        length -= take;
    }
    for (; length >= 64; data += 64, length -= 64)
    {
        transform(data);
    }
    if (length != 0)
    {
        std::memcpy(m_buffer, data, length);
    }
}

void CMD5Context::GetDigest(unsigned char* out)
{
    if (!m_finished)
    {
        finish();
    }
    for (int i = 0; i < 4; ++i)
    {
        writeWord(out + 4 * i, m_state[i]);
    }
}

void CMD5Context::finish()
{
    unsigned char length[8];
    writeWord(length, m_bitCount[0]);
    writeWord(length + 4, m_bitCount[1]);

    static const unsigned char padding[64] = {0x80};
    unsigned int used = (m_bitCount[0] >> 3) & 63;
    Update(padding, used < 56 ? 56 - used : 120 - used);
    Update(length, 8);

    std::memset(m_buffer, 0, sizeof(m_buffer));
    m_finished = true;
}

void CMD5Context::transform(const unsigned char* block)
{
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i)
    {
        x[i] = readWord(block + 4 * i);
    }
    std::uint32_t v[4] = {m_state[0], m_state[1], m_state[2], m_state[3]};
    steps(v, x, std::make_index_sequence<64>());
    for (int i = 0; i < 4; ++i)
    {
        m_state[i] += v[i];
    }
    std::memset(x, 0, sizeof(x));
}

} // namespace Hash
