/*
 * Shortens a path for display by dropping its leading folders one at a time until root, dots,
 * remaining folders and file name fit. The remaining functions only raise an internal error.
 */
#include "FileTools.h"

#include "Orv/Exceptions.h"
#include "Orv/FileSystem.h"

namespace File
{

Orv::CUnicodeString AbbreviateName(const Orv::CUnicodeString& path, int maximumLength, bool keepName)
{
    if (path.GetLength() <= maximumLength)
        return path;
    const Orv::CUnicodeString name = Orv::FileSystem::GetNameExt(path);
    if (name.GetLength() > maximumLength)
        return keepName ? name : Orv::CUnicodeString();
    const Orv::CUnicodeString root = Orv::FileSystem::GetRoot(path) + L"...";
    Orv::CUnicodeString folders = Orv::FileSystem::GetPath(path);
    const int room = maximumLength - name.GetLength() - root.GetLength();
    // Not even one folder character fits beside root and dots. The name alone is known to fit by
    // now, so keepName plays no part.
    if (room < 1)
        return name;
    while (folders.GetLength() > room)
    {
        int next = -1;
        // Starts at 1 to pass over the leading separator; from 0 the cut would remove nothing and
        // the loop would never end. With room 6, "\one\two\" (9) is cut at index 4 to "\two\" (5).
        for (int i = 1; i < folders.GetLength() && next < 0; ++i)
            if (folders[i] == L'/' || folders[i] == L'\\')
                next = i;
        // A folder part without a further separator cannot shrink by whole folders: it goes.
        if (next < 0)
        {
            folders.Empty();
            break;
        }
        folders = folders.Mid(next);
    }
    return root + folders + name;
}

Orv::CUnicodeString AbbreviateName(const Orv::CUnicodeString& /*path*/, int /*maximumWidth*/,
                                   void* /*device*/, bool /*keepName*/)
{
    ORV_INTERNAL_ERROR();
}

Orv::CUnicodeString AbbreviateName(const Orv::CUnicodeString& /*path*/, void* /*device*/, bool /*keepName*/)
{
    ORV_INTERNAL_ERROR();
}

bool SetFileCompression(HANDLE /*file*/, bool /*compressed*/)
{
    ORV_INTERNAL_ERROR();
}

bool GetFileCompression(HANDLE /*file*/)
{
    ORV_INTERNAL_ERROR();
}

} // namespace File
