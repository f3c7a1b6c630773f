#pragma once

#include "Orv/Api.h"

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

} // namespace Orv
