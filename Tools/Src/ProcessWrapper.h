#pragma once

// A child process started from a command line without a shell. Part of the tools library.

#include "Orv/String.h"
#include "WinEmu/WinEmu.h"

namespace Multithreading
{

// A child process started from a command line. No shell is involved: the line is split into the
// program and its arguments (Orv::SplitCommandLine) and the program started directly, so quotes, blanks
// and shell characters reach it as written.
class CProcess
{
public:
    CProcess() = default;
    explicit CProcess(const Orv::CUnicodeString& commandLine);
    // Closes the handles; the process runs on.
    ~CProcess();
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    void Create(const Orv::CUnicodeString& commandLine);
    // Starts the process and lets it run on by itself.
    static void CreateAndAbandon(const Orv::CUnicodeString& commandLine);
    // True with the exit code when the process ended within the time-out; false when it still runs.
    static bool CreateAndWait(const Orv::CUnicodeString& commandLine, DWORD timeout, DWORD* exitCode);
    // True once it ended (the handles are then closed); false on time-out, keeping them.
    bool Wait(DWORD timeout, DWORD* exitCode);
    void Abandon();
    void Terminate(unsigned exitCode);

    bool IsHeld() const { return m_information.hProcess != nullptr; }
    DWORD GetProcessId() const { return m_information.dwProcessId; }

private:
    void createProcess(const Orv::CUnicodeString& commandLine);
    bool waitForProcess(DWORD timeout, DWORD* exitCode) const;
    void closeHandles();
    void cleanup() { m_information = PROCESS_INFORMATION{}; }
    void checkHeld() const;

    PROCESS_INFORMATION m_information{};
};

} // namespace Multithreading
