#pragma once

// Paths shortened for display and other file helpers. Part of the tools library.

#include "ResourceFile.h"

#include "Orv/String.h"
#include "WinEmu/WinEmu.h"

namespace File
{

// The path shortened for display to at most maximumLength characters: root, "...", the last folders
// that fit and the file name. When the file name alone is too long, the name with keepName, else empty.
Orv::CUnicodeString AbbreviateName(const Orv::CUnicodeString& path, int maximumLength, bool keepName);
// Shortening to a width measured on a device, and the compression attribute of a file, have no
// equivalent here: each is an internal error.
Orv::CUnicodeString AbbreviateName(const Orv::CUnicodeString& path, int maximumWidth, void* device,
                                   bool keepName);
Orv::CUnicodeString AbbreviateName(const Orv::CUnicodeString& path, void* device, bool keepName);
bool SetFileCompression(HANDLE file, bool compressed);
bool GetFileCompression(HANDLE file);

// A resource of a loaded module as a read-only file, opened by type and then name.
class CResourceFile : public ::CResourceFile
{
public:
    CResourceFile() = default;
    CResourceFile(const wchar_t* type, const wchar_t* name, void* module)
        : ::CResourceFile(name, type, module)
    {
    }

    void Open(const wchar_t* type, const wchar_t* name, void* module)
    {
        ::CResourceFile::Open(name, type, module);
    }
};

} // namespace File
