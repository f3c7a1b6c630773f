#pragma once

// A 32-bit rotate-and-xor checksum on the digest interface. Part of the extension utilities.

#include "HashAlgorithm.h"

#include "Orv/CharSet.h"

#include <cstdint>

// A 32-bit rotate-and-xor checksum: per byte, state = rotl(state, 5) ^ byte.
class CChecksumHashAlgorithm : public CHashAlgorithm
{
public:
    void ProcessData(const void* data, int size) override;
    // Four bytes, least significant first.
    void GetResult(Orv::CArray<unsigned char>& result) const override;
    void Reset() override { m_state = 0; }

    // The members in ascending order, each taken as a signed character widened with its sign.
    void Add(const Orv::CCharSet& set);

private:
    void step(std::uint32_t value) { m_state = ((m_state << 5) | (m_state >> 27)) ^ value; }

    std::uint32_t m_state = 0;
};
