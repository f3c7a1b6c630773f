#pragma once

// New temporary files made safely.

#include "Orv/Api.h"
#include "Orv/String.h"

namespace Orv::TempFile
{

// Creates a new empty file in the system's temporary folder ($TMPDIR, else /tmp) and answers its path:
// the prefix, a unique part and "." with the extension (no dot when the extension is empty). The file is
// created exclusively (never an existing file or link) and readable and writable by its owner only.
// A prefix or extension holding a folder separator or a zero character is an internal error; failures raise
// CFileException.
ORV_API CUnicodeString New(const CUnicodeString& prefix, const CUnicodeString& extension);

// Removes the file; answers false when it could not. Never raises, so destructors may call it.
ORV_API bool Delete(const CUnicodeString& path);

} // namespace Orv::TempFile
