#pragma once

#include "IPdfTypifiedItem.h"

namespace Pagewright
{

class IStreamObject;

// A ToUnicode CMap stream of a font.
class ORV_INTERFACE IUnicodeCMapObject : public IPdfTypifiedObject
{
public:
    // The same wrapper as a stream, for its filters and data.
    virtual IStreamObject* GetAsStreamObject() = 0;
    ~IUnicodeCMapObject() override = default;
};

} // namespace Pagewright
