#include "Mutex.h"

#include "LastError.h"

#include "Orv/Exceptions.h"

#include <utility>

CMutex::CMutex(const Orv::CUnicodeString& name, bool initialOwner, SECURITY_ATTRIBUTES* attributes)
{
    Create(name, initialOwner, attributes);
}

CMutex::CMutex(const wchar_t* name, bool initialOwner, SECURITY_ATTRIBUTES* attributes)
{
    Create(Orv::CUnicodeString(name), initialOwner, attributes);
}

CMutex::CMutex(const Orv::CUnicodeString& name, bool initialOwner, bool inheritHandle,
               const Orv::CUnicodeString& text)
{
    Create(name, initialOwner, inheritHandle, text);
}

CMutex::~CMutex()
{
    if (m_handle != nullptr)
        CloseHandle(m_handle);
}

bool CMutex::Create(const Orv::CUnicodeString& name, bool initialOwner, SECURITY_ATTRIBUTES* attributes)
{
    if (m_handle != nullptr)
        ORV_INTERNAL_ERROR();
    m_handle = CreateMutexW(attributes, initialOwner ? TRUE : FALSE, name.IsEmpty() ? nullptr : name.c_str());
    if (m_handle == nullptr)
        RaiseLastError();
    return GetLastError() != ERROR_ALREADY_EXISTS;
}

bool CMutex::Create(const Orv::CUnicodeString& name, bool initialOwner, bool inheritHandle,
                    const Orv::CUnicodeString&)
{
    SECURITY_ATTRIBUTES attributes{24, nullptr, inheritHandle ? TRUE : FALSE};
    return Create(name, initialOwner, &attributes);
}

void CMutex::Delete()
{
    if (m_handle == nullptr)
        return;
    void* handle = std::exchange(m_handle, nullptr);
    if (!CloseHandle(handle))
        RaiseLastError();
}

void CMutex::Attach(void* handle)
{
    if (m_handle != nullptr)
        ORV_INTERNAL_ERROR();
    m_handle = handle;
}

void* CMutex::Detach()
{
    return std::exchange(m_handle, nullptr);
}

bool CMutex::Lock(unsigned int timeoutMs)
{
    if (m_handle == nullptr)
        ORV_INTERNAL_ERROR();
    const DWORD result = WaitForSingleObject(m_handle, timeoutMs);
    if (result == WAIT_FAILED)
        RaiseLastError();
    return result != WAIT_TIMEOUT;
}

void CMutex::Unlock()
{
    if (m_handle == nullptr)
        ORV_INTERNAL_ERROR();
    if (!ReleaseMutex(m_handle))
        RaiseLastError();
}
