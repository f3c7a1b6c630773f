#include "WinEmu/WinEmu.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <pthread.h>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "KernelObject.h"

void OrvRecordView(const void* address, size_t size);

namespace
{

// The state of an event or a mutex. An unnamed one lives in this process's memory; a named one in a file
// that every process holding the name maps (CSharedName), so its lock and condition are process-shared
// and the lock is robust against a process that ends while holding it.
struct CSyncState
{
    pthread_mutex_t Lock;
    pthread_cond_t Changed;
    int Kind;
    // An event's.
    int ManualReset;
    int Signaled;
    // A mutex's: the owning thread (system-wide id) and its process, and how often it took the mutex.
    pid_t OwnerProcess;
    pid_t OwnerThread;
    int Count;
};

void initialise(CSyncState& state, int kind)
{
    state = CSyncState{};
    pthread_mutexattr_t lockAttributes;
    pthread_mutexattr_init(&lockAttributes);
    pthread_mutexattr_setpshared(&lockAttributes, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&lockAttributes, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&state.Lock, &lockAttributes);
    pthread_mutexattr_destroy(&lockAttributes);
    pthread_condattr_t changeAttributes;
    pthread_condattr_init(&changeAttributes);
    pthread_condattr_setpshared(&changeAttributes, PTHREAD_PROCESS_SHARED);
    pthread_condattr_setclock(&changeAttributes, CLOCK_MONOTONIC);
    pthread_cond_init(&state.Changed, &changeAttributes);
    pthread_condattr_destroy(&changeAttributes);
    state.Kind = kind;
}

// Holds the state's lock; a lock left by a process that ended is taken over.
class CStateLock
{
public:
    explicit CStateLock(CSyncState& state) : m_state(state) { recover(pthread_mutex_lock(&state.Lock)); }
    ~CStateLock() { pthread_mutex_unlock(&m_state.Lock); }
    CStateLock(const CStateLock&) = delete;
    CStateLock& operator=(const CStateLock&) = delete;

    // Waits for a change, or until the deadline (none: for ever).
    void Wait(const timespec* deadline)
    {
        recover(deadline == nullptr ? pthread_cond_wait(&m_state.Changed, &m_state.Lock)
                                    : pthread_cond_timedwait(&m_state.Changed, &m_state.Lock, deadline));
    }

private:
    void recover(int result)
    {
        if (result == EOWNERDEAD)
            pthread_mutex_consistent(&m_state.Lock);
    }

    CSyncState& m_state;
};

timespec monotonicIn(long long milliseconds)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nanoseconds = now.tv_nsec + milliseconds % 1000 * 1000000LL;
    now.tv_sec += static_cast<time_t>(milliseconds / 1000 + nanoseconds / 1000000000LL);
    now.tv_nsec = static_cast<long>(nanoseconds % 1000000000LL);
    return now;
}

// Whether the thread of the process still runs: a thread that has ended, or whose process has ended
// and waits to be reaped, runs no more.
bool running(pid_t process, pid_t thread)
{
    const std::string path = "/proc/" + std::to_string(process) + "/task/" + std::to_string(thread) + "/stat";
    const std::string fields = ProcStatAfterName(path.c_str());
    return fields.size() > 1 && fields[1] != 'Z' && fields[1] != 'X';
}

