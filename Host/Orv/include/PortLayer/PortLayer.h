#pragma once

// The port layer's list of the modules that have attached and whether their attach failed. The path
// is the module's own business here; nothing asks for it back.

#include "Orv/Api.h"
#include "WinEmu/WinEmu.h"

namespace PortLayer
{

// A module added again replaces its earlier entry.
ORV_API void AddModuleW(HMODULE module, const wchar_t* path, bool attachFailed);
ORV_API void DeleteModule(HMODULE module);

// True when the module is in the list; its attach result goes to attachFailed when that is not null.
ORV_API bool FindModule(HMODULE module, bool* attachFailed);

} // namespace PortLayer
