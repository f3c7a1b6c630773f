#pragma once

// Public interface of an object's place in the file it is read from, while its text has not been read yet.
// Held by the objects that load on demand.

#include "Orv/Object.h"

namespace Pagewright
{

// Where the text of an object read from a file lies, while the object has not read it yet.
class ORV_INTERFACE IPdfObjectMoniker : public virtual Orv::IObject
{
public:
    // 0: a position in the document's file (CPdfObjectMoniker); 1: a slot of an object stream
    // (CPdfCompressedObjectMoniker).
    virtual int GetType() const = 0;
    ~IPdfObjectMoniker() override = default;
};

} // namespace Pagewright
