// The event, mutex and process wrappers.

#include "Events.h"
#include "MultithreadingMutex.h"
#include "ProcessWrapper.h"

#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

TEST(Events, NamedEventsFollowTheirCreationRules)
{
    Multithreading::CAutoEvent first;
    EXPECT_TRUE(first.Create(L"pw-test-auto", false, nullptr));
    Multithreading::CAutoEvent second;
    EXPECT_FALSE(second.Create(L"pw-test-auto", false, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(second.GetHandle(), nullptr);
    EXPECT_TRUE(second.Open(L"pw-test-auto", false, 0));
    EXPECT_EQ(second.GetName(), L"pw-test-auto");
    second.Set();
    EXPECT_EQ(first.Wait(0, false), WAIT_OBJECT_0);
    EXPECT_EQ(first.Wait(0, false), WAIT_TIMEOUT); // reset by the wait
    Multithreading::CAutoEvent none;
    EXPECT_FALSE(none.Open(L"pw-test-no-such-event", false, 0));
    none.Delete();
    ORV_EXPECT_INTERNAL_ERROR(none.Set());
    ORV_EXPECT_INTERNAL_ERROR(first.Create(L"x", false, nullptr));
    ORV_EXPECT_CHECK(Multithreading::CAutoEvent(L"pw-test-auto", false, nullptr), Orv::ERR_LAST_ERROR);

    Multithreading::CManualEvent manual(L"pw-test-manual", true, nullptr, true);
    EXPECT_TRUE(manual.IsSet());
    EXPECT_TRUE(manual.IsSet()); // stays signalled
    Multithreading::CManualEvent shared;
    EXPECT_TRUE(shared.Create(L"pw-test-manual", false, nullptr, false));
    shared.Reset();
    EXPECT_FALSE(manual.IsSet());
    Multithreading::CManualEvent copy;
    manual.CopyTo(copy);
    EXPECT_EQ(copy.GetName(), L"pw-test-manual");
    std::thread([&] { copy.Set(); }).join();
    EXPECT_EQ(shared.WaitWithMessages(0, INFINITE, false), WAIT_OBJECT_0);
    Multithreading::CManualEvent exclusive;
    EXPECT_FALSE(exclusive.Create(L"pw-test-manual", false, nullptr, true));
}

TEST(Mutexes, CreateOrOpen)
{
    Multithreading::CMutex a;
    EXPECT_TRUE(a.CreateOrOpen(L"pw-test-mutex", nullptr));
    Multithreading::CMutex b;
    EXPECT_FALSE(b.CreateOrOpen(L"pw-test-mutex", nullptr));
    EXPECT_NE(b.GetHandle(), nullptr);
    EXPECT_EQ(a.Wait(INFINITE, false), WAIT_OBJECT_0);
    DWORD other = 0;
    std::thread([&] { other = b.Wait(0, false); }).join();
    EXPECT_EQ(other, WAIT_TIMEOUT);
    a.Release();
    Multithreading::CMutex c;
    EXPECT_FALSE(c.Create(L"pw-test-mutex", false, nullptr));
    ORV_EXPECT_INTERNAL_ERROR(c.Release());
}

// Runs the steps in a child process made by fork (before any named object exists here, so that the child
// reaches them by name only); answers the child's process id. The child ends with 0 when every step held.
template <class Steps>
pid_t inChild(Steps steps)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(steps() ? 0 : 1);
    return child;
}

int exitCodeOf(pid_t child)
{
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::wstring sharedName(const wchar_t* what)
{
    return L"pw-shared-" + std::to_wstring(getpid()) + L"-" + what;
}

TEST(Events, NamedEventsAndMutexesAreSharedWithAnotherProcess)
{
    const std::wstring mutexName = sharedName(L"mutex"), heldName = sharedName(L"held"),
                       goName = sharedName(L"go"), doneName = sharedName(L"done");
    // The child takes the mutex, says so, waits for leave to go (an auto-reset event it opens by name),
    // releases the mutex and sets done.
    const pid_t child = inChild(
        [&]
        {
            Multithreading::CMutex mutex;
            mutex.CreateOrOpen(mutexName.c_str(), nullptr);
            if (mutex.Wait(INFINITE, false) != WAIT_OBJECT_0)
                return false;
            Multithreading::CAutoEvent go;
            go.Create(goName.c_str(), false, nullptr);
            Multithreading::CManualEvent held(heldName.c_str(), false, nullptr, false);
            held.Set();
            if (go.Wait(20000, false) != WAIT_OBJECT_0 || go.Wait(0, false) != WAIT_TIMEOUT)
                return false;
            mutex.Release();
            Multithreading::CManualEvent done(doneName.c_str(), false, nullptr, false);
            done.Set();
            return true;
        });
    Multithreading::CManualEvent held(heldName.c_str(), false, nullptr, false);
    ASSERT_EQ(held.Wait(20000, false), WAIT_OBJECT_0) << "the child's event";
    Multithreading::CMutex mutex;
    EXPECT_FALSE(mutex.CreateOrOpen(mutexName.c_str(), nullptr)) << "the child made it";
    EXPECT_EQ(mutex.Wait(0, false), WAIT_TIMEOUT) << "owned by the child";
    Multithreading::CAutoEvent go;
    ASSERT_TRUE(go.Open(goName.c_str(), false, 0)) << "the child's event, opened by name";
    Multithreading::CManualEvent done(doneName.c_str(), false, nullptr, false);
    go.Set();
    EXPECT_EQ(mutex.Wait(20000, false), WAIT_OBJECT_0) << "released by the child";
    EXPECT_EQ(done.Wait(20000, false), WAIT_OBJECT_0);
    mutex.Release();
    EXPECT_EQ(exitCodeOf(child), 0);
}

TEST(Events, ANameHeldOnlyByAnEndedProcessIsFreeAndItsMutexAbandoned)
{
    const std::wstring mutexName = sharedName(L"abandoned"), leftName = sharedName(L"left"),
                       heldName = sharedName(L"taken"), seenName = sharedName(L"taken-seen");
    // The child ends holding the mutex and an event it never closes. It ends only once this process has
    // seen its signal: were it to end first, the signalled event would go with it, and this process would
    // take the name over as a new, unsignalled event.
    const pid_t child = inChild(
        [&]
        {
            auto* mutex = new Multithreading::CMutex(mutexName.c_str(), true, nullptr);
            auto* left = new Multithreading::CAutoEvent(leftName.c_str(), true, nullptr);
            Multithreading::CManualEvent held(heldName.c_str(), false, nullptr, false);
            Multithreading::CManualEvent seen(seenName.c_str(), false, nullptr, false);
            held.Set();
            const bool answered = seen.Wait(20000, false) == WAIT_OBJECT_0;
            _exit(mutex != nullptr && left != nullptr && answered ? 0 : 1);
            return true;
        });
    {
        Multithreading::CManualEvent held(heldName.c_str(), false, nullptr, false);
        Multithreading::CManualEvent seen(seenName.c_str(), false, nullptr, false);
        ASSERT_EQ(held.Wait(20000, false), WAIT_OBJECT_0);
        seen.Set();
        EXPECT_EQ(exitCodeOf(child), 0);
    }
    Multithreading::CMutex mutex;
    EXPECT_TRUE(mutex.CreateOrOpen(mutexName.c_str(), nullptr)) << "no process holds the name any more";
    Multithreading::CAutoEvent left;
    EXPECT_FALSE(left.Open(leftName.c_str(), false, 0)) << "gone with its process";
    EXPECT_TRUE(left.Create(leftName.c_str(), false, nullptr));
    EXPECT_EQ(left.Wait(0, false), WAIT_TIMEOUT) << "a new event, not the old signalled one";

    // A mutex whose owner's process ends while it is held: the next wait takes it abandoned.
    const std::wstring ownedName = sharedName(L"owned"), ownedHeld = sharedName(L"owned-held"),
                       ownedSeen = sharedName(L"owned-seen");
    const pid_t owner = inChild(
        [&]
        {
            Multithreading::CMutex owned;
            owned.CreateOrOpen(ownedName.c_str(), nullptr);
            owned.Wait(INFINITE, false);
            Multithreading::CManualEvent taken(ownedHeld.c_str(), false, nullptr, false);
            Multithreading::CManualEvent seen(ownedSeen.c_str(), false, nullptr, false);
            taken.Set();
            _exit(seen.Wait(20000, false) == WAIT_OBJECT_0 ? 0 : 1);
            return true;
        });
    Multithreading::CManualEvent taken(ownedHeld.c_str(), false, nullptr, false);
    Multithreading::CManualEvent seen(ownedSeen.c_str(), false, nullptr, false);
    ASSERT_EQ(taken.Wait(20000, false), WAIT_OBJECT_0);
    Multithreading::CMutex owned;
    EXPECT_FALSE(owned.CreateOrOpen(ownedName.c_str(), nullptr));
    seen.Set(); // only now may the owner end: this process holds the name
    EXPECT_EQ(owned.Wait(20000, false), WAIT_ABANDONED);
    owned.Release();
    EXPECT_EQ(exitCodeOf(owner), 0);

    // Names are one namespace: another process's event name is no mutex's.
    const std::wstring kindName = sharedName(L"kind"), readyName = sharedName(L"kind-ready"),
                       checkedName = sharedName(L"kind-checked");
    const pid_t other = inChild(
        [&]
        {
            Multithreading::CAutoEvent event(kindName.c_str(), false, nullptr);
            Multithreading::CManualEvent ready(readyName.c_str(), false, nullptr, false);
            Multithreading::CManualEvent checked(checkedName.c_str(), false, nullptr, false);
            ready.Set();
            return checked.Wait(20000, false) == WAIT_OBJECT_0;
        });
    Multithreading::CManualEvent ready(readyName.c_str(), false, nullptr, false);
    Multithreading::CManualEvent checked(checkedName.c_str(), false, nullptr, false);
    ASSERT_EQ(ready.Wait(20000, false), WAIT_OBJECT_0);
    SetLastError(0);
    EXPECT_EQ(CreateMutexW(nullptr, FALSE, kindName.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    checked.Set();
    EXPECT_EQ(exitCodeOf(other), 0);
}

// A process that opens a name the moment it appears finds the state its creator gave: the event is
// already signalled. The window is short, so it is tried a number of times.
TEST(Events, ANewNameIsSeenByAnotherProcessOnlyWhole)
{
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        const std::wstring name = sharedName(L"whole-") + std::to_wstring(round);
        const pid_t child = inChild(
            [&]
            {
                HANDLE event = nullptr;
                while ((event = OpenEventW(0, FALSE, name.c_str())) == nullptr)
                {
                }
                const bool signalled = WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
                CloseHandle(event);
                return signalled;
            });
        HANDLE event = CreateEventW(nullptr, TRUE, TRUE, name.c_str());
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(exitCodeOf(child), 0) << "the child saw the event unsignalled";
        CloseHandle(event);
    }
}

// A name's file lies in a folder that anyone may write to: what another user placed under the name is
// refused, and the file it leads to stays as it was.
TEST(Events, ANameWhoseFileIsNotThisUsersOwnIsRefused)
{
    const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : P_tmpdir;
    const std::string victim = folder + "/pw-victim-" + std::to_string(getpid());
    const std::string contents = "not to be emptied";
    struct CCase
    {
        const char* What;
        bool Link; // a link to the victim file, else a plain file of another user
    };
    for (const CCase& c : {CCase{"a link", true}, CCase{"another user's file", false}})
    {
        SCOPED_TRACE(c.What);
        const std::wstring name = L"pwplanted" + std::to_wstring(getpid()) + (c.Link ? L"l" : L"f");
        const std::string path =
            folder + "/orv-" + std::to_string(getuid()) + "-" + std::string(name.begin(), name.end());
        FILE* f = std::fopen(c.Link ? victim.c_str() : path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(contents.c_str(), f);
        std::fclose(f);
        if (c.Link)
            ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);
        else if (chown(path.c_str(), getuid() + 1, getgid()) != 0)
        {
            unlink(path.c_str());
            continue; // only a privileged run can give a file away
        }
        SetLastError(0);
        EXPECT_EQ(CreateEventW(nullptr, FALSE, FALSE, name.c_str()), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_EQ(CreateMutexW(nullptr, FALSE, name.c_str()), nullptr);
        EXPECT_EQ(OpenEventW(0, FALSE, name.c_str()), nullptr);
        char buffer[64] = {};
        f = std::fopen(c.Link ? victim.c_str() : path.c_str(), "r");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(std::string(buffer, std::fread(buffer, 1, sizeof buffer, f)), contents);
        std::fclose(f);
        unlink(path.c_str());
    }
    unlink(victim.c_str());
}

TEST(Process, ExitCodeOfAChild)
{
    DWORD code = 0;
    EXPECT_TRUE(Multithreading::CProcess::CreateAndWait(L"sh -c \"exit 3\"", INFINITE, &code));
    EXPECT_EQ(code, 3u);
}

// Blanks, quotes and shell characters reach the child as written; nothing goes through a shell.
TEST(Process, ArgumentsReachTheChildUnchanged)
{
    const Orv::CUnicodeString out = Orv::TempFile::New(L"argv", L"txt");
    const std::string outPath = OrvTesting::Utf8(out);
    // The child writes its arguments, one a line, to the file named by its first argument.
    const std::wstring line = L"sh -c \"f=$0; printf '%s\\n' \\\"$@\\\" > $f\" " + std::wstring(out.c_str()) +
                              L" \"two words\" a\\\"b ';rm -rf /' `id` $(id) \"\" \"c\\\\\\\"d\" e\\\\f";
    DWORD code = 99;
    ASSERT_TRUE(Multithreading::CProcess::CreateAndWait(line.c_str(), INFINITE, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(OrvTesting::ReadFileBytes(outPath),
              "two words\na\"b\n';rm\n-rf\n/'\n`id`\n$(id)\n\nc\\\"d\ne\\\\f\n");
    Orv::TempFile::Delete(out);

    std::vector<std::wstring> split;
    Orv::SplitCommandLine(LR"("C:\Program Files\x" a\\\"b "q ""r"" s" \\\\" t")", split);
    const std::vector<std::wstring> expected = {LR"(C:\Program Files\x)", LR"(a\"b)", LR"(q "r" s)",
                                                LR"(\\ t)"};
    EXPECT_EQ(split, expected);
}

TEST(Process, MissingProgramIsAReportedFailure)
{
    ORV_EXPECT_CHECK(
        Multithreading::CProcess::CreateAndWait(L"pagewright-no-such-program-here", INFINITE, nullptr),
        Orv::ERR_LAST_ERROR);
    // A name without a slash is looked for in PATH only, not in the current folder.
    ORV_EXPECT_CHECK(Multithreading::CProcess process(L"ProcessTest.cpp"), Orv::ERR_LAST_ERROR);
}

TEST(Process, WaitTerminateAndAbandon)
{
    Multithreading::CProcess sleeper(L"sleep 30");
    EXPECT_FALSE(sleeper.Wait(0, nullptr));
    EXPECT_TRUE(sleeper.IsHeld());
    sleeper.Terminate(7);
    EXPECT_FALSE(sleeper.IsHeld());

    Multithreading::CProcess quick(L"true");
    DWORD code = 5;
    EXPECT_TRUE(quick.Wait(INFINITE, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(quick.IsHeld());
    ORV_EXPECT_INTERNAL_ERROR(quick.Wait(0, nullptr));

    // An abandoned child is still reaped when it ends: no zombie stays.
    Multithreading::CProcess abandoned(L"sleep 0.2");
    const pid_t pid = static_cast<pid_t>(abandoned.GetProcessId());
    abandoned.Abandon();
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i)
    {
        usleep(50000);
        gone = kill(pid, 0) != 0; // a zombie would still answer
    }
    EXPECT_TRUE(gone);
}

} // namespace
