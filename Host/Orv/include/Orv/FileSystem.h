#pragma once

// The object library's paths and file-system calls.

#include "Orv/Api.h"
#include "Orv/Array.h"
#include "Orv/String.h"

// Paths are wide strings; a backslash is a folder separator like a slash, and names compare with case
// significant, as the file system does.
namespace Orv::FileSystem
{

// Backslashes become slashes.
ORV_API CUnicodeString NormalizePath(const CUnicodeString& path);

// The folder and the file name joined by one separator (the name alone when the folder is empty).
ORV_API CUnicodeString Merge(const CUnicodeString& folder, const CUnicodeString& name);
// The same with "." and the extension after the name (nothing added for an empty extension; a leading
// dot of the extension is not doubled).
ORV_API CUnicodeString Merge(const CUnicodeString& folder, const CUnicodeString& name,
                             const CUnicodeString& extension);
// The subfolder taken relative to the folder; an absolute subfolder is answered as it is.
ORV_API CUnicodeString MergePath(const CUnicodeString& folder, const CUnicodeString& subfolder);

// The mode accepted here is AccessExists, the only one the callers use: true when the path names
// something that exists. Other modes are an internal error.
constexpr unsigned AccessExists = 0xFF00FF00;
ORV_API bool AccessFile(const CUnicodeString& path, unsigned mode);
// True when the path names an existing folder.
ORV_API bool AccessDir(const CUnicodeString& path);

// Creates the folder, and with recursive its missing parents too. An existing folder raises
// CFileException kind alreadyExists; other failures their own kind.
ORV_API void MakeDir(const CUnicodeString& path, bool recursive);

// Removes a file; a failure raises CFileException.
ORV_API void Remove(const CUnicodeString& path);
// Removes a file if it can; a symbolic link is removed, not what it points to.
ORV_API void RemoveIgnoreErrors(const CUnicodeString& path);
// Copies a file over an existing one or to a new one; a failure raises CFileException.
ORV_API void Copy(const CUnicodeString& target, const CUnicodeString& source);
// Removes an empty folder; a failure raises CFileException (a symbolic link is no folder).
ORV_API void DelDir(const CUnicodeString& path);
// The names of the entries of a folder (without "." and ".."), also of links and subfolders, that
// match the mask ("*" or "*.ext"); none for a folder that cannot be read.
ORV_API void GetFilesInDir(const CUnicodeString& folder, const CUnicodeString& mask,
                           CArray<CUnicodeString>& names);

// Parts of a path. The root is "/" for an absolute path (the drive part of this system) and empty for a
// relative one; the path part is everything up to and including the last separator; the name with
// extension what follows it.
ORV_API CUnicodeString GetDrivePath(const CUnicodeString& path);
ORV_API CUnicodeString GetRoot(const CUnicodeString& path);
ORV_API CUnicodeString GetPath(const CUnicodeString& path);
ORV_API CUnicodeString GetNameExt(const CUnicodeString& path);
// This system has no network-share roots: always false.
ORV_API bool IsUNCRootPath(const CUnicodeString& path);
// Names compare with case significant, after normalising their separators; 0 when equal.
ORV_API int CmpNames(const CUnicodeString& a, const CUnicodeString& b);
// Gives a file a new name in one step, replacing a file of that name; a failure raises CFileException.
ORV_API void Rename(const CUnicodeString& from, const CUnicodeString& to);
// The last modification of a file in nanoseconds since 1970; -1 when it does not exist.
ORV_API long long GetModificationTime(const CUnicodeString& path);
// The running program's own file, from the process's link to it; empty when the link cannot be read.
ORV_API CUnicodeString GetEXEFileName();

// The folder where the engine keeps data of its own between runs; every type is the same folder:
// $PAGEWRIGHT_APPDATA_DIR, else $XDG_CACHE_HOME/pagewright (~/.cache/pagewright).
ORV_API CUnicodeString GetApplicationDataPath(int type);
ORV_API void SetApplicationDataPath(const CUnicodeString& folder);

} // namespace Orv::FileSystem
