#pragma once

namespace Pagewright
{

// The object-library version the library is built against.
inline constexpr unsigned UserModuleOrvikObjVersion = 1108;

// Raises an internal error unless the object library's reported version is the one the library is
// built against.
void CheckOrvikObjectsVersion(unsigned reported);

} // namespace Pagewright
