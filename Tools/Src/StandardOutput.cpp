/*
 * Tells what a descriptor writes to and writes bytes to it, turning system errors into the
 * library's exceptions.
 */
#include "StandardOutput.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"
#include "WinEmu/WinEmu.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OrvExt
{

COutputKind GetOutputKind(int descriptor)
{
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0)
        Orv::GenerateCheckLastError(ERROR_INVALID_HANDLE);
    COutputKind kind;
    kind.Device = status.st_dev;
    kind.Inode = status.st_ino;
    // AtStart is worked out for regular files only; terminals and pipes keep false.
    if (::isatty(descriptor))
        kind.Type = COutputKind::typeCharacter;
    else if (S_ISREG(status.st_mode))
    {
        kind.Type = COutputKind::typeDisk;
        // Appending writes at the end, whatever the position says.
        const int flags = ::fcntl(descriptor, F_GETFL);
        // If the flags cannot be read, the position decides, and a failed lseek gives -1, hence
        // false. An appending descriptor on a 100-byte file is not at the start even at position
        // 0.
        kind.AtStart =
            (flags >= 0 && (flags & O_APPEND) ? status.st_size : ::lseek(descriptor, 0, SEEK_CUR)) == 0;
    }
    return kind;
}

void WriteOutput(int descriptor, const char* bytes, int size)
{
    if (size < 0 || (bytes == nullptr && size > 0))
        ORV_INTERNAL_ERROR();
    while (size > 0)
    {
        // write may take fewer bytes than offered, so the loop advances by its result; 10,000
        // bytes go out as 4,096, 4,096 and 1,808 at best.
        const ssize_t written = ::write(descriptor, bytes, size < 4096 ? size : 4096);
        // An interrupted call wrote nothing, so the same bytes are offered again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == ENOMEM)
            Orv::ThrowMemoryException();
        if (written <= 0)
            Orv::GenerateCheckLastError(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
        bytes += written;
        size -= static_cast<int>(written);
    }
}

} // namespace OrvExt
