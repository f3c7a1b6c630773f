#pragma once

// The object-library version the library is built against, checked as the library loads.

namespace Pagewright
{

// The object-library version the library is built against.
inline constexpr unsigned UserModuleOrvikObjVersion = 1108;

// Made when the library loads: raises an internal error unless the object library's reported version
// is the one the library is built against.
class COrvikObjVersionChecker
{
public:
    explicit COrvikObjVersionChecker(unsigned reported);
};

} // namespace Pagewright
