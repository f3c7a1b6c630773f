#pragma once

// The object library's locks.

#include "Orv/Api.h"
#include "WinEmu/WinEmu.h"

namespace Orv
{

// A re-entrant lock: the thread that holds it may enter again (a singleton's constructor may create
// further objects through the same path) and must leave as often as it entered.
class ORV_API CCriticalSection
{
public:
    CCriticalSection() { ::InitializeCriticalSection(&m_section); }
    ~CCriticalSection() { ::DeleteCriticalSection(&m_section); }
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Enter() { ::EnterCriticalSection(&m_section); }
    bool TryEnter() { return ::TryEnterCriticalSection(&m_section) != FALSE; }
    void Leave() { ::LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

// Holds a critical section for a scope, also when an exception passes.
class CCriticalSectionLock
{
public:
    explicit CCriticalSectionLock(CCriticalSection& section) : m_section(section) { m_section.Enter(); }
    ~CCriticalSectionLock() { m_section.Leave(); }
    CCriticalSectionLock(const CCriticalSectionLock&) = delete;
    CCriticalSectionLock& operator=(const CCriticalSectionLock&) = delete;

private:
    CCriticalSection& m_section;
};

// A counter shared between threads, changed only by the interlocked operations.
class CInterlockedCounter
{
public:
    explicit CInterlockedCounter(LONG value = 0) : m_value(value) {}
    CInterlockedCounter(const CInterlockedCounter&) = delete;
    CInterlockedCounter& operator=(const CInterlockedCounter&) = delete;

    LONG Increment() { return ::InterlockedIncrement(&m_value); }
    LONG Decrement() { return ::InterlockedDecrement(&m_value); }
    LONG Exchange(LONG value) { return ::InterlockedExchange(&m_value, value); }
    LONG CompareExchange(LONG exchange, LONG comparand)
    {
        return ::InterlockedCompareExchange(&m_value, exchange, comparand);
    }
    LONG Get() const { return __atomic_load_n(&m_value, __ATOMIC_SEQ_CST); }

private:
    LONG volatile m_value;
};

} // namespace Orv
