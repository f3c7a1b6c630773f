/*
 * Raises each kind of Orv exception and checks its details and message text, then follows
 * warnings, trace lines and the exception hook to their receivers. Orv exceptions are thrown as
 * pointers, so whoever catches one must call Delete or give it to a CExceptionHolder. Many tests
 * let Catch run a small lambda and put the result straight into such a holder. Message texts,
 * sinks and the hook outlive a single test, so a test that replaces one puts the former state back
 * before it ends.
 */
#include "Orv/Orv.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace
{

const Orv::CError ERR_TEST_SAMPLE("ERR_TEST_SAMPLE");
const Orv::CError ERR_TEST_TEXT("ERR_TEST_TEXT");

// Removes the texts a test set, whatever happens.
struct CMessageTexts
{
    // An empty text takes the entry out of use: the identifier then reads as its own name again.
    // As a destructor this also runs when a failed ASSERT leaves the test early.
    ~CMessageTexts()
    {
        Orv::SetMessageText("ERR_TEST_TEXT", L"");
        Orv::SetMessageText("MSG_INTERNAL_ERROR", L"");
    }
};

// Runs raise and returns its exception if that is a T or derived from T; the caller then owns it.
// An Orv exception of another kind is deleted and gives nullptr, the same answer as when nothing
// was thrown. The parameter is a plain function pointer, so the lambdas passed here cannot capture
// and use only constants and their own locals.
template <class T>
T* Catch(void (*raise)())
{
    try
    {
        raise();
    }
    catch (Orv::CException* e)
    {
        if (auto* t = dynamic_cast<T*>(e))
            return t;
        e->Delete();
    }
    return nullptr;
}

TEST(Exception, TheTestHelpersRecogniseEachKind)
{
    ORV_EXPECT_CHECK(Orv::GenerateCheck(ERR_TEST_SAMPLE, L"a"), ERR_TEST_SAMPLE);
    ORV_EXPECT_CHECK(Orv::check(false, Orv::ERR_BAD_ARCHIVE, 1, -2, 3), Orv::ERR_BAD_ARCHIVE);
    ORV_EXPECT_INTERNAL_ERROR(ORV_INTERNAL_ERROR());
    ORV_EXPECT_FILE_EXCEPTION(Orv::ThrowFileException(Orv::CFileException::endOfFile, L"f.bin"), 14);
    // And report a mismatch, a missing exception and a different kind.
    OrvTesting::CExceptionHolder other(new Orv::CFileException(9, L"x"));
    // The helpers return their verdict instead of failing the test themselves, so a mismatch can
    // be expected here. The held exception is a file exception of kind 9: it fails as a check and
    // as kind 14, and passes as kind 9.
    EXPECT_FALSE(OrvTesting::IsCheck("s", other.Get(), ERR_TEST_SAMPLE));
    EXPECT_FALSE(OrvTesting::IsFileException("s", other.Get(), 14));
    EXPECT_TRUE(OrvTesting::IsFileException("s", other.Get(), 9));
    // A null pointer stands for "nothing was thrown" and must count as a mismatch, not be
    // dereferenced.
    EXPECT_FALSE(OrvTesting::IsInternalError("s", nullptr));
    OrvTesting::CExceptionHolder check(new Orv::CCheckException(ERR_TEST_SAMPLE, L"", L"", L""));
    EXPECT_FALSE(OrvTesting::IsCheck("s", check.Get(), Orv::ERR_BAD_ARCHIVE));
    EXPECT_TRUE(OrvTesting::IsCheck("s", check.Get(), Orv::CError("ERR_TEST_SAMPLE"))); // equal by name
}

TEST(Exception, CheckCarriesItsErrorAndParameters)
{
    OrvTesting::CExceptionHolder hold(
        Catch<Orv::CCheckException>([] { Orv::check(false, ERR_TEST_SAMPLE, 1, -2, 3); }));
    // The cast needs no check of its own: Catch has already tested the dynamic type, and a null
    // result stays null for the ASSERT that follows.
    auto* e = static_cast<Orv::CCheckException*>(hold.Get());
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->GetError() == ERR_TEST_SAMPLE);
    // Parameters are kept as texts, whatever type they were passed as.
    EXPECT_EQ(e->GetParam(0), L"1");
    EXPECT_EQ(e->GetParam(1), L"-2");
    EXPECT_EQ(e->GetParam(2), L"3");
    // Without a table entry the message is the name, a colon, and the parameters joined by commas.
    EXPECT_EQ(e->GetMessageText(), L"ERR_TEST_SAMPLE: 1, -2, 3");
    Orv::check(true, ERR_TEST_SAMPLE, 1, 2, 3); // no exception
}

