#pragma once

// Where the library's code was loaded from, and its loader handle. Used by the platform layer as it attaches
// the library when it loads.

#include "Orv/String.h"
#include "WinEmu/WinEmu.h"

namespace Pagewright::ModuleInfo
{

// The absolute path (UTF-8) of the image that holds the library's code: the shared library, or the
// program the code is linked into. Resolved once; a failure is an internal error.
const char* GetModulePath();

// The loader's handle of that image; the main program's handle when the code is linked into it.
// Resolved once; a failure is an internal error.
HMODULE GetModuleHandle();

} // namespace Pagewright::ModuleInfo

namespace Orv::FileSystem
{

// The module path decoded from UTF-8 (each module has its own); never empty.
CUnicodeString GetCurrentModuleFileName();

} // namespace Orv::FileSystem
