#pragma once

// Skipping bytes of a stream that cannot seek. Used by the engine's streams.

#include "Image/ReadImageStream.h"

namespace Image
{

// Skip for streams that cannot seek: reads the next count bytes and drops them; answers how many there were.
int SkipByReading(CReadImageStream& stream, int count);

} // namespace Image
