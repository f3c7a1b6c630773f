#include "ProcessWrapper.h"

#include "KernelObjectHolder.h"

#include "Orv/Exceptions.h"

#include <vector>

namespace Multithreading
{

CProcess::CProcess(const Orv::CUnicodeString& commandLine)
{
    Create(commandLine);
}

CProcess::~CProcess()
{
    if (m_information.hProcess != nullptr)
        CloseHandle(m_information.hProcess);
    if (m_information.hThread != nullptr)
        CloseHandle(m_information.hThread);
}

void CProcess::checkHeld() const
{
    if (m_information.hProcess == nullptr)
        ORV_INTERNAL_ERROR();
}

void CProcess::createProcess(const Orv::CUnicodeString& commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = 104;
    // The call may write into the line.
    std::vector<wchar_t> line(commandLine.c_str(), commandLine.c_str() + commandLine.GetLength() + 1);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &m_information))
        RaiseLastError();
}

void CProcess::Create(const Orv::CUnicodeString& commandLine)
{
    if (m_information.hProcess != nullptr)
        ORV_INTERNAL_ERROR();
    createProcess(commandLine);
}

void CProcess::CreateAndAbandon(const Orv::CUnicodeString& commandLine)
{
    CProcess process(commandLine);
    process.closeHandles();
}

bool CProcess::CreateAndWait(const Orv::CUnicodeString& commandLine, DWORD timeout, DWORD* exitCode)
{
    CProcess process(commandLine);
    const bool ended = process.waitForProcess(timeout, exitCode);
    process.closeHandles();
    return ended;
}

bool CProcess::waitForProcess(DWORD timeout, DWORD* exitCode) const
{
    const DWORD result = WaitForSingleObject(m_information.hProcess, timeout);
    if (result == WAIT_TIMEOUT)
        return false;
    if (result != WAIT_OBJECT_0)
        RaiseLastError();
    DWORD code = 0;
    if (!GetExitCodeProcess(m_information.hProcess, &code))
        RaiseLastError();
    if (exitCode != nullptr)
        *exitCode = code;
    return true;
}

bool CProcess::Wait(DWORD timeout, DWORD* exitCode)
{
    checkHeld();
    if (!waitForProcess(timeout, exitCode))
        return false;
    closeHandles();
    return true;
}

void CProcess::Abandon()
{
    checkHeld();
    closeHandles();
}

void CProcess::Terminate(unsigned exitCode)
{
    checkHeld();
    const BOOL ok = TerminateProcess(m_information.hProcess, exitCode);
    const DWORD error = GetLastError();
    closeHandles();
    if (!ok)
    {
        SetLastError(error);
        RaiseLastError();
    }
}

void CProcess::closeHandles()
{
    SetLastError(ERROR_SUCCESS);
    DWORD first = ERROR_SUCCESS;
    for (HANDLE handle : {m_information.hProcess, m_information.hThread})
    {
        if (handle != nullptr && !CloseHandle(handle) && first == ERROR_SUCCESS)
            first = GetLastError();
    }
    cleanup();
    if (first != ERROR_SUCCESS)
    {
        SetLastError(first);
        RaiseLastError();
    }
}

} // namespace Multithreading
