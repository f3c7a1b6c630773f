/*
 * Follows modules through registration, delayed initialisation and removal, using made-up handles
 * and functions that count their calls. Registering a module leaves its initialiser pending;
 * creating an object or calling Initialize runs it, and unregistering runs the end function if the
 * start succeeded. Further tests cover the static-part error flag, resource modules and the module
 * list of PortLayer. The last test uses real loaded modules and looks them up by path and by
 * address.
 */
#include "Orv/Module.h"
#include "Orv/Exceptions.h"
#include "Orv/Registrars.h"
#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"
#include "PortLayer/PortLayer.h"
#include "WinEmu/WinEmu.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{

// Handles only need to be distinct; the object library does not look behind them.
HMODULE fakeHandle(int n)
{
    // Static, so the same n gives the same address on every call; n must stay within 0 to 7.
    static char handles[8];
    return &handles[n];
}

// Globals, because the callbacks are plain functions without arguments and have nowhere else to
// leave their results.
int initCount = 0;
int deinitCount = 0;
int nestedCreated = 0;

void countInit()
{
    ++initCount;
}

void countDeinit()
{
    ++deinitCount;
}

class CWidget : public virtual Orv::IObject
{
};

// An initialiser creates objects itself, as the library's does.
void initCreatingObjects()
{
    // Counted before the nested creation, so a second run started from inside it would show as 2.
    ++initCount;
    if (Orv::DoCreateObject(L"Test.Module.Widget"))
        ++nestedCreated;
}

// Raises before it could finish, so its module never counts as started.
void initFailing()
{
    ORV_INTERNAL_ERROR();
}

class ModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Whatever an earlier test left pending runs now, before the counters start.
        Orv::Initialize();
        // Reset after Initialize, since that call may itself run initialisers that change the
        // counters.
        initCount = deinitCount = nestedCreated = 0;
    }
};

TEST_F(ModuleTest, InitialiserRunsOnceAtTheFirstCreationAfterRegistration)
{
    Orv::RegisterModule(fakeHandle(0), countInit, countDeinit);
    EXPECT_TRUE(Orv::Testing::IsModuleRegistered(fakeHandle(0)));
    EXPECT_EQ(initCount, 0);
    // No class has this name, yet the request still runs the pending initialiser first.
    Orv::DoCreateObject(L"Test.Module.Nothing");
    EXPECT_EQ(initCount, 1);
    Orv::DoCreateObject(L"Test.Module.Nothing");
    Orv::Initialize();
    EXPECT_EQ(initCount, 1);
    EXPECT_EQ(deinitCount, 0);
    Orv::UnregisterModule(fakeHandle(0));
    EXPECT_EQ(deinitCount, 1);
    EXPECT_FALSE(Orv::Testing::IsModuleRegistered(fakeHandle(0)));
    // The module is gone by now, so a second removal does nothing and the end function does not
    // run twice.
    Orv::UnregisterModule(fakeHandle(0));
    EXPECT_EQ(deinitCount, 1);
}

TEST_F(ModuleTest, InitializeRunsPendingInitialisersAndUnregisteringAnUnstartedOneSkipsItsEnd)
{
    Orv::RegisterModule(fakeHandle(1), countInit, countDeinit);
    Orv::Initialize();
    EXPECT_EQ(initCount, 1);
    Orv::RegisterModule(fakeHandle(2), countInit, countDeinit);
    // Removed before anything started it, so neither its initialiser nor its end function runs,
    // and the counts stay at 1 and 0.
    Orv::UnregisterModule(fakeHandle(2));
    EXPECT_EQ(deinitCount, 0);
    Orv::Initialize();
    EXPECT_EQ(initCount, 1);
    Orv::UnregisterModule(fakeHandle(1));
    EXPECT_EQ(deinitCount, 1);
}

TEST_F(ModuleTest, InitialiserMayCreateObjectsWithoutRunningAgain)
{
    // Registered before the module, so that the creation inside the initialiser finds the class.
    Orv::CClassRegistrar<CWidget> widget(L"Test.Module.Widget");
    // A module may come without an end function; the unregistering below has to cope with null.
    Orv::RegisterModule(fakeHandle(3), initCreatingObjects, nullptr);
    // This request starts the initialiser, which asks for the same class. The inner request must
    // see the module as already started, or the two would call each other without end.
    EXPECT_TRUE(Orv::DoCreateObject(L"Test.Module.Widget"));
    EXPECT_EQ(initCount, 1);
    EXPECT_EQ(nestedCreated, 1);
    Orv::UnregisterModule(fakeHandle(3));
}

