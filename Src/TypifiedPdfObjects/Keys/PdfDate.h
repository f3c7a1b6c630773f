#pragma once

// Reading and writing PDF date strings. Used by the wrappers' typed key access.

#include "Orv/String.h"
#include "Orv/Time.h"

namespace Pagewright
{

// PDF date strings: D:YYYYMMDDHHmmSSOHH'mm' with everything after the year optional.
class CPdfDate
{
public:
    // Reads the text as a date and answers the instant in universal time; false when the text does not
    // start with a four-digit year. A missing month or day means 1; an offset +HH'mm' means the local
    // time is that far ahead of universal time.
    static bool Parse(const Orv::CString& text, Orv::CTime& time);
    // "D:YYYYMMDDHHmmSSZ'" in universal time.
    static Orv::CString Format(const Orv::CTime& time);
};

} // namespace Pagewright
