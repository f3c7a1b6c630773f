#pragma once

// Timers that trace how long a scope took. Part of the tools library.

#include "Orv/String.h"

namespace ExportUtils
{

// Traces how long its scope took by the wall clock, when destroyed.
class CSimpleTimer
{
public:
    explicit CSimpleTimer(const Orv::CUnicodeString& name);
    ~CSimpleTimer();
    CSimpleTimer(const CSimpleTimer&) = delete;
    CSimpleTimer& operator=(const CSimpleTimer&) = delete;

private:
    Orv::CUnicodeString m_name;
    long long m_start;
};

// Traces how much processor time (kernel and user) the process spent in its scope, when destroyed.
class CPreciseTimer
{
public:
    explicit CPreciseTimer(const Orv::CUnicodeString& name);
    ~CPreciseTimer();
    CPreciseTimer(const CPreciseTimer&) = delete;
    CPreciseTimer& operator=(const CPreciseTimer&) = delete;

private:
    Orv::CUnicodeString m_name;
    int m_start;
};

// The three trace lines of a duration; never throws.
void TraceDuration(const Orv::CUnicodeString& name, long long seconds, int milliseconds);

} // namespace ExportUtils
