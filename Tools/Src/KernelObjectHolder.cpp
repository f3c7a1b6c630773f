#include "KernelObjectHolder.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"
#include "Orv/Messages.h"

#include <utility>

namespace Multithreading
{

CKernelObjectHolder::~CKernelObjectHolder()
{
    try
    {
        Delete();
    }
    catch (Orv::CException* e)
    {
        if (!Orv::IsInsideWarning())
            Orv::Warning(e);
        e->Delete();
    }
}

void CKernelObjectHolder::CheckEmpty() const
{
    if (m_handle != nullptr)
        ORV_INTERNAL_ERROR();
}

void CKernelObjectHolder::CheckHeld() const
{
    if (m_handle == nullptr)
        ORV_INTERNAL_ERROR();
}

bool CKernelObjectHolder::Created(HANDLE handle, const wchar_t* name, bool existingFails, DWORD error)
{
    if (error != ERROR_ACCESS_DENIED && handle == nullptr)
        RaiseLastError();
    m_handle = handle;
    if (error == ERROR_ALREADY_EXISTS && existingFails)
    {
        Delete();
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    if (error == ERROR_ACCESS_DENIED)
        return false;
    if (name != nullptr)
        m_name = name;
    return true;
}

void CKernelObjectHolder::Adopt(HANDLE handle, const wchar_t* name)
{
    m_handle = handle;
    if (name != nullptr)
        m_name = name;
}

void CKernelObjectHolder::Attach(HANDLE handle)
{
    CheckEmpty();
    m_handle = handle;
}

HANDLE CKernelObjectHolder::Detach()
{
    m_name.Empty();
    return std::exchange(m_handle, nullptr);
}

void CKernelObjectHolder::Delete()
{
    if (m_handle == nullptr)
        return;
    HANDLE handle = std::exchange(m_handle, nullptr);
    m_name.Empty();
    if (!CloseHandle(handle))
        RaiseLastError();
}

void CKernelObjectHolder::CopyHandleTo(CKernelObjectHolder& target) const
{
    CheckHeld();
    target.CheckEmpty();
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), m_handle, GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        RaiseLastError();
    target.m_handle = copy;
    target.m_name = m_name;
}

DWORD CKernelObjectHolder::Wait(DWORD timeout, bool alertable) const
{
    CheckHeld();
    const DWORD result = WaitForSingleObjectEx(m_handle, timeout, alertable ? TRUE : FALSE);
    if (result == WAIT_FAILED)
        RaiseLastError();
    return result;
}

DWORD CKernelObjectHolder::WaitWithMessages(DWORD wakeMask, DWORD timeout, bool alertable) const
{
    CheckHeld();
    // 4: return when input is already waiting; 2: alertable.
    const DWORD result =
        MsgWaitForMultipleObjectsEx(1, &m_handle, timeout, wakeMask, 4u | (alertable ? 2u : 0u));
    if (result == WAIT_FAILED)
        RaiseLastError();
    return result;
}

} // namespace Multithreading