TEST(Exception, MessageTextsComeFromTheTableOrTheName)
{
    CMessageTexts cleanup;
    OrvTesting::CExceptionHolder one(
        Catch<Orv::CCheckException>([] { Orv::GenerateCheck(ERR_TEST_TEXT, L"file \u00e9.pdf"); }));
    ASSERT_TRUE(one);
    EXPECT_EQ(one.Get()->GetMessageText(), L"ERR_TEST_TEXT: file \u00e9.pdf");
    // With the parameters "%1", "x" and "" the text becomes "Cannot read «%1» (x) %3": the %1 that
    // came in through parameter 0 is not expanded again, %2 turns into nothing, and %3 has no
    // parameter and stays.
    Orv::SetMessageText("ERR_TEST_TEXT", L"Cannot read \u00ab%0\u00bb (%1%2) %3");
    // Parameters are substituted once, and a %N without one stays.
    OrvTesting::CExceptionHolder two(
        Catch<Orv::CCheckException>([] { Orv::GenerateCheck(ERR_TEST_TEXT, L"%1", L"x", L""); }));
    ASSERT_TRUE(two);
    EXPECT_EQ(two.Get()->GetMessageText(), L"Cannot read \u00ab%1\u00bb (x) %3");
    // Asked for without parameters, the text comes back with its placeholders untouched.
    EXPECT_EQ(ERR_TEST_TEXT.UnicodeStr(), L"Cannot read \u00ab%0\u00bb (%1%2) %3");
    Orv::SetMessageText("ERR_TEST_TEXT", L"");
    EXPECT_EQ(ERR_TEST_TEXT.UnicodeStr(), L"ERR_TEST_TEXT");
    EXPECT_EQ(ERR_TEST_TEXT.UnicodeStr(L"a", L"b"), L"ERR_TEST_TEXT: a, b");
    // A trailing empty parameter takes its separator along; parameters the text does not place follow it.
    Orv::SetMessageText("ERR_TEST_TEXT", L"bad file: %0");
    EXPECT_EQ(ERR_TEST_TEXT.UnicodeStr(L""), L"bad file");
    // Here "x" fills %0, the empty second parameter is dropped with its separator, and "offset 7",
    // which has no placeholder, is appended after a colon.
    EXPECT_EQ(ERR_TEST_TEXT.UnicodeStr(L"x", L"", L"offset 7"), L"bad file: x: offset 7");
    ORV_EXPECT_INTERNAL_ERROR(Orv::SetMessageText(nullptr, L"x"));
    // A message of its own text reads as it, not as the table, and is the identifier of its name.
    Orv::SetMessageText("ERR_TEST_TEXT", L"table: %0");
    const Orv::CUnicodeString own = L"own %0 text";
    // Equality looks at the name alone, so this message equals ERR_TEST_TEXT although their texts
    // differ. Its own text also leaves the table entry as it was.
    const Orv::CMessage message("ERR_TEST_TEXT", own);
    EXPECT_EQ(message.UnicodeStr(), L"own %0 text");
    EXPECT_EQ(message.UnicodeStr(L"x"), L"own x text");
    EXPECT_TRUE(message == ERR_TEST_TEXT);
    EXPECT_EQ(ERR_TEST_TEXT.UnicodeStr(L"x"), L"table: x");
}

