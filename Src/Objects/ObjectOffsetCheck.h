#pragma once

// Whether an object's header starts at an offset. Used by the reader and the objects to confirm the offsets
// of the cross-reference data.

#include "Orv/Files.h"

namespace Pagewright
{

// Whether an indirect object's header (number, generation, "obj") starts at the absolute offset; on
// success number and generation hold the values read. Looks at 32 bytes from the byte before the offset.
// headerSize, when given, gets the header's length up to the end of "obj" where a lexer would read it as
// exactly these three lexemes (blanks between them and no regular byte after "obj"), else 0: the body
// may then be read from there without reading the header again.
bool IsCorrectObjectOffset(Orv::CBaseFile& file, long long offset, int& number, int& generation,
                           int* headerSize = nullptr);

} // namespace Pagewright
