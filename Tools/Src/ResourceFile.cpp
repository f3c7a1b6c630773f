#include "ResourceFile.h"

#include "LastError.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace
{

// The module's path, from the loader's table; the main executable's from the process's own link.
Orv::CUnicodeString moduleFileName(HMODULE module)
{
    link_map* map = nullptr;
    if (module == nullptr || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return {};
    if (map->l_name != nullptr && *map->l_name != 0)
        return Orv::CString(map->l_name).CreateUnicodeString(65001);
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? Orv::CString(path, static_cast<int>(n)).CreateUnicodeString(65001) : Orv::CUnicodeString();
}

} // namespace

CResourceFile::CResourceFile(const wchar_t* name, const wchar_t* type, void* module)
{
    Open(name, type, module);
}

CResourceFile::~CResourceFile()
{
    Close();
}

void CResourceFile::Open(const wchar_t* name, const wchar_t* type, void* module)
{
    if (name == nullptr || type == nullptr || m_data != nullptr)
        ORV_INTERNAL_ERROR();
    if (module == nullptr)
    {
        module = Orv::FindResourceW(name, type);
        if (module == nullptr)
            throw new Orv::CLastErrorException(ERROR_RESOURCE_NAME_NOT_FOUND);
    }
    m_module = module;
    try
    {
        m_information = ::FindResourceW(m_module, name, type);
        if (m_information == nullptr)
            RaiseLastError();
        m_loaded = LoadResourceW(m_module, m_information);
        if (m_loaded == nullptr)
            RaiseLastError();
        m_data = static_cast<const unsigned char*>(LockResource(m_loaded));
        if (m_data == nullptr)
            RaiseLastError();
    }
    catch (Orv::CException*)
    {
        Close();
        throw;
    }
    m_length = static_cast<int>(SizeofResource(m_module, m_information));
    m_position = 0;
}

Orv::CUnicodeString CResourceFile::GetFileName() const
{
    return moduleFileName(m_module);
}

int CResourceFile::Read(void* buffer, int size)
{
    if (size < 0 || (buffer == nullptr && size > 0))
        ORV_INTERNAL_ERROR();
    if (size == 0)
        return 0;
    if (m_position >= m_length)
        Orv::ThrowFileException(Orv::CFileException::endOfFile, GetFileName());
    const int count = static_cast<int>(std::min<long long>(size, m_length - m_position));
    std::memcpy(buffer, m_data + m_position, static_cast<size_t>(count));
    m_position += count;
    return count;
}

void CResourceFile::Write(const void*, int)
{
    ORV_INTERNAL_ERROR();
}

long long CResourceFile::Seek(long long offset, int from)
{
    m_position = ResolveSeek(offset, from, m_position, m_length, GetFileName());
    return m_position;
}

void CResourceFile::SetLength(long long length)
{
    if (length != m_length)
        ORV_INTERNAL_ERROR();
}

void CResourceFile::Abort()
{
    m_module = nullptr;
    m_information = nullptr;
    m_loaded = nullptr;
    m_data = nullptr;
    m_length = -1;
    m_position = -1;
}

void CResourceFile::Close()
{
    if (m_loaded != nullptr)
        FreeResource(m_loaded);
    Abort();
}
