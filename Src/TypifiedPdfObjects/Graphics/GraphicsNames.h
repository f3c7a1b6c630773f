#pragma once

// The PDF names of graphics dictionaries. Used by the graphics wrappers.

#include "Orv/String.h"

// PDF names of graphics dictionaries that the library-wide name list does not hold.
namespace GraphicsNames
{
inline const Orv::CString FunctionType{"FunctionType"};
} // namespace GraphicsNames
