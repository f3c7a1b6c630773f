#pragma once

// The reports of damaged input, as failures or warnings. Used by every layer that reads data from a file.

#include "PdfErrors.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

// Reports of damaged input. Each carries the detail message as its first parameter and, as its second,
// the place the reader was at (CDamagePlace), when known.
// The check failure for damage that cannot be worked around: ERR_PAGEWRIGHT_INVALID_FILE.
// The detail's text takes the parameter, when given.
[[noreturn]] void ThrowInvalidFile(const Orv::CMessage& detail = MSG_PAGEWRIGHT_GENERAL_ERROR,
                                   const Orv::CUnicodeString& parameter = {});
// The same failure reported as a warning, for damage that is worked around.
void WarnInvalidFile(const Orv::CMessage& detail = MSG_PAGEWRIGHT_GENERAL_ERROR);
// Stream data that decodes only in part: ERR_PAGEWRIGHT_BAD_STREAM as a warning.
void WarnBadStream();
// A defect of the file's structure, told to the callback by its message identifier (CStructureWarning),
// whose text takes the parameters: the places of the defect.
void WarnStructure(const Orv::CMessage& message, const Orv::CUnicodeString& p0 = {},
                   const Orv::CUnicodeString& p1 = {}, const Orv::CUnicodeString& p2 = {});
// An exception caught where its damage is worked around, reported as a warning and deleted.
void WarnCaught(Orv::CException* e);
// Each warning above goes to the receiver of its thread (CCallbackWarningRoute): one that refuses the
// repair has the warning raise instead ERR_PAGEWRIGHT_INVALID_FILE without detail, and from then on what
// is caught passes on (Orv::IsWarningRouteStopped), so that the work under way fails.

} // namespace Pagewright
