#pragma once

// The product name and version of the library. Used by the console frameworks for their titles and settings
// paths.

#include "Orv/Geometry.h"
#include "Orv/String.h"

// The product name and version of this library, fixed when it is built; programs have no version
// resources here, so these stand for them.
Orv::CUnicodeString GetCurrentProductName();
Orv::CVersion GetCurrentProductVersion();
// The version as its four decimal parts separated by dots.
Orv::CUnicodeString GetCurrentProductVersionText();
// Version resources hold no private build description here: always an internal error.
Orv::CUnicodeString GetPrivateBuildDescription();
