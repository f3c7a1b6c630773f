#pragma once

// Creating an object of another module by its registered name, where the library cannot do without it. Used
// by the fonts, shaping, security and document layers.

#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

namespace Pagewright
{

// An outside module created by its registered name; a name not registered, or an object without the
// interface, is an internal error.
template <class T>
Orv::CPtr<T> CreateOutsideModule(const wchar_t* name)
{
    Orv::CPtr<T> module = Orv::DynamicPtrCast<T>(Orv::DoCreateObject(name));
    if (!module)
        ORV_INTERNAL_ERROR();
    return module;
}

} // namespace Pagewright
