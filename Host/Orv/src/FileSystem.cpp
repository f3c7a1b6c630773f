#include "Orv/FileSystem.h"

#include "FileErrors.h"
#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Orv
{

namespace
{

bool isSeparator(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

CUnicodeString join(const CUnicodeString& folder, const CUnicodeString& name)
{
    if (folder.IsEmpty())
        return FileSystem::NormalizePath(name);
    int skip = 0;
    while (skip < name.GetLength() && isSeparator(name[skip]))
        ++skip;
    CUnicodeString result = folder;
    if (!isSeparator(result[result.GetLength() - 1]))
        result += L'/';
    result += name.Mid(skip);
    return FileSystem::NormalizePath(result);
}

} // namespace

CUnicodeString FileSystem::NormalizePath(const CUnicodeString& path)
{
    CUnicodeString result = path;
    result.Replace(L'\\', L'/');
    return result;
}

CUnicodeString FileSystem::Merge(const CUnicodeString& folder, const CUnicodeString& name)
{
    return join(folder, name);
}

CUnicodeString FileSystem::Merge(const CUnicodeString& folder, const CUnicodeString& name,
                                 const CUnicodeString& extension)
{
    if (extension.IsEmpty())
        return join(folder, name);
    return join(folder, name + L"." + (extension[0] == L'.' ? extension.Mid(1) : extension));
}

CUnicodeString FileSystem::MergePath(const CUnicodeString& folder, const CUnicodeString& subfolder)
{
    if (!subfolder.IsEmpty() && isSeparator(subfolder[0]))
        return NormalizePath(subfolder);
    return join(folder, subfolder);
}

bool FileSystem::AccessFile(const CUnicodeString& path, unsigned mode)
{
    if (mode != AccessExists)
        ORV_INTERNAL_ERROR();
    CString native;
    return TryNativePath(path, native) && ::access(native.c_str(), F_OK) == 0;
}

bool FileSystem::AccessDir(const CUnicodeString& path)
{
    struct stat status
    {
    };
    return ::stat(ToNativePath(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void FileSystem::MakeDir(const CUnicodeString& path, bool recursive)
{
    CString native = ToNativePath(path);
    while (native.GetLength() > 1 && native[native.GetLength() - 1] == '/')
        native = native.Left(native.GetLength() - 1);
    if (recursive)
    {
        // Each missing parent in turn; parents that exist already are fine.
        for (int i = 1; i < native.GetLength(); ++i)
        {
            if (native[i] != '/')
                continue;
            const CString parent = native.Left(i);
            if (::mkdir(parent.c_str(), 0777) != 0 && errno != EEXIST)
                ThrowFileErrno(errno, path);
        }
    }
    if (::mkdir(native.c_str(), 0777) != 0)
        ThrowFileErrno(errno, path);
}

void FileSystem::Remove(const CUnicodeString& path)
{
    if (::unlink(ToNativePath(path).c_str()) != 0)
        ThrowFileErrno(errno, path);
}

} // namespace Orv
