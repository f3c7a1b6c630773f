/*
 * Extends a running CRC-32 by table lookup: single bytes until the address is aligned, then whole
 * words, then the leftover bytes. The finished value is stored after each Update, so data may
 * arrive in pieces and the digest can be taken between them.
 */
#include "CRC32.h"

#include "Crc32Tables.h"

#include "Orv/Exceptions.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace Hash
{

void CCRC32Context::Update(const unsigned char* data, unsigned int length)
{
    if (data == nullptr && length > 0)
        ORV_INTERNAL_ERROR();
    const auto& t = Crc32Tables.Table;
    // Undoes the inversion that ended the previous call, so the calculation continues where it
    // stopped.
    std::uint32_t c = ~m_value;
    while (length > 0 && reinterpret_cast<std::uintptr_t>(data) % 4 != 0)
    {
        c = (c >> 8) ^ t[0][(c ^ *data++) & 0xFF];
        --length;
    }
    const auto step = [&]
    {
        std::uint32_t word;
        std::memcpy(&word, data, 4);
        // The tables expect the first byte in the lowest bits, hence the swap on big-endian
        // machines.
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap32(word);
        c ^= word;
        c = t[3][c & 0xFF] ^ t[2][(c >> 8) & 0xFF] ^ t[1][(c >> 16) & 0xFF] ^ t[0][c >> 24];
        data += 4;
    };
    for (; length >= 32; length -= 32)
        for (int i = 0; i < 8; ++i)
            step();
    for (; length >= 4; length -= 4)
        step();
    while (length-- > 0)
        c = (c >> 8) ^ t[0][(c ^ *data++) & 0xFF];
    m_value = ~c;
}

void CCRC32Context::GetDigest(unsigned char* digest) const
{
    for (int i = 0; i < 4; ++i)
        digest[i] = static_cast<unsigned char>(m_value >> (24 - 8 * i));
}

} // namespace Hash
