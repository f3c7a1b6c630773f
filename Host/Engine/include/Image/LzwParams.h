#pragma once

// The parameters of the engine's LZW decoder. Used by the filters.

#include "Orv/BinaryAttributes.h"
#include "Orv/Api.h"

namespace Image
{

// Attribute bits of ILzwParams.
enum TLzwAttributes : unsigned int
{
    // Codes are packed most significant bit first, as PDF and TIFF write them (the only packing read).
    LzwMsbFirstCodes = 1,
};

// Settings of an LZW decoding stream.
class ORV_INTERFACE ILzwParams : public virtual IBinaryAttributes
{
public:
    // 1 (the default): the code width grows one code early, as PDF's /EarlyChange 1 says; 0: it grows
    // when the table is full. Other values are taken as 1.
    virtual void SetEarlyChange(int earlyChange) = 0;
    virtual int GetEarlyChange() const = 0;
    ~ILzwParams() override = default;
};

} // namespace Image
