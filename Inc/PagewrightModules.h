#pragma once

// How a client loads the library and creates its objects by registered name. Included by every client before
// it calls into the library.

#include "Orv/Object.h"
#include "Orv/Registry.h"
#include "Orv/SharedLibrary.h"
#include "Orv/String.h"

namespace Pagewright
{

// Loads the engine modules the library stands on and then the library, whose classes register by name as
// it loads. Call it once before creating any object of the library; loading again finds what is loaded.
// False, with the loader's reason in *reason when given, when a module cannot be loaded.
inline bool LoadModules(Orv::CString* reason = nullptr)
{
    return Orv::LoadModule("liborvengine.so", reason) && Orv::LoadModule("libpagewright.so", reason);
}

// A new object of a registered class (or the single one of a singleton class) through the interface asked
// for; null when the name is not registered or the class lacks the interface.
template <class T>
Orv::CPtr<T> CreateObject(const wchar_t* name)
{
    return Orv::DynamicPtrCast<T>(Orv::DoCreateObject(name));
}

} // namespace Pagewright
