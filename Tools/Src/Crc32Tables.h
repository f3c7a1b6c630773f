#pragma once

// The tables of the reflected CRC-32, shared by the tools' CRC-32 and the extension utilities' CRC digests.

#include <cstdint>

namespace Hash
{

// The tables of the reflected CRC-32 (polynomial 0xEDB88320, zlib's): Table[0] is the byte-wise table,
// Table[1..3] its companions for four bytes at a step.
struct CCrc32Tables
{
    std::uint32_t Table[4][256];
};

constexpr CCrc32Tables MakeCrc32Tables()
{
    CCrc32Tables t{};
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        std::uint32_t r = i;
        for (int k = 0; k < 8; ++k)
            r = (r >> 1) ^ ((r & 1) != 0 ? 0xEDB88320u : 0u);
        t.Table[0][i] = r;
    }
    for (int j = 1; j < 4; ++j)
        for (int i = 0; i < 256; ++i)
            t.Table[j][i] = (t.Table[j - 1][i] >> 8) ^ t.Table[0][t.Table[j - 1][i] & 0xFF];
    return t;
}

inline constexpr CCrc32Tables Crc32Tables = MakeCrc32Tables();

} // namespace Hash
