/*
 * Creates uniquely named empty files in the temporary folder and removes files by path. New closes
 * the file but leaves it in place, so the name stays taken until the file is deleted. Names are
 * built as UTF-8 for the system calls and returned as Unicode.
 */
#include "Orv/TempFile.h"

#include "FileErrors.h"
#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace Orv
{

namespace
{

// A separator would leave the folder; a zero character would cut the name short.
bool isUnsafePart(const CUnicodeString& s)
{
    return s.Find(L'/') >= 0 || s.Find(L'\\') >= 0 || s.Find(L'\0') >= 0;
}

CString temporaryFolder()
{
    // A relative TMPDIR is ignored, as its meaning would change with the current directory.
    const char* folder = std::getenv("TMPDIR");
    return CString(folder != nullptr && folder[0] == '/' ? folder : "/tmp");
}

} // namespace

CUnicodeString TempFile::New(const CUnicodeString& prefix, const CUnicodeString& extension)
{
    if (isUnsafePart(prefix) || isUnsafePart(extension))
        ORV_INTERNAL_ERROR();
    const CString suffix = extension.IsEmpty() ? CString() : "." + UnicodeToMultiByte(extension, 65001);
    CString pattern = temporaryFolder();
    if (pattern.GetLength() > 1 && pattern[pattern.GetLength() - 1] == '/')
        pattern = pattern.Left(pattern.GetLength() - 1);
    pattern += "/";
    pattern += UnicodeToMultiByte(prefix, 65001);
    pattern += "XXXXXX";
    pattern += suffix;
    // mkostemps opens with O_EXCL and mode 0600; the template is filled in place.
    char* name = pattern.GetBufferSetLength(pattern.GetLength());
    // The suffix length tells mkostemps where the six X end: "ab" and "txt" give
    // "/tmp/abXXXXXX.txt" with length 4.
    const int fd = mkostemps(name, suffix.GetLength(), O_CLOEXEC);
    if (fd < 0)
        ThrowFileErrno(errno, MultiByteToUnicode(pattern, 65001));
    ::close(fd);
    return MultiByteToUnicode(pattern, 65001);
}

// Also false when the file is already gone.
bool TempFile::Delete(const CUnicodeString& path)
{
    CString native;
    return TryNativePath(path, native) && ::unlink(native.c_str()) == 0;
}

} // namespace Orv
