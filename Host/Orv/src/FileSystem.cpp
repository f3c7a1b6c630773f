#include "Orv/FileSystem.h"

#include "FileErrors.h"
#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <cstdlib>
#include <mutex>
#include <string>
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

constexpr int Utf8CodePage = 65001;

// A folder setting: the host's choice, else the environment's.
class CFolderSetting
{
public:
    CFolderSetting(const char* variable, const char* xdgVariable, const char* xdgDefault)
        : m_variable(variable), m_xdgVariable(xdgVariable), m_xdgDefault(xdgDefault)
    {
    }
    CUnicodeString Get()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_folder.IsEmpty())
            return m_folder;
        if (const char* own = std::getenv(m_variable); own != nullptr && *own != 0)
            return fromNative(own);
        if (const char* xdg = std::getenv(m_xdgVariable); xdg != nullptr && *xdg == '/')
            return fromNative((std::string(xdg) + "/pagewright").c_str());
        const char* home = std::getenv("HOME");
        return fromNative(
            (std::string(home != nullptr ? home : "") + "/" + m_xdgDefault + "/pagewright").c_str());
    }
    void Set(const CUnicodeString& folder)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_folder = folder;
    }

private:
    static CUnicodeString fromNative(const char* path)
    {
        return MultiByteToUnicode(path, int(std::char_traits<char>::length(path)), Utf8CodePage);
    }

    const char* m_variable;
    const char* m_xdgVariable;
    const char* m_xdgDefault;
    std::mutex m_lock;
    CUnicodeString m_folder;
};

CFolderSetting& applicationDataPath()
{
    static CFolderSetting setting("PAGEWRIGHT_APPDATA_DIR", "XDG_CACHE_HOME", ".cache");
    return setting;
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

void FileSystem::Rename(const CUnicodeString& from, const CUnicodeString& to)
{
    if (std::rename(ToNativePath(from).c_str(), ToNativePath(to).c_str()) != 0)
        ThrowFileErrno(errno, from);
}

long long FileSystem::GetModificationTime(const CUnicodeString& path)
{
    struct stat status
    {
    };
    CString native;
    if (!TryNativePath(path, native) || ::stat(native.c_str(), &status) != 0)
        return -1;
    return (long long)status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec;
}

CUnicodeString FileSystem::GetEXEFileName()
{
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || length == ssize_t(sizeof buffer))
        return CUnicodeString();
    return MultiByteToUnicode(buffer, int(length), 65001);
}

CUnicodeString FileSystem::GetApplicationDataPath(int /*type*/)
{
    return applicationDataPath().Get();
}

void FileSystem::SetApplicationDataPath(const CUnicodeString& folder)
{
    applicationDataPath().Set(folder);
}

} // namespace Orv

namespace Orv
{

void FileSystem::RemoveIgnoreErrors(const CUnicodeString& path)
{
    CString native;
    if (TryNativePath(path, native))
        unlink(native.c_str());
}

void FileSystem::Copy(const CUnicodeString& target, const CUnicodeString& source)
{
    const CString from = ToNativePath(source);
    const CString to = ToNativePath(target);
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        ThrowFileErrno(errno, source);
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0)
    {
        const int error = errno;
        close(in);
        ThrowFileErrno(error, target);
    }
    char buffer[65536];
    for (;;)
    {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        ssize_t written = 0;
        while (n > 0 && written < n)
        {
            const ssize_t w = write(out, buffer + written, static_cast<size_t>(n - written));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                break;
            written += w;
        }
        if (n < 0 || written < n)
        {
            const int error = errno;
            close(in);
            close(out);
            ThrowFileErrno(error, n < 0 ? source : target);
        }
    }
    close(in);
    if (close(out) != 0)
        ThrowFileErrno(errno, target);
}

void FileSystem::DelDir(const CUnicodeString& path)
{
    if (rmdir(ToNativePath(path).c_str()) != 0)
        ThrowFileErrno(errno, path);
}

void FileSystem::GetFilesInDir(const CUnicodeString& folder, const CUnicodeString& mask,
                               CArray<CUnicodeString>& names)
{
    names.SetSize(0);
    CString native;
    if (!TryNativePath(folder, native))
        return;
    DIR* dir = opendir(native.c_str());
    if (dir == nullptr)
        return;
    const CUnicodeString suffix = mask.Left(2) == L"*." ? mask.Mid(1) : CUnicodeString();
    while (const dirent* entry = readdir(dir))
    {
        const CUnicodeString name = MultiByteToUnicode(CString(entry->d_name), 65001);
        if (name == L"." || name == L"..")
            continue;
        if (mask == L"*" || (!suffix.IsEmpty() && name.GetLength() >= suffix.GetLength() &&
                             name.Right(suffix.GetLength()) == suffix))
            names.Add(name);
    }
    closedir(dir);
}

CUnicodeString FileSystem::GetDrivePath(const CUnicodeString& path)
{
    return GetRoot(path);
}

CUnicodeString FileSystem::GetRoot(const CUnicodeString& path)
{
    return !path.IsEmpty() && isSeparator(path[0]) ? CUnicodeString(L"/") : CUnicodeString();
}

CUnicodeString FileSystem::GetPath(const CUnicodeString& path)
{
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return NormalizePath(path.Left(i + 1));
    return {};
}

CUnicodeString FileSystem::GetNameExt(const CUnicodeString& path)
{
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return path.Mid(i + 1);
    return path;
}

bool FileSystem::IsUNCRootPath(const CUnicodeString&)
{
    return false;
}

int FileSystem::CmpNames(const CUnicodeString& a, const CUnicodeString& b)
{
    return NormalizePath(a).Compare(NormalizePath(b));
}

} // namespace Orv
