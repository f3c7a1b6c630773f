#include "Orv/Files.h"

#include "FileErrors.h"
#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Messages.h"
#include "WinEmu/WinEmu.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orv
{

namespace
{

int openFlags(unsigned flags)
{
    int result = O_CLOEXEC;
    switch (flags & 0x3)
    {
    case CFile::modeRead:
        result |= O_RDONLY;
        break;
    case CFile::modeWrite:
        result |= O_WRONLY;
        break;
    case CFile::modeReadWrite:
        result |= O_RDWR;
        break;
    default:
        ORV_INTERNAL_ERROR();
    }
    if ((flags & CFile::modeCreate) != 0)
        result |= O_CREAT | ((flags & CFile::modeNoTruncate) != 0 ? 0 : O_TRUNC);
    return result;
}

// The advisory lock that stands for a sharing mode. An exclusive opener excludes every other opener,
// and is excluded by them; the other modes let each other in.
int lockFor(unsigned flags)
{
    switch (flags & 0x70)
    {
    case CFile::shareExclusive:
        return LOCK_EX;
    case CFile::shareCompat:
    case CFile::shareDenyNone:
    case CFile::shareDenyWrite:
    case CFile::shareDenyRead:
        return LOCK_SH;
    default:
        ORV_INTERNAL_ERROR();
    }
}

// Writes everything at the position, retrying after interruptions and partial writes; answers the
// position after the bytes.
long long writeAll(int fd, const unsigned char* data, size_t count, long long position,
                   const CUnicodeString& fileName)
{
    while (count > 0)
    {
        const ssize_t done = ::pwrite(fd, data, count, position);
        if (done < 0)
        {
            if (errno == EINTR)
                continue;
            ThrowFileErrno(errno, fileName);
        }
        data += done;
        count -= static_cast<size_t>(done);
        position += done;
    }
    return position;
}

} // namespace

CFile::CFile(const CUnicodeString& fileName, unsigned flags)
{
    Open(fileName, flags);
}

CFile::~CFile()
{
    if (m_fd < 0)
        return;
    try
    {
        CFile::Close();
    }
    catch (CException* e)
    {
        Warning(e);
        e->Delete();
    }
}

void CFile::Open(const CUnicodeString& fileName, unsigned flags)
{
    if (m_fd >= 0)
        ORV_INTERNAL_ERROR();
    const int mode = openFlags(flags);
    const int lock = lockFor(flags);
    const CString path = ToNativePath(fileName);
    int fd;
    do
        fd = ::open(path.c_str(), mode, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        ThrowFileErrno(errno, fileName);
    // Only a conflict refuses the file; a file system without locks leaves the sharing modes unenforced.
    if (::flock(fd, lock | LOCK_NB) != 0 && errno == EWOULDBLOCK)
    {
        ::close(fd);
        ThrowFileException(CFileException::sharingViolation, fileName,
                           static_cast<int>(ERROR_SHARING_VIOLATION));
    }
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
    {
        const int error = errno;
        ::close(fd);
        ThrowFileErrno(error, fileName);
    }
    m_fd = fd;
    m_position = 0;
    m_length = status.st_size;
    m_fileName = fileName;
}

int CFile::Descriptor_() const
{
    if (m_fd < 0)
        ORV_INTERNAL_ERROR();
    return m_fd;
}

bool CFile::GetDiskIdentity(CDiskIdentity& identity) const
{
    struct stat status
    {
    };
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0)
        return false;
    identity.Device = static_cast<unsigned long long>(status.st_dev);
    identity.Node = static_cast<unsigned long long>(status.st_ino);
    identity.Size = status.st_size;
    return true;
}

CUnicodeString CFile::GetFileName() const
{
    return m_fileName;
}

int CFile::Read(void* buffer, int count)
{
    const int fd = Descriptor_();
    if (count < 0 || (buffer == nullptr && count > 0))
        ORV_INTERNAL_ERROR();
    auto* out = static_cast<unsigned char*>(buffer);
    int total = 0;
    while (total < count)
    {
        const ssize_t got = ::pread(fd, out + total, static_cast<size_t>(count - total), m_position + total);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            ThrowFileErrno(errno, m_fileName);
        }
        if (got == 0)
            break;
        total += static_cast<int>(got);
    }
    m_position += total;
    return total;
}

void CFile::Write(const void* data, int count)
{
    const int fd = Descriptor_();
    if (count < 0 || (data == nullptr && count > 0))
        ORV_INTERNAL_ERROR();
    m_position = writeAll(fd, static_cast<const unsigned char*>(data), static_cast<size_t>(count), m_position,
                          m_fileName);
    // An empty write at a position past the end does not extend the file.
    if (count > 0 && m_position > m_length)
        m_length = m_position;
}

long long CFile::GetPosition() const
{
    Descriptor_();
    return m_position;
}

long long CFile::Seek(long long offset, int origin)
{
    Descriptor_();
    // Qualified call: a class that overrides the virtuals must not see them called from here.
    const long long length = origin == end ? CFile::GetLength() : 0;
    m_position = ResolveSeek(offset, origin, m_position, length, m_fileName);
    return m_position;
}

void CFile::SetLength(long long length)
{
    const int fd = Descriptor_();
    if (length < 0)
        ThrowFileException(CFileException::badSeek, m_fileName, static_cast<int>(ERROR_NEGATIVE_SEEK));
    int result;
    do
        result = ::ftruncate(fd, length);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        ThrowFileErrno(errno, m_fileName);
    m_length = length;
}

long long CFile::GetLength() const
{
    Descriptor_();
    return m_length;
}

void CFile::Abort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void CFile::Flush()
{
    Descriptor_();
}

void CFile::Close()
{
    const int fd = Descriptor_();
    m_fd = -1;
    // The descriptor is gone whatever close answers; EINTR must not be retried on Linux.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowFileErrno(errno, m_fileName);
}

void CFile::WriteText(const CUnicodeString& fileName, const CUnicodeString& text)
{
    static const unsigned char byteOrderMark[] = {0xEF, 0xBB, 0xBF};
    const CString bytes = UnicodeToMultiByte(text, 65001);
    CFile file(fileName, modeWrite | modeCreate | shareExclusive);
    file.Write(byteOrderMark, sizeof byteOrderMark);
    file.Write(bytes.c_str(), bytes.GetLength());
    file.Close();
}

} // namespace Orv
