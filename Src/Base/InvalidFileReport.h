#pragma once

namespace Pagewright
{

// The check failure for damaged input that cannot be worked around: ERR_PAGEWRIGHT_INVALID_FILE with the
// text of MSG_PAGEWRIGHT_GENERAL_ERROR.
[[noreturn]] void ThrowInvalidFile();
// The same failure reported as a warning, for damage that is worked around.
void WarnInvalidFile();

} // namespace Pagewright
