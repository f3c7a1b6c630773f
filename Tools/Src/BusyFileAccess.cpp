/*
 * Repeats file operations while they fail because the file is in use, and reads a file's last
 * write time. Opening, removing and copying each hand a lambda to retry, which lets
 * isAccessException judge a failure and a CBusyFileCallbackProcessor do the waiting. Opening has
 * retry end with an error code when time runs out, while removing and copying let the last
 * exception through. The attempt count belongs to the latest operation on the object.
 */
#include "BusyFileAccess.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/FileSystem.h"
#include "WinEmu/WinEmu.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace File
{

CBusyFileCallbackProcessor::CBusyFileCallbackProcessor(int totalWaitLimit, int minInterval, int maxInterval,
                                                       IBusyFileCallback* callback)
    : m_source(totalWaitLimit, minInterval, maxInterval), m_callback(callback)
{
    // Called for each operation, even one that succeeds at once. The destructor makes the matching
    // EndWaiting call, also when an exception leaves retry.
    if (m_callback != nullptr)
        m_callback->BeginWaiting();
    m_source.Reset();
}

CBusyFileCallbackProcessor::~CBusyFileCallbackProcessor()
{
    if (m_callback != nullptr)
        m_callback->EndWaiting();
}

void CBusyFileCallbackProcessor::SleepWithMessageFilter()
{
    const int interval = m_source.NextInterval();
    if (m_callback != nullptr)
        m_callback->WaitInterval(interval);
    else
        Sleep(static_cast<DWORD>(interval));
}

// A maximum of 10000 gives a minimum interval of 100 and a limit of 4000; a maximum of 50 gives 50
// for both.
CBusyFileAccess::CBusyFileAccess(int maxInterval, IBusyFileCallback* callback)
    : CBusyFileAccess(maxInterval, callback, std::min(maxInterval, 100), std::min(maxInterval, 4000))
{
}

CBusyFileAccess::CBusyFileAccess(int maxInterval, IBusyFileCallback* callback, int minInterval,
                                 int totalWaitLimit)
    : m_callback(callback), m_minInterval(minInterval), m_totalWaitLimit(totalWaitLimit),
      m_maxInterval(maxInterval)
{
}

bool CBusyFileAccess::isAccessException(const Orv::CFileException& e)
{
    const int kind = e.GetKind();
    // Generic and access-denied failures count as busy only with the one system error named for
    // each; otherwise they are final.
    return kind == Orv::CFileException::sharingViolation || kind == Orv::CFileException::lockViolation ||
           (kind == Orv::CFileException::genericException && e.GetOsError() == 1224) ||
           (kind == Orv::CFileException::accessDenied && e.GetOsError() == 80);
}

template <class Operation>
int CBusyFileAccess::retry(Operation operation, bool giveUp) const
{
    CBusyFileCallbackProcessor processor(m_totalWaitLimit, m_minInterval, m_maxInterval, m_callback);
    m_attempts = 1;
    for (;;)
    {
        try
        {
            operation();
            return 0;
        }
        catch (Orv::CFileException* e)
        {
            // The exception passes on undeleted, as whoever catches the pointer still needs it.
            if (!isAccessException(*e))
                throw;
            // The time is checked only after a failure, so the operation runs at least once
            // whatever the limit.
            if (processor.IsTotalWaitTimeExceeded())
            {
                if (!giveUp)
                    throw;
                // The error must be read before Delete, which ends the use of the exception.
                const int error = e->GetOsError();
                e->Delete();
                // A system error of 0 would look like success to the callers, so a sharing
                // violation stands in for it.
                return error != 0 ? error : static_cast<int>(ERROR_SHARING_VIOLATION);
            }
            // Exceptions are thrown by pointer, so this one has to be released before the next
            // attempt.
            e->Delete();
        }
        processor.SleepWithMessageFilter();
        ++m_attempts;
    }
}

bool CBusyFileAccess::TryOpen(Orv::CFile& file, const Orv::CUnicodeString& name, unsigned flags,
                              unsigned) const
{
    if (file.IsOpen())
        ORV_INTERNAL_ERROR();
    // Failures that are not busy ones still leave as exceptions.
    return retry([&] { file.Open(name, flags); }, true) == 0;
}

void CBusyFileAccess::Open(Orv::CFile& file, const Orv::CUnicodeString& name, unsigned flags, unsigned) const
{
    if (file.IsOpen())
        ORV_INTERNAL_ERROR();
    const int error = retry([&] { file.Open(name, flags); }, true);
    // Lock violations and the other busy kinds are also raised as sharingViolation, with their own
    // system error kept.
    if (error != 0)
        Orv::ThrowFileException(Orv::CFileException::sharingViolation, name, error);
}

void CBusyFileAccess::RemoveFile(const Orv::CUnicodeString& name) const
{
    retry([&] { Orv::FileSystem::Remove(name); }, false);
}

void CBusyFileAccess::CopyFileW(const Orv::CUnicodeString& source, const Orv::CUnicodeString& target) const
{
    // Copy takes the target first, the reverse of this method's parameters.
    retry([&] { Orv::FileSystem::Copy(target, source); }, false);
}

Orv::CTime CBusyFileAccess::GetFileWriteTime(const Orv::CUnicodeString& name)
{
    struct stat s
    {
    };
    const Orv::CString native = Orv::UnicodeToMultiByte(Orv::FileSystem::NormalizePath(name), 65001);
    if (stat(native.c_str(), &s) != 0)
    {
        if (errno == ENOMEM)
            Orv::ThrowMemoryException();
        Orv::GenerateCheckLastError(errno == ENOENT   ? ERROR_FILE_NOT_FOUND
                                    : errno == EACCES ? ERROR_ACCESS_DENIED
                                                      : ERROR_PATH_NOT_FOUND);
    }
    constexpr long long epochTicks = 116444736000000000LL;
    // Counts in ticks of 100 nanoseconds from the start held in epochTicks: 1 second and 500
    // nanoseconds add 10000005.
    return Orv::CTime(epochTicks + static_cast<long long>(s.st_mtim.tv_sec) * 10000000LL +
                      s.st_mtim.tv_nsec / 100);
}

} // namespace File
