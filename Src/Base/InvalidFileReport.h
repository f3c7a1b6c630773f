#pragma once

// The reports of damaged input, as failures or warnings. Used by every layer that reads data from a file.

#include "PdfErrors.h"

namespace Pagewright
{

// Reports of damaged input. Each carries the detail message as its first parameter and, as its second,
// the place the reader was at (CDamagePlace), when known.
// The check failure for damage that cannot be worked around: ERR_PAGEWRIGHT_INVALID_FILE.
[[noreturn]] void ThrowInvalidFile(const Orv::CMessage& detail = MSG_PAGEWRIGHT_GENERAL_ERROR);
// The same failure reported as a warning, for damage that is worked around.
void WarnInvalidFile(const Orv::CMessage& detail = MSG_PAGEWRIGHT_GENERAL_ERROR);
// Stream data that decodes only in part: ERR_PAGEWRIGHT_BAD_STREAM as a warning.
void WarnBadStream();

} // namespace Pagewright