bool before(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Where named events and mutexes live: a file per name in /dev/shm (else the temporary folder), which
// each process that holds the name maps and keeps a shared flock on. A file that no process holds (left
// by one that ended) is stale and is taken over as new. One lock file over all names keeps creation,
// opening and the last close of different processes apart.
class CSharedName
{
public:
    // The state of the name, mapped; null with the last error set. With create, a name that no process
    // holds gets a new state of the kind, which fresh completes before any other process can see it;
    // existed tells whether another process held it. A name that another kind holds fails with
    // ERROR_INVALID_HANDLE on create and ERROR_FILE_NOT_FOUND on open.
    static CSharedName* Map(const std::wstring& name, int kind, bool create, bool& existed,
                            const std::function<void(CSyncState&)>& fresh);
    ~CSharedName();
    CSharedName(const CSharedName&) = delete;
    CSharedName& operator=(const CSharedName&) = delete;

    CSyncState& State() const { return *m_state; }

private:
    CSharedName(int descriptor, CSyncState* state, std::string path)
        : m_descriptor(descriptor), m_state(state), m_path(std::move(path))
    {
    }
    static const char* folder();
    static std::string pathOf(const std::wstring& name);

    int m_descriptor;
    CSyncState* m_state;
    std::string m_path;
};

// Opens a file of the shared folder, which anyone may write to: a link planted there is not followed, and
// a file that is not this user's own plain file is refused (errno EACCES), as its state could be another's.
int openOwnFile(const std::string& path, int flags)
{
    const int descriptor = open(path.c_str(), flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return -1;
    struct stat status
    {
    };
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid())
    {
        close(descriptor);
        errno = EACCES;
        return -1;
    }
    return descriptor;
}

// Holds the lock over all names of this user.
class CNamesLock
{
public:
    explicit CNamesLock(const std::string& path) : m_descriptor(openOwnFile(path, O_CREAT))
    {
        while (m_descriptor >= 0 && flock(m_descriptor, LOCK_EX) != 0 && errno == EINTR)
        {
        }
    }
    ~CNamesLock()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    CNamesLock(const CNamesLock&) = delete;
    CNamesLock& operator=(const CNamesLock&) = delete;

    bool Held() const { return m_descriptor >= 0; }

private:
    int m_descriptor;
};

const char* CSharedName::folder()
{
    static const char* const where = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : P_tmpdir;
    return where;
}

std::string CSharedName::pathOf(const std::wstring& name)
{
    // Letters and digits stand for themselves, anything else as its code; a name too long for a file
    // name is cut and given a hash of the whole.
    std::string encoded;
    unsigned long long hash = 1469598103934665603ULL;
    for (const wchar_t c : name)
    {
        hash = (hash ^ static_cast<unsigned long long>(c)) * 1099511628211ULL;
        if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'))
            encoded += static_cast<char>(c);
        else
        {
            char code[16];
            std::snprintf(code, sizeof code, "_%X_", static_cast<unsigned>(c));
            encoded += code;
        }
    }
    if (encoded.size() > 160)
    {
        char digest[24];
        std::snprintf(digest, sizeof digest, "~%016llX", hash);
        encoded = encoded.substr(0, 160) + digest;
    }
    return std::string(folder()) + "/orv-" + std::to_string(getuid()) + "-" + encoded;
}

CSharedName* CSharedName::Map(const std::wstring& name, int kind, bool create, bool& existed,
                              const std::function<void(CSyncState&)>& fresh)
{
    existed = false;
    const CNamesLock names(std::string(folder()) + "/orv-" + std::to_string(getuid()) + ".lock");
    const std::string path = pathOf(name);
    const int descriptor = names.Held() ? openOwnFile(path, create ? O_CREAT : 0) : -1;
    if (descriptor < 0)
    {
        SetLastError(!names.Held() || errno != ENOENT ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    const auto fail = [&](DWORD error) -> CSharedName*
    {
        close(descriptor);
        SetLastError(error);
        return nullptr;
    };
    // Alone: no other process holds the name.
    const bool alone = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    if (alone && !create)
    {
        unlink(path.c_str());
        return fail(ERROR_FILE_NOT_FOUND);
    }
    struct stat status
    {
    };
    if (alone ? ftruncate(descriptor, 0) != 0 || ftruncate(descriptor, sizeof(CSyncState)) != 0
              : fstat(descriptor, &status) != 0 || status.st_size < static_cast<off_t>(sizeof(CSyncState)))
        return fail(alone ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_HANDLE);
    void* view = mmap(nullptr, sizeof(CSyncState), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    if (view == MAP_FAILED)
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    auto* state = static_cast<CSyncState*>(view);
    if (alone)
    {
        initialise(*state, kind);
        fresh(*state);
    }
    else if (state->Kind != kind)
    {
        munmap(view, sizeof(CSyncState));
        return fail(create ? ERROR_INVALID_HANDLE : ERROR_FILE_NOT_FOUND);
    }
    // From exclusive to shared while the names are locked, so that no other process comes in between.
    flock(descriptor, LOCK_SH);
    existed = !alone;
    return new CSharedName(descriptor, state, path);
}

CSharedName::~CSharedName()
{
    const CNamesLock names(std::string(folder()) + "/orv-" + std::to_string(getuid()) + ".lock");
    munmap(m_state, sizeof(CSyncState));
    close(m_descriptor);
    // The last holder removes the file.
    const int descriptor = openOwnFile(m_path, 0);
    if (descriptor < 0)
        return;
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        unlink(m_path.c_str());
    close(descriptor);
}

// An event or a mutex: its state is its own, or the shared one of its name.
struct CSyncObject : CKernelObject
{
    CSyncObject(int kind, CSharedName* shared) : CKernelObject(kind), Shared(shared)
    {
        if (shared == nullptr)
            initialise(Own, kind);
    }
    ~CSyncObject() override { delete Shared; }

    CSyncState& State() { return Shared != nullptr ? Shared->State() : Own; }

    CSharedName* Shared;
    CSyncState Own{};
};

// A named object of this process, or of another that holds the name, or a new one; null with the last
// error set when the name cannot be had. existed tells whether the name was held anywhere.
CKernelObject* createSync(LPCWSTR name, int kind, bool& existed,
                          const std::function<void(CSyncState&)>& fresh)
{
    bool elsewhere = false;
    CKernelObject* object = CKernelObject::Create(
        name, kind,
        [&]() -> CKernelObject*
        {
            // A new state is whole before another thread or process sees it: it is completed while this
            // process's table and the names are locked.
            if (name == nullptr || *name == 0)
            {
                auto* made = new CSyncObject(kind, nullptr);
                fresh(made->State());
                return made;
            }
            CSharedName* shared = CSharedName::Map(name, kind, true, elsewhere, fresh);
            return shared != nullptr ? new CSyncObject(kind, shared) : nullptr;
        },
        existed);
    existed = existed || elsewhere;
    return object;
}

struct CMappingObject : CKernelObject
{
    CMappingObject() : CKernelObject(kindMapping) {}
    ~CMappingObject() override
    {
        if (Descriptor >= 0)
            close(Descriptor);
    }

    int Descriptor = -1;
    unsigned long long Size = 0;
};

template <class T>
T* objectOf(HANDLE handle, int kind)
{
    CKernelObject* object = CKernelObject::FromHandle(handle);
    if (object == nullptr || object->Kind != kind)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return static_cast<T*>(object);
}

} // namespace

extern "C"
{

    HANDLE CreateMutexW(SECURITY_ATTRIBUTES*, BOOL initialOwner, LPCWSTR name)
    {
        bool existed = false;
        CKernelObject* object = createSync(name, kindMutex, existed,
                                           [&](CSyncState& state)
                                           {
                                               if (initialOwner == FALSE)
                                                   return;
                                               state.OwnerProcess = getpid();
                                               state.OwnerThread = gettid();
                                               state.Count = 1;
                                           });
        if (object == nullptr)
            return nullptr;
        SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
        return object;
    }

    BOOL ReleaseMutex(HANDLE handle)
    {
        auto* mutex = objectOf<CSyncObject>(handle, kindMutex);
        if (mutex == nullptr)
            return FALSE;
        CSyncState& state = mutex->State();
        CStateLock lock(state);
        if (state.Count == 0 || state.OwnerProcess != getpid() || state.OwnerThread != gettid())
        {
            SetLastError(ERROR_NOT_OWNER);
            return FALSE;
        }
        if (--state.Count == 0)
        {
            state.OwnerProcess = state.OwnerThread = 0;
            pthread_cond_broadcast(&state.Changed);
        }
        return TRUE;
    }

    HANDLE CreateEventW(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, LPCWSTR name)
    {
        bool existed = false;
        CKernelObject* object = createSync(name, kindEvent, existed,
                                           [&](CSyncState& state)
                                           {
                                               state.ManualReset = manualReset != FALSE;
                                               state.Signaled = initialState != FALSE;
                                           });
        if (object != nullptr)
            SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
        return object;
    }

    HANDLE OpenEventW(DWORD, BOOL, LPCWSTR name)
    {
        if (HANDLE here = CKernelObject::Open(name, kindEvent))
            return here;
        if (name == nullptr || *name == 0)
            return nullptr;
        // Held by another process, or by none.
        bool existed = false;
        return CKernelObject::Create(
            name, kindEvent,
            [&]() -> CKernelObject*
            {
                bool elsewhere = false;
                CSharedName* shared = CSharedName::Map(name, kindEvent, false, elsewhere, [](CSyncState&) {});
                return shared != nullptr ? new CSyncObject(kindEvent, shared) : nullptr;
            },
            existed);
    }

    BOOL SetEvent(HANDLE handle)
    {
        auto* event = objectOf<CSyncObject>(handle, kindEvent);
        if (event == nullptr)
            return FALSE;
        CSyncState& state = event->State();
        CStateLock lock(state);
        state.Signaled = 1;
        // Every waiter looks again; the first one resets an auto-reset event.
        pthread_cond_broadcast(&state.Changed);
        return TRUE;
    }

    BOOL ResetEvent(HANDLE handle)
    {
        auto* event = objectOf<CSyncObject>(handle, kindEvent);
        if (event == nullptr)
            return FALSE;
        CSyncState& state = event->State();
        CStateLock lock(state);
        state.Signaled = 0;
        return TRUE;
    }

    DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
    {
        CKernelObject* object = CKernelObject::FromHandle(handle);
        if (object == nullptr)
        {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        if (object->Kind != kindMutex && object->Kind != kindEvent)
            return object->Wait(milliseconds);
        CSyncState& state = static_cast<CSyncObject*>(object)->State();
        const bool forEver = milliseconds == INFINITE;
        const timespec deadline = monotonicIn(forEver ? 0 : milliseconds);
        const auto late = [&] { return !forEver && !before(monotonicIn(0), deadline); };
        CStateLock lock(state);
        if (object->Kind == kindEvent)
        {
            while (state.Signaled == 0)
            {
                if (late())
                    return WAIT_TIMEOUT;
                lock.Wait(forEver ? nullptr : &deadline);
            }
            if (state.ManualReset == 0)
                state.Signaled = 0;
            return WAIT_OBJECT_0;
        }
        const pid_t process = getpid();
        const pid_t thread = gettid();
        if (state.Count > 0 && state.OwnerProcess == process && state.OwnerThread == thread)
        {
            ++state.Count;
            return WAIT_OBJECT_0;
        }
        bool abandoned = false;
        while (state.Count > 0)
        {
            // An owner that has ended, or whose process has, leaves the mutex abandoned.
            if (!running(state.OwnerProcess, state.OwnerThread))
            {
                abandoned = true;
                break;
            }
            if (late())
                return WAIT_TIMEOUT;
            // The owner is looked at again every 50 ms.
            const timespec look = monotonicIn(50);
            lock.Wait(forEver || before(look, deadline) ? &look : &deadline);
        }
        state.OwnerProcess = process;
        state.OwnerThread = thread;
        state.Count = 1;
        return abandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
    }

    DWORD WaitForSingleObjectEx(HANDLE handle, DWORD milliseconds, BOOL)
    {
        return WaitForSingleObject(handle, milliseconds);
    }

    DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds, DWORD, DWORD)
    {
        if (count != 1 || handles == nullptr)
        {
            SetLastError(ERROR_INVALID_PARAMETER); // one handle is all that is waited on here
            return WAIT_FAILED;
        }
        return WaitForSingleObject(handles[0], milliseconds);
    }

    BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target, DWORD,
                         BOOL, DWORD)
    {
        if (sourceProcess == GetCurrentProcess() && targetProcess == GetCurrentProcess() &&
            target != nullptr && source == GetCurrentThread())
        {
            // The pseudo handle becomes a real handle to this thread, usable from the others.
            CKernelObject* thread = NewCurrentThreadObject();
            *target = thread;
            return thread != nullptr ? TRUE : FALSE;
        }
        if (sourceProcess != GetCurrentProcess() || targetProcess != GetCurrentProcess() ||
            target == nullptr || !CKernelObject::AddHandle(source))
        {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        *target = source;
        return TRUE;
    }

    BOOL CloseHandle(HANDLE handle)
    {
        return CKernelObject::Close(handle) ? TRUE : FALSE;
    }

    HANDLE CreateFileMappingW(HANDLE file, SECURITY_ATTRIBUTES*, DWORD protect, DWORD maximumSizeHigh,
                              DWORD maximumSizeLow, LPCWSTR name)
    {
        const unsigned long long size =
            static_cast<unsigned long long>(maximumSizeHigh) << 32 | maximumSizeLow;
        if (file != INVALID_HANDLE_VALUE || name != nullptr || protect != PAGE_READWRITE || size == 0)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        const int fd = memfd_create("CreateFileMapping", MFD_CLOEXEC);
        if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0)
        {
            SetLastError(errno == ENOMEM || errno == ENOSPC || errno == EFBIG ? ERROR_NOT_ENOUGH_MEMORY
                                                                              : ERROR_INVALID_PARAMETER);
            if (fd >= 0)
                close(fd);
            return nullptr;
        }
        bool existed = false;
        return CKernelObject::Create(
            nullptr, kindMapping,
            [&]
            {
                auto* mapping = new CMappingObject;
                mapping->Descriptor = fd;
                mapping->Size = size;
                return mapping;
            },
            existed);
    }

    LPVOID MapViewOfFile(HANDLE handle, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T size)
    {
        auto* mapping = objectOf<CMappingObject>(handle, kindMapping);
        if (mapping == nullptr)
            return nullptr;
        const unsigned long long offset = static_cast<unsigned long long>(offsetHigh) << 32 | offsetLow;
        if (offset % 65536 != 0 || offset >= mapping->Size || (size != 0 && size > mapping->Size - offset))
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        const size_t length = size != 0 ? size : static_cast<size_t>(mapping->Size - offset);
        const int prot = (access & FILE_MAP_WRITE) != 0 ? PROT_READ | PROT_WRITE : PROT_READ;
        void* view = mmap(nullptr, length, prot, MAP_SHARED, mapping->Descriptor, static_cast<off_t>(offset));
        if (view == MAP_FAILED)
        {
            SetLastError(errno == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        OrvRecordView(view, length);
        return view;
    }

} // extern "C"
