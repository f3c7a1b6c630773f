#pragma once

// Symbols of shared libraries loaded at their first use.

#include "Orv/Api.h"
#include "Orv/String.h"

namespace Orv
{

// The address of a symbol of a shared library that is loaded when first asked for and stays loaded for
// the rest of the process, so that code needing an outside library for a few operations does not make
// every program that loads it map that library too. A library or a symbol that cannot be found is an
// internal error (traced with the loader's reason).
ORV_API void* GetSharedLibrarySymbol(const char* library, const char* symbol);

// The same as a pointer of the function's own type.
template <class F>
F GetSharedLibraryFunction(const char* library, const char* symbol)
{
    return reinterpret_cast<F>(GetSharedLibrarySymbol(library, symbol));
}

// Loads a module (a shared library whose classes register themselves as it loads) by file name: from the
// folder of the object library first, where an installation keeps its modules, then from the loader's
// search path; a name with a folder is loaded from there. The module stays loaded. False, with the loader's
// reason in *reason when given, when it cannot be loaded.
ORV_API bool LoadModule(const char* fileName, CString* reason = nullptr);

} // namespace Orv
