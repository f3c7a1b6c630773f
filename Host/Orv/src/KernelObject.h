#pragma once

// The object library's kernel objects (events, mutexes) of this process, behind their handles.

#include "WinEmu/WinEmu.h"

#include <atomic>
#include <functional>
#include <string>

enum TKernelObjectKind
{
    kindMutex,
    kindEvent,
    kindMapping,
    kindProcess,
    kindThread,
};

// A kernel object of this process: its handles count references to it, and a named one is listed under
// its name while any handle is open. A handle is the object's address, checked against the live objects
// before every use, so a stale or made-up handle fails as on Windows instead of touching memory.
struct CKernelObject
{
    explicit CKernelObject(int kind) : Kind(kind) {}
    virtual ~CKernelObject();

    // For kinds without a wait of their own in WaitForSingleObject.
    virtual DWORD Wait(DWORD milliseconds);

    // The named object of that kind when it exists (existed = true), else a new one from make, which may
    // fail with null (the last error set). A name in use by another kind fails with ERROR_INVALID_HANDLE.
    static CKernelObject* Create(LPCWSTR name, int kind, const std::function<CKernelObject*()>& make,
                                 bool& existed);
    // A new handle to the named object of that kind; null with ERROR_FILE_NOT_FOUND when none.
    static CKernelObject* Open(LPCWSTR name, int kind);
    // The live object of a handle (a new reference is not taken: the caller holds the handle); null
    // for anything else.
    static CKernelObject* FromHandle(HANDLE handle);
    // One more handle to a live object; false for anything else.
    static bool AddHandle(HANDLE handle);
    // Drops one handle; false with ERROR_INVALID_HANDLE for a handle that is not open.
    static bool Close(HANDLE handle);

    const int Kind;
    std::atomic<int> Handles{1};
    std::wstring Name;
};

// A new handle to the calling thread, as DuplicateHandle makes from GetCurrentThread(); null when the
// thread's CPU clock cannot be had.
CKernelObject* NewCurrentThreadObject();

// The fields of a /proc stat file after the command name (which is in parentheses and may hold blanks),
// starting with the blank before field 3; empty when the file cannot be read.
std::string ProcStatAfterName(const char* path);
