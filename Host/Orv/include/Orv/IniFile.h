#pragma once

// The object library's settings files. Used by the CMaps and the tools for their resource settings.

#include "Orv/Api.h"
#include "Orv/String.h"

namespace Orv
{

// A settings file of sections in brackets and key=value lines; ";" starts a comment line. Section and
// key names compare without case; the file is read as UTF-8 (a byte-order mark is skipped).
class ORV_API CIniFile
{
public:
    explicit CIniFile(const CUnicodeString& path);

    // The value, trimmed; the default when the file, the section or the key is missing.
    CUnicodeString GetString(const CUnicodeString& section, const CUnicodeString& key,
                             const CUnicodeString& defaultValue) const;

private:
    CUnicodeString m_path;
};

namespace FileSystem
{

// The folder of the library's resources: the one set by SetResourcesDir, else $ORV_RESOURCES_DIR, else
// "Resources" beside the object library.
ORV_API CUnicodeString GetResourcesDir();
ORV_API void SetResourcesDir(const CUnicodeString& folder);

} // namespace FileSystem

} // namespace Orv
