#include "WinEmu/WinEmu.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "KernelObject.h"

void OrvRecordView(const void* address, size_t size);

namespace
{

struct CMutexObject : CKernelObject
{
    CMutexObject() : CKernelObject(kindMutex) {}

    std::mutex Lock;
    std::condition_variable Released;
    pthread_t Owner{};
    int Count = 0;
};

struct CEventObject : CKernelObject
{
    CEventObject() : CKernelObject(kindEvent) {}

    std::mutex Lock;
    std::condition_variable Signaled;
    bool ManualReset = false;
    bool State = false;
};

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

// Waits on the condition until the predicate holds or the time runs out; false on time-out.
template <class Predicate>
bool waitFor(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, DWORD milliseconds,
             Predicate ready)
{
    if (milliseconds == INFINITE)
    {
        condition.wait(lock, ready);
        return true;
    }
    return condition.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
}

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
        CKernelObject* object = CKernelObject::Create(
            name, kindMutex, [] { return new CMutexObject; }, existed);
        if (object == nullptr)
            return nullptr;
        if (initialOwner && !existed)
            WaitForSingleObject(object, INFINITE);
        SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
        return object;
    }

    BOOL ReleaseMutex(HANDLE handle)
    {
        auto* mutex = objectOf<CMutexObject>(handle, kindMutex);
        if (mutex == nullptr)
            return FALSE;
        std::lock_guard<std::mutex> lock(mutex->Lock);
        if (mutex->Count == 0 || !pthread_equal(mutex->Owner, pthread_self()))
        {
            SetLastError(ERROR_NOT_OWNER);
            return FALSE;
        }
        if (--mutex->Count == 0)
            mutex->Released.notify_one();
        return TRUE;
    }

    HANDLE CreateEventW(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, LPCWSTR name)
    {
        bool existed = false;
        CKernelObject* object = CKernelObject::Create(
            name, kindEvent,
            [&]
            {
                auto* event = new CEventObject;
                event->ManualReset = manualReset != FALSE;
                event->State = initialState != FALSE;
                return event;
            },
            existed);
        if (object != nullptr)
            SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
        return object;
    }

    HANDLE OpenEventW(DWORD, BOOL, LPCWSTR name)
    {
        return CKernelObject::Open(name, kindEvent);
    }

    BOOL SetEvent(HANDLE handle)
    {
        auto* event = objectOf<CEventObject>(handle, kindEvent);
        if (event == nullptr)
            return FALSE;
        std::lock_guard<std::mutex> lock(event->Lock);
        event->State = true;
        if (event->ManualReset)
            event->Signaled.notify_all();
        else
            event->Signaled.notify_one();
        return TRUE;
    }

    BOOL ResetEvent(HANDLE handle)
    {
        auto* event = objectOf<CEventObject>(handle, kindEvent);
        if (event == nullptr)
            return FALSE;
        std::lock_guard<std::mutex> lock(event->Lock);
        event->State = false;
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
        if (object->Kind == kindMutex)
        {
            auto* mutex = static_cast<CMutexObject*>(object);
            std::unique_lock<std::mutex> lock(mutex->Lock);
            const pthread_t self = pthread_self();
            if (mutex->Count > 0 && pthread_equal(mutex->Owner, self))
            {
                ++mutex->Count;
                return WAIT_OBJECT_0;
            }
            if (!waitFor(mutex->Released, lock, milliseconds, [&] { return mutex->Count == 0; }))
                return WAIT_TIMEOUT;
            mutex->Owner = self;
            mutex->Count = 1;
            return WAIT_OBJECT_0;
        }
        if (object->Kind == kindEvent)
        {
            auto* event = static_cast<CEventObject*>(object);
            std::unique_lock<std::mutex> lock(event->Lock);
            if (!waitFor(event->Signaled, lock, milliseconds, [&] { return event->State; }))
                return WAIT_TIMEOUT;
            if (!event->ManualReset)
                event->State = false;
            return WAIT_OBJECT_0;
        }
        return object->Wait(milliseconds);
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
