#include "FileErrors.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "WinEmu/WinEmu.h"

#include <cerrno>
#include <cstring>

namespace Orv
{

namespace
{

struct CErrnoMapping
{
    int Errno;
    int Kind;
    DWORD WindowsError;
};

constexpr CErrnoMapping errnoMappings[] = {
    {ENOENT, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, CFileException::badPath, ERROR_PATH_NOT_FOUND},
    {ENAMETOOLONG, CFileException::badPath, ERROR_PATH_NOT_FOUND},
    {ELOOP, CFileException::badPath, ERROR_PATH_NOT_FOUND},
    {EMFILE, CFileException::tooManyOpenFiles, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, CFileException::tooManyOpenFiles, ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, CFileException::accessDenied, ERROR_ACCESS_DENIED},
    {EPERM, CFileException::accessDenied, ERROR_ACCESS_DENIED},
    {EROFS, CFileException::accessDenied, ERROR_ACCESS_DENIED},
    {EISDIR, CFileException::accessDenied, ERROR_ACCESS_DENIED},
    {EBADF, CFileException::invalidFile, ERROR_INVALID_HANDLE},
    {ENOTEMPTY, CFileException::removeCurrentDir, ERROR_DIR_NOT_EMPTY},
    {ENOSPC, CFileException::diskFull, ERROR_DISK_FULL},
    {EDQUOT, CFileException::diskFull, ERROR_DISK_FULL},
    {EFBIG, CFileException::diskFull, ERROR_FILE_TOO_LARGE},
    {EEXIST, CFileException::alreadyExists, ERROR_ALREADY_EXISTS},
    {EWOULDBLOCK, CFileException::sharingViolation, ERROR_SHARING_VIOLATION},
    {EIO, CFileException::hardIO, ERROR_WRITE_FAULT},
};

// Windows marks application-defined codes with bit 29; an errno without a Windows twin keeps its value.
constexpr DWORD customerCode = 0x20000000;

// The errno that stands for a kind when the system gave no error of its own.
struct CKindErrno
{
    int Kind;
    int Errno;
};

constexpr CKindErrno kindErrnos[] = {
    {CFileException::genericException, EIO},
    {CFileException::fileNotFound, ENOENT},
    {CFileException::badPath, ENOTDIR},
    {CFileException::tooManyOpenFiles, EMFILE},
    {CFileException::accessDenied, EACCES},
    {CFileException::invalidFile, EBADF},
    {CFileException::removeCurrentDir, EBUSY},
    {CFileException::directoryFull, ENOSPC},
    {CFileException::badSeek, ESPIPE},
    {CFileException::hardIO, EIO},
    {CFileException::sharingViolation, EWOULDBLOCK},
    {CFileException::lockViolation, ENOLCK},
    {CFileException::diskFull, ENOSPC},
    {CFileException::alreadyExists, EEXIST},
};

int ErrnoOf(int kind, int osError)
{
    if (osError != 0)
    {
        if ((DWORD(osError) & customerCode) != 0)
            return int(DWORD(osError) & ~customerCode);
        for (const CErrnoMapping& m : errnoMappings)
            if (DWORD(osError) == m.WindowsError)
                return m.Errno;
    }
    for (const CKindErrno& k : kindErrnos)
        if (k.Kind == kind)
            return k.Errno;
    return 0;
}

} // namespace

CUnicodeString FileErrorReason(int kind, int osError)
{
    const int error = ErrnoOf(kind, osError);
    if (error == 0)
        return CUnicodeString();
    char buffer[256];
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return MultiByteToUnicode(text, int(std::strlen(text)), 65001);
}

void ThrowFileErrno(int error, const CUnicodeString& fileName)
{
    for (const CErrnoMapping& m : errnoMappings)
        if (m.Errno == error)
            ThrowFileException(m.Kind, fileName, static_cast<int>(m.WindowsError));
    ThrowFileException(CFileException::genericException, fileName,
                       static_cast<int>(customerCode | DWORD(error)));
}

bool TryNativePath(const CUnicodeString& path, CString& native)
{
    // The system call would stop at a zero character and name another file than the one asked for.
    if (path.Find(L'\0') >= 0)
        return false;
    native = UnicodeToMultiByte(path, 65001);
    native.Replace('\\', '/');
    return true;
}

CString ToNativePath(const CUnicodeString& path)
{
    CString native;
    if (!TryNativePath(path, native))
        ThrowFileException(CFileException::badPath, path, static_cast<int>(ERROR_PATH_NOT_FOUND));
    return native;
}

} // namespace Orv
