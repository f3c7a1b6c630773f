#pragma once

// Table-driven CRCs of 1 to 32 bits on the digest interface. Part of the extension utilities.

#include "HashAlgorithm.h"

#include <cstdint>

// The parameters of a table-driven CRC of 1 to 32 bits. A CRC keeps a pointer to its record and fills
// the table on first use, so the record must outlive it (typically a static constant).
struct CCrcHashAlgorithmParams
{
    enum TBitOrder
    {
        BO_LsbFirst = 0, // reflected
        BO_MsbFirst = 1,
    };

    std::int32_t Width;
    // The generator without its top bit, most significant bit first, right-aligned in Width bits.
    std::uint32_t Polynome;
    // In the result's bit order.
    std::uint32_t InitialValue;
    std::uint32_t FinalXorMask;
    TBitOrder DataBitOrder;
    TBitOrder ResultBitOrder;
    bool DivisionTableInitialized;
    std::uint32_t DivisionTable[256];

    void InitializeDivisionTable();
    // The record as the source text of a constant initialiser.
    Orv::CUnicodeString Dump() const;
};

// zlib's CRC-32, its table ready-made.
extern const CCrcHashAlgorithmParams ZlibCrc32Params;

class CCrcHashAlgorithm : public CHashAlgorithm
{
public:
    explicit CCrcHashAlgorithm(const CCrcHashAlgorithmParams& params);

    void ProcessData(const void* data, int size) override;
    // ceil(Width / 8) bytes in the result's bit order.
    void GetResult(Orv::CArray<unsigned char>& result) const override;
    void Reset() override;
    // The CRC right-aligned.
    std::uint32_t GetResult() const;

private:
    std::uint32_t resultRegister() const;

    const CCrcHashAlgorithmParams* m_params;
    std::uint32_t m_register = 0;
};
