#pragma once

// The PDF names of font dictionaries. Used by the font wrappers.

#include "Orv/String.h"

// PDF names of font dictionaries that the library-wide name list does not hold.
namespace FontNames
{
inline const Orv::CString StandardEncoding{"StandardEncoding"};
inline const Orv::CString Style{"Style"};
inline const Orv::CString FD{"FD"};
inline const Orv::CString CharProcs{"CharProcs"};
} // namespace FontNames
