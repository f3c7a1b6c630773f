#include "Sha1HashAlgorithm.h"

#include "SHA1.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace
{

// SHA-1 counts the message in bits in 64 bits.
constexpr std::uint64_t byteLimit = std::uint64_t(1) << 61;

} // namespace

void CSha1HashAccumulator::Reset()
{
    Hash::Sha1InitialState(m_state);
    m_used = 0;
    m_total = 0;
}

void CSha1HashAccumulator::processBuffer()
{
    Hash::Sha1Compress(m_state, m_buffer);
    m_used = 0;
}

void CSha1HashAccumulator::Append(const unsigned char* data, int size)
{
    if (m_total + static_cast<std::uint64_t>(size) >= byteLimit)
        ORV_INTERNAL_ERROR();
    m_total += static_cast<std::uint64_t>(size);
    while (size > 0)
    {
        const int take = std::min<int>(size, 64 - static_cast<int>(m_used));
        std::memcpy(m_buffer + m_used, data, static_cast<size_t>(take));
        m_used += static_cast<std::uint32_t>(take);
        data += take;
        size -= take;
        if (m_used == 64)
            processBuffer();
    }
}

void CSha1HashAccumulator::AppendPadding()
{
    if (m_total >= byteLimit)
        ORV_INTERNAL_ERROR();
    const std::uint64_t bits = m_total * 8;
    m_buffer[m_used++] = 0x80;
    if (m_used > 56)
    {
        std::memset(m_buffer + m_used, 0, 64 - m_used);
        processBuffer();
    }
    std::memset(m_buffer + m_used, 0, 56 - m_used);
    for (int i = 0; i < 8; ++i)
        m_buffer[56 + i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    processBuffer();
}

std::array<unsigned char, 20> CSha1HashAccumulator::GetDigest() const
{
    if (m_used != 0)
        ORV_INTERNAL_ERROR();
    std::array<unsigned char, 20> digest;
    for (int i = 0; i < 20; ++i)
        digest[i] = static_cast<unsigned char>(m_state[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

void CSha1HashAlgorithm::ProcessData(const void* data, int size)
{
    CheckData(data, size);
    m_accumulator.Append(static_cast<const unsigned char*>(data), size);
}

std::array<unsigned char, 20> CSha1HashAlgorithm::GetResult() const
{
    CSha1HashAccumulator copy = m_accumulator;
    copy.AppendPadding();
    return copy.GetDigest();
}

void CSha1HashAlgorithm::GetResult(Orv::CArray<unsigned char>& result) const
{
    const std::array<unsigned char, 20> digest = GetResult();
    result.SetSize(0);
    result.Append(digest.data(), 20);
}
