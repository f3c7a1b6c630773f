#pragma once

// Opening a file that another process holds, retried within a time budget. Part of the tools library.

#include "WaitTimeSource.h"

#include "Orv/Files.h"
#include "Orv/String.h"
#include "Orv/Time.h"

namespace Orv
{
class CFileException;
}

namespace File
{

// The caller's waiting: WaitInterval is called instead of sleeping, so that its message loop runs.
class IBusyFileCallback
{
public:
    virtual void WaitInterval(int milliseconds) = 0;
    virtual void BeginWaiting() = 0;
    virtual void EndWaiting() = 0;

protected:
    ~IBusyFileCallback() = default;
};

// The waits of one retrying operation, begun and ended on the callback.
class CBusyFileCallbackProcessor
{
public:
    CBusyFileCallbackProcessor(int totalWaitLimit, int minInterval, int maxInterval,
                               IBusyFileCallback* callback);
    ~CBusyFileCallbackProcessor();
    CBusyFileCallbackProcessor(const CBusyFileCallbackProcessor&) = delete;
    CBusyFileCallbackProcessor& operator=(const CBusyFileCallbackProcessor&) = delete;

    void SleepWithMessageFilter();
    bool IsTotalWaitTimeExceeded() const { return m_source.IsTotalWaitTimeExceeded(); }

private:
    OrvExt::CWaitTimeSource m_source;
    IBusyFileCallback* m_callback;
};

// Opening, removing and copying files that another may hold for a while: busy failures (sharing and lock
// violations) are retried after growing random waits until the total wait is used up.
class CBusyFileAccess
{
public:
    // Minimum interval min(maximum, 100), total wait limit min(maximum, 4000).
    CBusyFileAccess(int maxInterval, IBusyFileCallback* callback);
    CBusyFileAccess(int maxInterval, IBusyFileCallback* callback, int minInterval, int totalWaitLimit);

    // False when the file was still busy at the end.
    bool TryOpen(Orv::CFile& file, const Orv::CUnicodeString& name, unsigned flags,
                 unsigned attributes) const;
    // A file still busy at the end raises the file exception of the last failure.
    void Open(Orv::CFile& file, const Orv::CUnicodeString& name, unsigned flags, unsigned attributes) const;
    void RemoveFile(const Orv::CUnicodeString& name) const;
    void CopyFileW(const Orv::CUnicodeString& source, const Orv::CUnicodeString& target) const;
    static Orv::CTime GetFileWriteTime(const Orv::CUnicodeString& name);
    static bool isAccessException(const Orv::CFileException& e);

    int GetAttemptCount() const { return m_attempts; }

private:
    // Runs the operation until it succeeds or a failure is final; answers 0, or the busy failure's
    // system error when the time ran out and giveUp allows ending quietly.
    template <class Operation>
    int retry(Operation operation, bool giveUp) const;

    mutable int m_attempts = 0;
    IBusyFileCallback* m_callback;
    int m_minInterval;
    int m_totalWaitLimit;
    int m_maxInterval;
};

} // namespace File
