/*
 * Computes SHA-1 incrementally: Update compresses each full 64-byte block and leaves the remainder
 * in m_buffer, whose fill level is not stored but derived from m_bitCount. The first GetDigest
 * pads the message through Update and keeps the result in m_digest, so later calls copy the same
 * bytes until Reset starts a new message.
 */
#include "SHA1.h"

#include "Orv/Exceptions.h"

#include <cstring>

namespace Hash
{

namespace
{

inline std::uint32_t rotateLeft(std::uint32_t x, int n)
{
    // n must lie in 1 to 31, as a shift by 32 is undefined; the callers pass 1, 5 and 30.
    return (x << n) | (x >> (32 - n));
}

} // namespace

void Sha1InitialState(std::uint32_t (&state)[5])
{
    state[0] = 0x67452301;
    state[1] = 0xEFCDAB89;
    state[2] = 0x98BADCFE;
    state[3] = 0x10325476;
    state[4] = 0xC3D2E1F0;
}

void Sha1Compress(std::uint32_t (&state)[5], const unsigned char* block)
{
    std::uint32_t w[80];
    // The words are read big-endian whatever the host's byte order: 61 62 63 80 becomes
    // 0x61626380.
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
               std::uint32_t(block[4 * i + 2]) << 8 | std::uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 80; ++i)
        w[i] = rotateLeft(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 80; ++i)
    {
        std::uint32_t f, k;
        if (i < 20)
        {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        }
        else if (i < 40)
        {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        }
        else if (i < 60)
        {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        }
        else
        {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const std::uint32_t t = rotateLeft(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = rotateLeft(b, 30);
        b = a;
        a = t;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

void CSHA1Context::Reset()
{
    m_finished = false;
    Sha1InitialState(m_state);
    m_bitCount = 0;
}

void CSHA1Context::processBuffer(const unsigned char* block)
{
    Sha1Compress(m_state, block);
}

void CSHA1Context::Update(const unsigned char* data, unsigned long long length)
{
    // The length bound keeps 8 * length plus the bits already counted within 64 bits.
    if (m_finished || (data == nullptr && length > 0) || length > (~0ULL - m_bitCount) / 8)
        ORV_INTERNAL_ERROR();
    // After 70 bytes the count is 560 bits, so 560 / 8 % 64 = 6 bytes wait in the buffer.
    size_t used = static_cast<size_t>(m_bitCount / 8 % 64);
    m_bitCount += 8 * length;
    if (used > 0)
    {
        const size_t take = length < 64 - used ? static_cast<size_t>(length) : 64 - used;
        std::memcpy(m_buffer + used, data, take);
        data += take;
        length -= take;
        used += take;
        // A block that is still not full waits for the next call; a full one must be compressed
        // before the tail below overwrites the buffer.
        if (used < 64)
            return;
        processBuffer(m_buffer);
    }
    for (; length >= 64; length -= 64, data += 64)
        processBuffer(data);
    if (length > 0)
        std::memcpy(m_buffer, data, static_cast<size_t>(length));
}

void CSHA1Context::finish()
{
    if (m_finished)
        ORV_INTERNAL_ERROR();
    // Taken before the padding, because Update counts the padding bytes too.
    const unsigned long long bits = m_bitCount;
    static const unsigned char padding[64] = {0x80};
    const size_t used = static_cast<size_t>(bits / 8 % 64);
    // Leaves exactly 8 bytes of a block for the length: 3 used bytes get 53 (3 + 53 + 8 = 64), 60
    // used bytes get 60 and spill into a second block (128).
    const size_t padLength = used < 56 ? 56 - used : 120 - used;
    unsigned char length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    Update(padding, padLength);
    Update(length, 8);
    // Through volatile the compiler must carry out the stores, though nothing reads the zeros.
    volatile unsigned char* wipe = m_buffer;
    for (size_t i = 0; i < sizeof m_buffer; ++i)
        wipe[i] = 0;
    for (int i = 0; i < 20; ++i)
        m_digest[i] = static_cast<unsigned char>(m_state[i / 4] >> (24 - 8 * (i % 4)));
    // Set only after the padding, since Update refuses a finished context.
    m_finished = true;
}

void CSHA1Context::GetDigest(unsigned char* digest)
{
    if (!m_finished)
        finish();
    std::memcpy(digest, m_digest, 20);
}

} // namespace Hash