TEST(Exception, InternalErrorNamesItsUnitAndLine)
{
    CMessageTexts cleanup;
    // The raising statement must stay on the very next line. Anything put between the two shifts
    // the reported line, and the comparisons below fail.
    const int line = __LINE__ + 1;
    OrvTesting::CExceptionHolder hold(Catch<Orv::CInternalErrorException>([] { ORV_INTERNAL_ERROR(); }));
    auto* e = static_cast<Orv::CInternalErrorException*>(hold.Get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetUnit(), __FILE__);
    EXPECT_EQ(e->GetLine(), line);
    // The text is set after the exception was raised and still shows up in its message, because
    // the table is consulted when the message is read.
    Orv::SetMessageText("MSG_INTERNAL_ERROR", L"Internal error in %0 at line %1");
    // The unit as a path in the source tree, not where the tree was on the machine that built it.
    EXPECT_EQ(
        e->GetMessageText(),
        Orv::UnicodeStr(Orv::Format("Internal error in Tests/Host/Orv/ExceptionTest.cpp at line %d", line)));
    // A unit text that is not a literal is copied.
    OrvTesting::CExceptionHolder copied(Catch<Orv::CInternalErrorException>(
        []
        {
            // This string is destroyed while the stack unwinds, before Catch sees the exception,
            // so a kept pointer to its characters would dangle.
            Orv::CString unit("Src/PdfEntities");
            Orv::GenerateInternalError(unit.c_str(), 12);
        }));
    ASSERT_TRUE(copied);
    EXPECT_EQ(static_cast<Orv::CInternalErrorException*>(copied.Get())->GetUnit(), "Src/PdfEntities");
}

TEST(Exception, FileAndArchiveExceptionsKeepTheirDetails)
{
    // The first 5 is the kind, accessDenied, and the last one is the system error; the two are
    // stored separately.
    OrvTesting::CExceptionHolder file(
        Catch<Orv::CFileException>([] { Orv::ThrowFileException(5, L"/a/\u00e9", 5); }));
    auto* f = static_cast<Orv::CFileException*>(file.Get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetKind(), Orv::CFileException::accessDenied);
    EXPECT_EQ(f->GetOsError(), 5);
    EXPECT_EQ(f->GetFileName(), L"/a/\u00e9");
    EXPECT_EQ(f->GetMessageText(), L"/a/\u00e9: Permission denied");
    // The system's reason: from the error the system gave, else from the kind.
    const struct
    {
        int kind;
        // Zero means that the system gave no error, and the kind then picks the text, as in the
        // diskFull row. In the ENXIO row the kind is generic, so the reason can only come from
        // this value, with the 0x20000000 bit set aside.
        int osError;
        const wchar_t* text;
    } reasons[] = {
        {Orv::CFileException::fileNotFound, 2, L"f: No such file or directory"},
        {Orv::CFileException::genericException, int(0x20000000 | ENXIO), L"f: No such device or address"},
        {Orv::CFileException::diskFull, 0, L"f: No space left on device"},
        {Orv::CFileException::endOfFile, 0, L"f: unexpected end of file"},
    };
    for (const auto& r : reasons)
    {
        OrvTesting::CExceptionHolder e(new Orv::CFileException(r.kind, L"f", r.osError));
        EXPECT_EQ(e.Get()->GetMessageText(), r.text);
    }

    OrvTesting::CExceptionHolder archive(Catch<Orv::CArchiveException>(
        [] { Orv::ThrowArchiveException(Orv::CArchiveException::endOfFile, L"c.bin"); }));
    auto* a = static_cast<Orv::CArchiveException*>(archive.Get());
    ASSERT_NE(a, nullptr);
    // Comparing with the bare number pins the enumerator's value: renumbering the kinds fails
    // here.
    EXPECT_EQ(a->GetKind(), 3);
    EXPECT_EQ(a->GetArchiveName(), L"c.bin");
    EXPECT_EQ(a->GetMessageText(), L"c.bin: the archive ends too early");
}

