#pragma once

// The engine's RC4 cipher interface. Used by the security handler.

#include "Orv/Api.h"
#include "Orv/FastArray.h"
#include "Orv/Object.h"

namespace Pagesmith
{

// The RC4 stream cipher.
class ORV_INTERFACE IRc4Encryption : public virtual Orv::IObject
{
public:
    // Takes a key of 1 to 256 bytes (the security handler uses at most 16) and starts a new keystream;
    // an empty or longer key is an internal error.
    virtual void SetKey(const Orv::CFastArray<unsigned char, 32>& key) = 0;
    // Applies the next count bytes of the keystream; input and output are one buffer or two apart.
    virtual void Process(const unsigned char* input, unsigned char* output, int count) = 0;
    ~IRc4Encryption() override = default;
};

} // namespace Pagesmith
