#include "Orv/SharedLibrary.h"
#include "Orv/Messages.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

TEST(SharedLibrary, FunctionsAreFoundByLibraryAndNameAndWhatIsMissingIsAnInternalErrorWithItsReason)
{
    const auto pid = Orv::GetSharedLibraryFunction<pid_t (*)()>("libc.so.6", "getpid");
    ASSERT_NE(pid, nullptr);
    EXPECT_EQ(pid(), getpid());

    struct CCase
    {
        const char* library;
        const char* symbol;
        const char* traced; // what the trace line names
    };
    const CCase missing[] = {
        {"libpagewright-no-such-library.so.0", "getpid", "libpagewright-no-such-library.so.0"},
        {"libc.so.6", "pagewright_no_such_function", "pagewright_no_such_function"},
    };
    for (const CCase& c : missing)
    {
        SCOPED_TRACE(c.symbol);
        std::vector<Orv::CUnicodeString> traces;
        const Orv::TTraceSink previous =
            Orv::SetTraceSink([&traces](const Orv::CUnicodeString& text) { traces.push_back(text); });
        ORV_EXPECT_INTERNAL_ERROR(Orv::GetSharedLibrarySymbol(c.library, c.symbol));
        Orv::SetTraceSink(previous);
        ASSERT_EQ(traces.size(), 1u);
        const std::wstring name(c.traced, c.traced + std::char_traits<char>::length(c.traced));
        EXPECT_NE(std::wstring(traces[0].c_str()).find(name + L": "), std::wstring::npos);
    }
    ORV_EXPECT_INTERNAL_ERROR(Orv::GetSharedLibrarySymbol(nullptr, "getpid"));
    ORV_EXPECT_INTERNAL_ERROR(Orv::GetSharedLibrarySymbol("libc.so.6", nullptr));
}

TEST(SharedLibrary, ModulesLoadFromTheObjectLibrarysFolderOrTheSearchPathAndAMissingOneGivesItsReason)
{
    // The engine stand-ins lie beside the object library; the C library is on the search path.
    EXPECT_TRUE(Orv::LoadModule("liborvengine.so"));
    EXPECT_TRUE(Orv::LoadModule("libc.so.6"));
    Orv::CString reason;
    EXPECT_FALSE(Orv::LoadModule("libpagewright-no-such-module.so", &reason));
    EXPECT_NE(reason.Find("libpagewright-no-such-module.so"), -1) << reason.c_str();
    EXPECT_FALSE(Orv::LoadModule("/nonexistent/libpagewright-no-such-module.so"));
    ORV_EXPECT_INTERNAL_ERROR(Orv::LoadModule(nullptr));
}
