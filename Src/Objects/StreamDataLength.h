#pragma once

// Where the data of a stream read from a file ends. Used by the objects as streams load.

#include "Orv/Files.h"

namespace Pagewright
{

// Where the data of a stream read from a file ends.
namespace StreamDataLength
{

// Whether "endstream" follows length bytes of data at dataStart, directly or after one or two bytes
// of end of line.
bool IsCorrect(Orv::CBaseFile& file, long long dataStart, long long length);

// The length found by scanning the raw bytes for "endstream", the end of line before it excluded; -1
// when the file holds no "endstream" after dataStart. Used for every stream whose /Length is wrong:
// the bytes of a stream need not be PDF syntax.
long long Rescan(Orv::CBaseFile& file, long long dataStart);

} // namespace StreamDataLength

} // namespace Pagewright
