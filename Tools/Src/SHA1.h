#pragma once

// The SHA-1 compression function. Used by the extension utilities' SHA-1 digest.

#include <cstdint>

namespace Hash
{

// One SHA-1 compression (FIPS 180) of a 64-byte block into the five state words.
void Sha1Compress(std::uint32_t (&state)[5], const unsigned char* block);
// The state words of a fresh digest.
void Sha1InitialState(std::uint32_t (&state)[5]);

// SHA-1 of FIPS 180 over a plain byte interface. GetDigest finishes the context; only Reset opens it
// again (a new context is already reset).
class CSHA1Context
{
public:
    static constexpr int DigestSize = 20;

    CSHA1Context() { Reset(); }
    void Reset();
    // Adding to a finished context is an internal error.
    void Update(const unsigned char* data, unsigned long long length);
    void GetDigest(unsigned char* digest);

private:
    void finish();
    void processBuffer(const unsigned char* block);

    bool m_finished = false;
    std::uint32_t m_state[5] = {};
    unsigned long long m_bitCount = 0;
    unsigned char m_buffer[64] = {};
    unsigned char m_digest[20] = {};
};

} // namespace Hash