TEST(Exception, SystemAndComFailuresAreCheckFailures)
{
    OrvTesting::CExceptionHolder last(
        Catch<Orv::CLastErrorException>([] { Orv::GenerateCheckLastError(1814); }));
    ASSERT_TRUE(last);
    EXPECT_EQ(static_cast<Orv::CLastErrorException*>(last.Get())->GetCode(), 1814u);
    // The derived exception still passes as a check failure with ERR_LAST_ERROR, so code that
    // handles checks handles it too.
    EXPECT_TRUE(OrvTesting::IsCheck("s", last.Get(), Orv::ERR_LAST_ERROR));
    EXPECT_EQ(last.Get()->GetMessageText(), L"a system call failed with error 1814");
    // A code the system has a text for comes with it.
    OrvTesting::CExceptionHolder denied(
        Catch<Orv::CLastErrorException>([] { Orv::GenerateCheckLastError(5); }));
    ASSERT_TRUE(denied);
    EXPECT_EQ(denied.Get()->GetMessageText(), L"a system call failed with error 5: Permission denied");
    try
    {
        // Code 8 does not give a CLastErrorException but the shared memory exception. The handler
        // calls Delete on it as on any other, so a catcher needs no special case.
        Orv::GenerateCheckLastError(8);
        FAIL() << "no exception";
    }
    catch (Orv::CException* e)
    {
        EXPECT_EQ(e, Orv::CMemoryException::GetInstance());
        e->Delete();
    }
    OrvTesting::CExceptionHolder com(
        Catch<Orv::CComException>([] { Orv::ThrowCOMException(int(0x80004005u)); }));
    ASSERT_TRUE(com);
    // The code does not fit a positive int, so both sides go through the same cast; the message
    // prints it as eight hex digits.
    EXPECT_EQ(static_cast<Orv::CComException*>(com.Get())->GetResult(), int(0x80004005u));
    EXPECT_EQ(com.Get()->GetMessageText(), L"a system component failed with result 0x80004005");
    OrvTesting::CExceptionHolder user(Catch<Orv::CUserException>([] { Orv::ThrowUserException(); }));
    ASSERT_TRUE(user);
    EXPECT_TRUE(user.Get()->GetMessageText().IsEmpty());
}

TEST(Exception, ExceptionsOutliveTheArenaTheyWereRaisedIn)
{
    // The exception and its texts live on the heap: freeing them after the arena is gone is clean.
    Orv::CException* caught = nullptr;
    {
        Orv::CStackManager arena;
        // Declared after the arena and therefore destroyed before it, so the arena is no longer in
        // use as the current manager when it goes.
        Orv::CMemoryManagerSwitcher use(&arena);
        const Orv::CUnicodeString name(L"a name long enough to need a buffer of its own");
        try
        {
            Orv::GenerateCheck(ERR_TEST_SAMPLE, name, name, name);
        }
        catch (Orv::CException* e)
        {
            caught = e;
        }
        EXPECT_EQ(arena.GetBlockCount(), 1); // only the parameter built here
        // Raising and deleting a file exception must leave this figure as it is, which shows that
        // its copy of the name was not left in the arena.
        const size_t used = arena.GetUsedInCurrentBlock();
        try
        {
            Orv::ThrowFileException(2, name);
        }
        catch (Orv::CException* e)
        {
            e->Delete();
        }
        EXPECT_EQ(arena.GetUsedInCurrentBlock(), used);
    }
    ASSERT_NE(caught, nullptr);
    // Both the arena and the name passed in are gone by now, so this reads the exception's own
    // copy.
    EXPECT_EQ(static_cast<Orv::CCheckException*>(caught)->GetParam(2),
              L"a name long enough to need a buffer of its own");
    caught->Delete();
}

