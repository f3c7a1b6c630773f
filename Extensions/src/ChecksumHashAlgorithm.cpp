/*
 * Runs bytes, or the members of a character set, through one 32-bit state that lasts between
 * calls, so data split over several calls gives the same result as one call.
 */
#include "ChecksumHashAlgorithm.h"

void CChecksumHashAlgorithm::ProcessData(const void* data, int size)
{
    CheckData(data, size);
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int i = 0; i < size; ++i)
        step(bytes[i]);
}

void CChecksumHashAlgorithm::GetResult(Orv::CArray<unsigned char>& result) const
{
    result.SetSize(0);
    for (int i = 0; i < 4; ++i)
        result.Add(static_cast<unsigned char>(m_state >> (8 * i)));
}

void CChecksumHashAlgorithm::Add(const Orv::CCharSet& set)
{
    // Member 0x80 enters as 0xFFFFFF80 and so flips the upper 24 bits too, unlike the byte 0x80 in
    // ProcessData.
    for (int c = 0; c < 256; ++c)
        if (set.Contains(static_cast<unsigned char>(c)))
            step(static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c))));
}
