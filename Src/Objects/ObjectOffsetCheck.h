#pragma once

#include "Orv/Files.h"

namespace Pagewright
{

// Whether an indirect object's header (number, generation, "obj") starts at the absolute offset; on
// success number and generation hold the values read. Looks at 32 bytes from the byte before the offset.
bool IsCorrectObjectOffset(Orv::CBaseFile& file, long long offset, int& number, int& generation);

} // namespace Pagewright
