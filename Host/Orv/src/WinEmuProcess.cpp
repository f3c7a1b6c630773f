#include "WinEmu/WinEmu.h"

#include "KernelObject.h"
#include "Orv/CodePage.h"
#include "Orv/String.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{

std::string utf8(const std::wstring& text)
{
    const Orv::CString bytes =
        Orv::UnicodeToMultiByte(Orv::CUnicodeString(text.c_str(), static_cast<int>(text.size())), 65001);
    return std::string(bytes.c_str(), static_cast<size_t>(bytes.GetLength()));
}

bool isExecutableFile(const std::string& path)
{
    struct stat s
    {
    };
    return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program as the first argument names it: a path when it holds a slash, else the first executable
// of that name in an absolute folder of PATH.
bool findProgram(const std::string& name, std::string& path)
{
    if (name.empty())
        return false;
    if (name.find('/') != std::string::npos)
    {
        path = name;
        return true;
    }
    const char* search = std::getenv("PATH");
    std::string folders = search != nullptr ? search : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size())
    {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && folder[0] == '/' && isExecutableFile(folder + "/" + name))
        {
            path = folder + "/" + name;
            return true;
        }
        start = end + 1;
    }
    return false;
}

struct CProcessObject : CKernelObject
{
    CProcessObject() : CKernelObject(kindProcess) {}

    ~CProcessObject() override
    {
        std::lock_guard<std::mutex> lock(Lock);
        if (Reaped)
            return;
        if (waitpid(Pid, &Status, WNOHANG) == Pid)
            return;
        // Nobody waits any more: reap it when it ends, so that no zombie is left.
        const pid_t pid = Pid;
        std::thread(
            [pid]
            {
                int status = 0;
                while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
                {
                }
            })
            .detach();
    }

    // Collects the exit status once the child ended; false while it runs (after the time-out).
    bool Reap(DWORD milliseconds)
    {
        std::lock_guard<std::mutex> lock(Lock);
        if (Reaped)
            return true;
        if (milliseconds != INFINITE)
        {
            const int fd = static_cast<int>(syscall(SYS_pidfd_open, Pid, 0));
            if (fd >= 0)
            {
                pollfd p{fd, POLLIN, 0};
                int ready;
                while ((ready = poll(
                            &p, 1, static_cast<int>(milliseconds > 0x7FFFFFFF ? 0x7FFFFFFF : milliseconds))) <
                           0 &&
                       errno == EINTR)
                {
                }
                close(fd);
                if (ready == 0)
                    return false;
            }
            if (waitpid(Pid, &Status, WNOHANG) != Pid)
                return false;
        }
        else
        {
            while (waitpid(Pid, &Status, 0) < 0)
                if (errno != EINTR)
                    return false;
        }
        Reaped = true;
        return true;
    }

    DWORD Wait(DWORD milliseconds) override { return Reap(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT; }

    DWORD ExitCode()
    {
        if (!Reap(0))
            return STILL_ACTIVE;
        if (WIFEXITED(Status))
            return static_cast<DWORD>(WEXITSTATUS(Status));
        if (WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL && Terminated)
            return TerminationCode;
        return WIFSIGNALED(Status) ? 128 + static_cast<DWORD>(WTERMSIG(Status)) : 1;
    }

    std::mutex Lock;
    pid_t Pid = 0;
    int Status = 0;
    bool Reaped = false;
    bool Terminated = false;
    DWORD TerminationCode = 0;
};

CProcessObject* processOf(HANDLE handle)
{
    CKernelObject* object = CKernelObject::FromHandle(handle);
    if (object == nullptr || object->Kind != kindProcess)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return static_cast<CProcessObject*>(object);
}

} // namespace

extern "C"
{

    BOOL CreateProcessW(LPCWSTR applicationName, wchar_t* commandLine, SECURITY_ATTRIBUTES*,
                        SECURITY_ATTRIBUTES*, BOOL, DWORD, LPVOID environment, LPCWSTR currentDirectory,
                        STARTUPINFOW*, PROCESS_INFORMATION* information)
    {
        std::vector<std::wstring> arguments;
        Orv::SplitCommandLine(commandLine, arguments);
        if (applicationName != nullptr)
            arguments.insert(arguments.begin(), applicationName);
        if (information == nullptr || arguments.empty() || environment != nullptr ||
            currentDirectory != nullptr)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        std::string program;
        if (!findProgram(utf8(arguments[0]), program))
        {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return FALSE;
        }
        std::vector<std::string> bytes;
        for (const std::wstring& a : arguments)
            bytes.push_back(utf8(a));
        std::vector<char*> argv;
        for (std::string& b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int result = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
        if (result != 0)
        {
            SetLastError(result == ENOENT || result == ENOTDIR ? ERROR_FILE_NOT_FOUND
                         : result == ENOMEM                    ? ERROR_NOT_ENOUGH_MEMORY
                                                               : ERROR_ACCESS_DENIED);
            return FALSE;
        }
        bool existed = false;
        CKernelObject* object = CKernelObject::Create(
            nullptr, kindProcess,
            [pid]
            {
                auto* process = new CProcessObject;
                process->Pid = pid;
                return process;
            },
            existed);
        ++object->Handles; // the thread handle
        information->hProcess = object;
        information->hThread = object;
        information->dwProcessId = static_cast<DWORD>(pid);
        information->dwThreadId = static_cast<DWORD>(pid);
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }

    BOOL GetExitCodeProcess(HANDLE handle, DWORD* exitCode)
    {
        CProcessObject* process = processOf(handle);
        if (process == nullptr || exitCode == nullptr)
            return FALSE;
        *exitCode = process->ExitCode();
        return TRUE;
    }

    BOOL TerminateProcess(HANDLE handle, unsigned exitCode)
    {
        CProcessObject* process = processOf(handle);
        if (process == nullptr)
            return FALSE;
        {
            std::lock_guard<std::mutex> lock(process->Lock);
            if (process->Reaped)
            {
                SetLastError(ERROR_ACCESS_DENIED);
                return FALSE;
            }
            process->Terminated = true;
            process->TerminationCode = exitCode;
            kill(process->Pid, SIGKILL);
        }
        return TRUE;
    }

} // extern "C"
