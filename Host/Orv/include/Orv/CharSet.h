#pragma once

// The object library's set of byte values.

#include <cstdint>

namespace Orv
{

// A set of the 256 byte values.
class CCharSet
{
public:
    constexpr CCharSet() noexcept = default;

    constexpr void Add(unsigned char c) noexcept { m_bits[c >> 6] |= std::uint64_t(1) << (c & 63); }
    constexpr void Remove(unsigned char c) noexcept { m_bits[c >> 6] &= ~(std::uint64_t(1) << (c & 63)); }
    constexpr bool Contains(unsigned char c) const noexcept { return (m_bits[c >> 6] >> (c & 63) & 1) != 0; }
    constexpr bool IsEmpty() const noexcept { return (m_bits[0] | m_bits[1] | m_bits[2] | m_bits[3]) == 0; }

private:
    std::uint64_t m_bits[4] = {};
};

} // namespace Orv
