#pragma once

// The engine's byte sink. Used by the writer.

#include "Orv/Api.h"
#include "Orv/Object.h"

namespace Image
{

// Origin of a seek: the start, the current position or the end of the stream.
enum TSeekPosition
{
    SeekFromBegin = 0,
    SeekFromCurrent = 1,
    SeekFromEnd = 2,
};

// A byte sink, possibly with random access.
class ORV_INTERFACE IWriteStream : public virtual Orv::IObject
{
public:
    ~IWriteStream() override = default;

    virtual void Write(const void* data, int count) = 0;
    virtual bool HasRandomAccess() const = 0;
    virtual void Seek(int offset, TSeekPosition from) = 0;
};

} // namespace Image
