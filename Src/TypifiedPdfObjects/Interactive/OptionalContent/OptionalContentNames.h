#pragma once

// The PDF names of optional-content dictionaries. Used by the optional-content wrappers.

#include "Orv/String.h"

// PDF names of optional-content dictionaries that the library-wide name list does not hold.
namespace OptionalContentNames
{
inline const Orv::CString Configs{"Configs"};
inline const Orv::CString ListMode{"ListMode"};
inline const Orv::CString Locked{"Locked"};
inline const Orv::CString OCG{"OCG"};
inline const Orv::CString OFF{"OFF"};
inline const Orv::CString ON{"ON"};
inline const Orv::CString RBGroups{"RBGroups"};
inline const Orv::CString Usage{"Usage"};
} // namespace OptionalContentNames