TEST_F(ModuleTest, FailingInitialiserRaisesOnceAndLetsTheNextRun)
{
    Orv::RegisterModule(fakeHandle(4), initFailing, countDeinit);
    Orv::RegisterModule(fakeHandle(5), countInit, countDeinit);
    ORV_EXPECT_INTERNAL_ERROR(Orv::Initialize());
    // The failed initialiser is not tried again, so this call raises nothing, and by its end the
    // second module has been started once.
    Orv::Initialize();
    EXPECT_EQ(initCount, 1);
    Orv::UnregisterModule(fakeHandle(4));
    // An initialiser that failed gets no matching end call, though its module had one registered.
    EXPECT_EQ(deinitCount, 0);
    Orv::UnregisterModule(fakeHandle(5));
    EXPECT_EQ(deinitCount, 1);
}

TEST_F(ModuleTest, StaticPartRecordsInternalErrors)
{
    // Leaves the static part first, so the check after BeginStaticPart shows a real change.
    Orv::EndStaticPart();
    EXPECT_FALSE(Orv::IsInsideStaticPart());
    Orv::BeginStaticPart();
    EXPECT_TRUE(Orv::IsInsideStaticPart());
    // Inside the static part the error is still raised as usual, and is also remembered for
    // HasStaticPartError.
    ORV_EXPECT_INTERNAL_ERROR(ORV_INTERNAL_ERROR());
    EXPECT_TRUE(Orv::HasStaticPartError());
}

TEST_F(ModuleTest, VersionAndResourceModules)
{
    EXPECT_EQ(Orv::GetOrvikObjectsVersion(), 1108u);
    Orv::AddNotUnloadingResourceModule(fakeHandle(6));
    // Adding the same module twice keeps one entry, so the single removal below is enough.
    Orv::AddNotUnloadingResourceModule(fakeHandle(6));
    EXPECT_TRUE(Orv::Testing::IsResourceModule(fakeHandle(6)));
    Orv::RemoveResourceModule(fakeHandle(6));
    EXPECT_FALSE(Orv::Testing::IsResourceModule(fakeHandle(6)));
}

TEST_F(ModuleTest, PortLayerKeepsTheAttachResult)
{
    PortLayer::AddModuleW(fakeHandle(7), L"/lib/a.so", false);
    // Starts with the opposite of the expected value, so the check passes only if FindModule
    // writes the flag.
    bool failed = true;
    EXPECT_TRUE(PortLayer::FindModule(fakeHandle(7), &failed));
    EXPECT_FALSE(failed);
    // Adding a known handle again replaces its stored result.
    PortLayer::AddModuleW(fakeHandle(7), L"/lib/a.so", true);
    EXPECT_TRUE(PortLayer::FindModule(fakeHandle(7), &failed));
    EXPECT_TRUE(failed);
    PortLayer::DeleteModule(fakeHandle(7));
    // The result pointer may be null when only the presence matters.
    EXPECT_FALSE(PortLayer::FindModule(fakeHandle(7), nullptr));
}

TEST(ModuleHandle, ModulesAreFoundByPathAndByAddress)
{
    // Linked into the test program, this code's module is the main executable.
    EXPECT_EQ(Orv::GetCurrentModuleHandle(), GetModuleHandleA(nullptr));

    Dl_info info{};
    // dladdr reports the file from which the function's module was loaded and returns 0 on
    // failure. That path is then used to look up the handle.
    ASSERT_NE(dladdr(reinterpret_cast<const void*>(&Orv::GetOrvikObjectsVersion), &info), 0);
    const HMODULE orv = GetModuleHandleA(info.dli_fname);
    ASSERT_NE(orv, nullptr);
    // The library is a shared object of its own here, so its handle differs from that of the
    // executable.
    EXPECT_NE(orv, GetModuleHandleA(nullptr));
    EXPECT_EQ(Orv::GetModuleHandleOfAddress(reinterpret_cast<const void*>(&Orv::GetOrvikObjectsVersion)),
              orv);
    EXPECT_EQ(GetProcAddress(orv, "GetLastError"), reinterpret_cast<FARPROC>(&GetLastError));
    EXPECT_EQ(GetProcAddress(orv, "NoSuchFunction"), nullptr);
    // A module that is not loaded is not loaded by asking for its handle.
    EXPECT_EQ(GetModuleHandleA("/nonexistent/libnothing.so"), nullptr);
}

} // namespace
