#pragma once

// The process's FreeType library. Used by the font module's font files.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace Fonts
{

// The process's FreeType library. Faces are created and destroyed under its lock, as FreeType asks;
// each face is then used by one thread at a time.
struct CFreeTypeLibrary
{
    FT_Library Library;
    std::mutex Lock;
};

CFreeTypeLibrary& FreeTypeLibrary();

} // namespace Fonts
