#pragma once

// SHA-1 on the digest interface, over the tools' SHA-1 compression. Part of the extension utilities.

#include "HashAlgorithm.h"

#include <array>
#include <cstdint>

// The SHA-1 engine: the state, a block buffer and the byte count.
class CSha1HashAccumulator
{
public:
    CSha1HashAccumulator() { Reset(); }

    void Reset();
    void Append(const unsigned char* data, int size);
    // The padding and the length; the buffer is empty afterwards.
    void AppendPadding();
    std::array<unsigned char, 20> GetDigest() const;

private:
    void processBuffer();

    std::uint32_t m_state[5];
    unsigned char m_buffer[64];
    std::uint32_t m_used;
    std::uint64_t m_total;
};

class CSha1HashAlgorithm : public CHashAlgorithm
{
public:
    void ProcessData(const void* data, int size) override;
    void GetResult(Orv::CArray<unsigned char>& result) const override;
    void Reset() override { m_accumulator.Reset(); }
    std::array<unsigned char, 20> GetResult() const;

private:
    CSha1HashAccumulator m_accumulator;
};
