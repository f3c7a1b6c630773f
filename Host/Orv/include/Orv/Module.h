#pragma once

// The object library's module records and their initialisers.

#include "Orv/Api.h"
#include "WinEmu/WinEmu.h"

namespace Orv
{

using TModuleFunction = void (*)();

// Records a module with its initialiser and de-initialiser. The initialiser runs exactly once, outside
// any static initialiser: at Initialize, or else at the first DoCreateObject after the registration.
// Registering a module again replaces its functions (an initialiser that ran is not run again).
ORV_API void RegisterModule(HMODULE module, TModuleFunction initialize, TModuleFunction deinitialize);
// Forgets the module, running its de-initialiser when its initialiser ran.
ORV_API void UnregisterModule(HMODULE module);
// Runs the initialisers of the modules registered since the last run. An initialiser that raises counts
// as run; the exception passes to the caller.
ORV_API void Initialize();

// The static part lasts from the object library's load to the first EndStaticPart. An internal error
// raised inside it is recorded, and HasStaticPartError then stays true.
ORV_API bool IsInsideStaticPart();
ORV_API void BeginStaticPart();
ORV_API void EndStaticPart();
ORV_API bool HasStaticPartError();
ORV_API void NoteStaticPartError();

// Modules whose resources are searched; a module added twice is listed once.
ORV_API void AddNotUnloadingResourceModule(HMODULE module);
ORV_API void RemoveResourceModule(HMODULE module);

// The object library's version, against which modules are built.
inline constexpr unsigned OrvikObjectsVersion = 1108;
ORV_API unsigned GetOrvikObjectsVersion();

// The handle of the module that contains the given address; the main executable's handle for an
// address in the main executable; null for an address in no module.
ORV_API HMODULE GetModuleHandleOfAddress(const void* address);

// The handle of the calling module: every module has its own copy of this function.
__attribute__((visibility("hidden"))) inline HMODULE GetCurrentModuleHandle()
{
    static const HMODULE module =
        GetModuleHandleOfAddress(reinterpret_cast<const void*>(&GetCurrentModuleHandle));
    return module;
}

namespace Testing
{

ORV_API bool IsModuleRegistered(HMODULE module);
ORV_API bool IsResourceModule(HMODULE module);

} // namespace Testing

} // namespace Orv
