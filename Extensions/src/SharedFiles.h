#pragma once

#include "Orv/String.h"

// The named folder of the section "Folders" of "SharedFiles.ini" in the resources folder, taken
// relative to that folder; the default (joined likewise) when the settings do not name it.
Orv::CUnicodeString GetSharedFilesFolder(const Orv::CUnicodeString& name,
                                         const Orv::CUnicodeString& defaultValue);
bool HasSharedFilesFolder(const Orv::CUnicodeString& name);
