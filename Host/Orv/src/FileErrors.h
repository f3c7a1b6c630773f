#pragma once

// The file exceptions of failed system calls. Used by the object library's files.

#include "Orv/String.h"

namespace Orv
{

// Raises the CFileException of a failed system call: the kind and the Windows error that match errno.
[[noreturn]] void ThrowFileErrno(int error, const CUnicodeString& fileName);

// The system's reason for a failure of the kind with the Windows error (0 for none), as strerror gives it
// ("No such file or directory"); empty when neither says more than the kind.
CUnicodeString FileErrorReason(int kind, int osError);

// The path as the system takes it: UTF-8, backslashes turned into slashes. A path holding a zero
// character raises kind badPath.
CString ToNativePath(const CUnicodeString& path);
// The same answering false instead of raising.
bool TryNativePath(const CUnicodeString& path, CString& native);

} // namespace Orv