TEST(Exception, OtherExceptionsPassThroughOrvCatchers)
{
    bool orvCaught = false;
    try
    {
        try
        {
            // An int does not match a handler for CException pointers, so the inner catch is
            // skipped and the outer one receives the 7.
            throw 7;
        }
        catch (Orv::CException* e)
        {
            orvCaught = true;
            e->Delete();
        }
    }
    catch (int v)
    {
        EXPECT_EQ(v, 7);
    }
    EXPECT_FALSE(orvCaught);
}

TEST(Exception, WarningsGoToTheSinkWithoutBeingDeleted)
{
    OrvTesting::CExceptionHolder e(new Orv::CCheckException(ERR_TEST_SAMPLE, L"w", L"", L""));
    {
        OrvTesting::CWarningCapture capture;
        EXPECT_FALSE(Orv::IsInsideWarning());
        // Warning only borrows the exception. The holder keeps owning it, which is why the same
        // object can be reported again and again below.
        Orv::Warning(e.Get());
        // A null exception is ignored: the count after both calls is 1.
        Orv::Warning(nullptr);
        ASSERT_EQ(capture.GetCount(), 1);
        EXPECT_EQ(capture.GetTexts()[0], L"ERR_TEST_SAMPLE: w");
        ASSERT_EQ(capture.GetErrors().size(), 1u);
        EXPECT_TRUE(capture.GetErrors()[0] == ERR_TEST_SAMPLE);
        {
            OrvTesting::CWarningCapture inner; // nests and restores the outer one
            Orv::Warning(e.Get());
            EXPECT_EQ(inner.GetCount(), 1);
        }
        // The count goes from 1 to 2, since the warning sent while the inner capture was in place
        // did not reach this one.
        Orv::Warning(e.Get());
        EXPECT_EQ(capture.GetCount(), 2);
    }
    // A warning raised inside the sink is dropped rather than handed back to it.
    int calls = 0;
    bool inside = false;
    // The sink refers to locals of this test, so the previous sink has to be back before they go
    // out of scope.
    auto previous = Orv::SetWarningSink(
        [&](Orv::CException* w)
        {
            ++calls;
            inside = Orv::IsInsideWarning();
            // Handed back, this would recurse without end. As it is dropped, calls stays at 1 for
            // the one warning sent from outside.
            Orv::Warning(w);
        });
    testing::internal::CaptureStderr();
    Orv::Warning(e.Get());
    const std::string err = testing::internal::GetCapturedStderr();
    Orv::SetWarningSink(std::move(previous));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(inside);
    EXPECT_FALSE(Orv::IsInsideWarning());
    EXPECT_EQ(err, "");
}

