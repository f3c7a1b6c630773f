#pragma once

// The MD5 digest. Used by the security handler and the extension utilities' MD5 digest.

#include <cstdint>

namespace Hash
{

// The MD5 message digest of RFC 1321. A plain value used on the stack; Reset before feeding it.
class CMD5Context
{
public:
    static constexpr int DigestSize = 16;

    void Reset();
    // Adds bytes; calling it on a finished context is an internal error.
    void Update(unsigned char const* data, unsigned int length);
    // Finishes the digest on the first call and writes its 16 bytes; later calls write the same bytes.
    void GetDigest(unsigned char* out);

private:
    void transform(const unsigned char* block);
    void finish();

    bool m_finished = false;
    std::uint32_t m_state[4] = {};
    std::uint32_t m_bitCount[2] = {}; // low, high
    unsigned char m_buffer[64] = {};
};

} // namespace Hash
