#pragma once

// Public interface of an ICC profile stream. Reached from ICCBased colour spaces, images and output intents.

#include "IPdfTypifiedItem.h"

namespace Pagewright
{

// The number of colour components of an ICC profile (/N); -1 when not set.
enum TICCColours : int
{
    ICCColoursNotSet = -1,
    ICCColoursGray = 1,
    ICCColoursRGB = 3,
    ICCColoursCMYK = 4,
};

// An ICC profile stream: of an ICCBased colour space, of an image or the destination profile of an
// output intent. It is also an IStreamObject (reached by a cross-cast), for its filters and data.
class ORV_INTERFACE IICCProfileObject : public IPdfTypifiedObject
{
public:
    // The integer under /N; -1 when absent, not an integer or beyond 32 bits.
    virtual int GetN() const = 0;
    virtual void SetN(TICCColours colours) = 0;
    ~IICCProfileObject() override = default;
};

} // namespace Pagewright
