#pragma once

// The engine's shared folders in its resources directory. Used by the CMaps to find their resource files.

#include "Orv/String.h"

// The engine's shared folders, registered in section "Folders" of "SharedFiles.ini" in the resources
// directory, each relative to that directory.
namespace File
{

bool HasSharedFilesFolder(const Orv::CUnicodeString& folder);
// The shared folder, or the resources directory itself when it is not registered.
Orv::CUnicodeString GetSharedFilesFolder(const Orv::CUnicodeString& folder);

} // namespace File

// The extension tools' form: the default (joined likewise) when the settings do not name the folder,
// an empty result for an empty default.
Orv::CUnicodeString GetSharedFilesFolder(const Orv::CUnicodeString& name,
                                         const Orv::CUnicodeString& defaultValue);
bool HasSharedFilesFolder(const Orv::CUnicodeString& name);