// A warning goes to the innermost route of its thread, else to the process-wide sink, else nowhere: the
// object library prints none by itself.
TEST(Exception, WarningsTakeTheInnermostRouteAndAreNeverPrinted)
{
    OrvTesting::CExceptionHolder e(new Orv::CCheckException(ERR_TEST_SAMPLE, L"w", L"", L""));
    auto previous = Orv::SetWarningSink(nullptr);
    testing::internal::CaptureStderr();
    Orv::Warning(e.Get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::vector<std::string> heard;
    {
        OrvTesting::CWarningCapture process;
        {
            // The warnings are heard in the order outer, inner, outer, as each route ends with its
            // scope. The last one is sent when no route is left and goes to the process-wide
            // capture, whose count of 1 shows that the routed ones passed it by.
            const Orv::CWarningRoute outer(
                [&](Orv::CException* w)
                { heard.push_back("outer " + OrvTesting::Utf8(w->GetMessageText())); });
            Orv::Warning(e.Get());
            {
                const Orv::CWarningRoute inner([&](Orv::CException*) { heard.push_back("inner"); });
                const Orv::CWarningRoute none(nullptr); // routes nothing: the inner one stays
                Orv::Warning(e.Get());
            }
            Orv::Warning(e.Get());
        }
        Orv::Warning(e.Get());
        EXPECT_EQ(process.GetCount(), 1);
    }
    EXPECT_EQ(heard,
              (std::vector<std::string>{"outer ERR_TEST_SAMPLE: w", "inner", "outer ERR_TEST_SAMPLE: w"}));
    Orv::SetWarningSink(std::move(previous));
}

// A route's receiver may answer: Warning returns the answer, and once a route has answered stop every later
// warning of it answers stop without reaching the receiver. Sinks, and routes of sinks, answer go on.
TEST(Exception, ARouteThatAnswersStopStaysStopped)
{
    OrvTesting::CExceptionHolder e(new Orv::CCheckException(ERR_TEST_SAMPLE, L"w", L"", L""));
    OrvTesting::CWarningCapture process;
    EXPECT_FALSE(Orv::Warning(e.Get()));
    int asked = 0;
    bool answer = false;
    {
        // The receiver reads answer by reference, so the test can change the reply between two
        // warnings.
        const Orv::CWarningRoute route(
            [&](Orv::CException*)
            {
                ++asked;
                return answer;
            });
        EXPECT_FALSE(Orv::Warning(e.Get()));
        EXPECT_FALSE(route.IsStopped());
        EXPECT_FALSE(Orv::IsWarningRouteStopped());
        answer = true;
        EXPECT_TRUE(Orv::Warning(e.Get()));
        answer = false;
        EXPECT_TRUE(Orv::Warning(e.Get()));
        // Three warnings were sent but two were asked about: false, then true. The third was
        // answered from the remembered stop, although answer was false again.
        EXPECT_EQ(asked, 2);
        EXPECT_TRUE(route.IsStopped());
        EXPECT_TRUE(Orv::IsWarningRouteStopped());
        {
            // A receiver that returns nothing counts as "go on". The new route has its own state
            // and hides the stop of the outer one, which shows again once this route ends.
            const Orv::CWarningRoute inner([](Orv::CException*) {});
            EXPECT_FALSE(Orv::Warning(e.Get()));
            EXPECT_FALSE(Orv::IsWarningRouteStopped());
        }
        EXPECT_TRUE(Orv::IsWarningRouteStopped());
    }
    EXPECT_FALSE(Orv::IsWarningRouteStopped());
    EXPECT_FALSE(Orv::Warning(e.Get()));
    // Only the first and the last warning came here, the two sent while no route was in place.
    EXPECT_EQ(process.GetCount(), 2);
}

TEST(Exception, TraceGoesToItsSink)
{
    std::vector<Orv::CUnicodeString> lines;
    // The sink writes into a local vector, so it is taken out again before the results are
    // checked.
    auto previous = Orv::SetTraceSink([&](const Orv::CUnicodeString& t) { lines.push_back(t); });
    Orv::Trace(L"one \u00e9");
    Orv::SetTraceSink(std::move(previous));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], L"one \u00e9");
}

// The hook below captures nothing, so it passes what it saw to the test through this variable.
Orv::CException* g_hooked = nullptr;

TEST(Exception, TheHookSeesTheExceptionUnchanged)
{
    Orv::CallExceptionHook(nullptr); // no hook: nothing happens
    const Orv::TExceptionHook previous = Orv::SetExceptionHook([](Orv::CException* e) { g_hooked = e; });
    OrvTesting::CExceptionHolder e(new Orv::CFileException(1, L"x", 1224));
    Orv::CallExceptionHook(e.Get());
    EXPECT_EQ(g_hooked, e.Get());
    // Setting a hook returns the one it replaces. A result that is not null shows that the lambda
    // was installed, and the same call puts the previous hook back.
    EXPECT_NE(Orv::SetExceptionHook(previous), nullptr);
}

} // namespace
