#pragma once

// A digest held as a value. Used by the security handler for its MD5 and SHA digests.

#include <cstdint>

namespace Hash
{

// A digest held as a value: N 32-bit words, each stored little-endian in the byte form.
template <int N>
struct CHashDigest
{
    static constexpr int ByteCount = 4 * N;

    std::uint32_t Words[N] = {};

    void GetBytes(unsigned char* out) const
    {
        for (int i = 0; i < N; ++i)
        {
            for (int b = 0; b < 4; ++b)
            {
                out[4 * i + b] = static_cast<unsigned char>(Words[i] >> (8 * b));
            }
        }
    }

    void SetBytes(const unsigned char* in)
    {
        for (int i = 0; i < N; ++i)
        {
            Words[i] = std::uint32_t(in[4 * i]) | std::uint32_t(in[4 * i + 1]) << 8 |
                       std::uint32_t(in[4 * i + 2]) << 16 | std::uint32_t(in[4 * i + 3]) << 24;
        }
    }
};

} // namespace Hash
