// The console and the console application frameworks: a small program run end to end, its output on a
// terminal, a pipe and a file, read back by iconv and cat.

#include "ConsoleApplication.h"

#include "TextTools.h"

#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"
#include "WinEmu/WinEmuRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace
{

// A program with one option of its own, "-Count:N" (shortest "-C"), that writes a line per count.
class CCountApplication : public CConsoleApplication
{
public:
    CCountApplication(CConsole& console, const Orv::CUnicodeString& line)
        : CConsoleApplication(console), m_line(line)
    {
    }

    int Count = 0;

protected:
    void ParseCommandLine() override
    {
        m_arguments.ParseCommandLine(m_line, CCommandLineArguments::ResponseFiles);
    }
    void AnalyzeArgument(const CCommandLineArgument& argument) override
    {
        if (argument.NameIs(L"Count", L"C"))
        {
            if (!argument.GetValue().Value(Count, 10))
                Orv::GenerateCheck(ERR_QZ_CONSOLE_APPLICATION_INVALID_ARGUMENT, argument.GetText());
        }
        else
            CConsoleApplication::AnalyzeArgument(argument);
    }
    void Run() override
    {
        CConsoleApplication::Run();
        for (int i = 0; i < Count; ++i)
            console().PrintfLine(L"line %d \x20AC\U0001F600", i + 1);
    }
    Orv::CUnicodeString GetLogoText() const override { return L"Count 1.0"; }

private:
    Orv::CUnicodeString m_line;
};

// What a program wrote to a pipe.
std::string throughPipe(const std::function<void(CConsole&)>& write)
{
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    {
        CConsole console(fds[1]);
        write(console);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, size_t(n));
    ::close(fds[0]);
    return out;
}

int run(const Orv::CUnicodeString& line, std::string& out)
{
    int code = 0;
    out = throughPipe(
        [&](CConsole& console)
        {
            CCountApplication app(console, line);
            code = app.Execute();
        });
    return code;
}

TEST(ConsoleApplication, RunsASmallProgram)
{
    std::string out;
    EXPECT_EQ(run(L"count -C:2", out), 0);
    EXPECT_EQ(out, "\r\nCount 1.0\r\n\r\nline 1 \xE2\x82\xAC\xF0\x9F\x98\x80\r\nline 2 "
                   "\xE2\x82\xAC\xF0\x9F\x98\x80\r\n");
    EXPECT_EQ(run(L"count /nologo -COUNT:1", out), 0);
    EXPECT_EQ(out, "line 1 \xE2\x82\xAC\xF0\x9F\x98\x80\r\n");
    EXPECT_EQ(run(L"count -NOLOGO:x /c:0", out), 0);
    EXPECT_EQ(out, "");

    // Help: the logo and the help text, no error, exit code -1.
    EXPECT_EQ(run(L"count -?", out), -1);
    EXPECT_EQ(out.rfind("\r\nCount 1.0\r\n\r\n", 0), 0u);
    EXPECT_NE(out.find("Usage:"), std::string::npos) << out;
    // An unknown word and an abbreviation too short for the common option are errors.
    for (const wchar_t* bad :
         {L"count extra", L"count -NoLog", L"count -UiLanguage:abc", L"count -UiLanguage"})
    {
        EXPECT_EQ(run(bad, out), -1) << OrvTesting::Utf8(bad);
        EXPECT_NE(out.find("Count 1.0"), std::string::npos);
    }
    run(L"count -nologo extra", out);
    EXPECT_EQ(out, "\r\n" +
                       OrvTesting::Utf8(ERR_QZ_CONSOLE_APPLICATION_INVALID_ARGUMENT.UnicodeStr(L"extra")) +
                       "\r\n\r\n");
    EXPECT_EQ(run(L"count -nologo -UiLanguage:1033", out), 0);

    // Arguments from a response file.
    const Orv::CUnicodeString rsp = Orv::TempFile::New(L"count", L"rsp");
    SharedToolset::WriteTextFile(rsp, L"-nologo\n-Count:3", 65001);
    EXPECT_EQ(run(L"count @" + rsp, out), 0);
    EXPECT_EQ(out.find("line 3"), out.rfind("line "));
    Orv::TempFile::Delete(rsp);
}

// A program that asks through the object library's message handler while it runs.
class CAskingApplication : public CCountApplication
{
public:
    using CCountApplication::CCountApplication;

    Orv::CUnicodeString TitleWhileRunning;
    Orv::CUnicodeString RegistryPathWhileRunning;

protected:
    void Run() override
    {
        CCountApplication::Run();
        TitleWhileRunning = Orv::GetAppTitle();
        RegistryPathWhileRunning = Orv::GetAppRegistryPath();
        console().PrintfLine(L"answer %d",
                             Orv::MessageBoxW(nullptr, L"go on?", L"t", MB_OKCANCEL | MB_DEFBUTTON2));
    }
};

TEST(ConsoleApplication, IsTheMessageHandlerWhileItRuns)
{
    Orv::CUnicodeString title;
    Orv::CUnicodeString registryPath;
    const std::string out = throughPipe(
        [&](CConsole& console)
        {
            CAskingApplication app(console, L"ask -nologo -UiLanguage:2057");
            EXPECT_EQ(app.Execute(), 0);
            title = app.TitleWhileRunning;
            registryPath = app.RegistryPathWhileRunning;
            EXPECT_EQ(Orv::GetCurrentLanguageCode(), 2057u);
            Orv::SetCurrentLanguageCode(0x0409);
        });
    EXPECT_EQ(out, "go on?\r\nanswer 2\r\n");
    EXPECT_EQ(title, Orv::CUnicodeString(L"test_Extensions"));
    // The settings key, one level per backslash, stays after the session.
    EXPECT_EQ(registryPath.Find(L"Software\\Vandrel\\test_Extensions\\"), 0);
    EXPECT_TRUE(Orv::GetAppRegistryPath().IsEmpty());
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Vandrel\\test_Extensions", 0, KEY_READ, &key), 0);
    RegCloseKey(key);
}

class CNoApplets : public CMultiappletConsoleApplication
{
public:
    CNoApplets(CConsole& console, const Orv::CUnicodeString& line)
        : CMultiappletConsoleApplication(console), m_line(line)
    {
    }

protected:
    void ParseCommandLine() override { m_arguments.ParseCommandLine(m_line, 0); }

private:
    Orv::CUnicodeString m_line;
};

TEST(ConsoleApplication, NamesApplets)
{
    const struct
    {
        const wchar_t* Line;
        Orv::CUnicodeString Message;
    } cases[] = {
        {L"tool -nologo", ERR_QZ_CONSOLE_APPLICATION_NO_APPLET_SPECIFIED.UnicodeStr()},
        {L"tool -nologo convert -x", ERR_QZ_CONSOLE_APPLICATION_INVALID_APPLET_NAME.UnicodeStr(L"convert")},
    };
    for (const auto& c : cases)
    {
        int code = 0;
        const std::string out =
            throughPipe([&](CConsole& console) { code = CNoApplets(console, c.Line).Execute(); });
        EXPECT_EQ(code, -1);
        EXPECT_EQ(out, "\r\n" + OrvTesting::Utf8(c.Message) + "\r\n\r\n");
    }
}

TEST(Console, WritesEachKindOfOutput)
{
    // A pipe: UTF-8, every break as CR LF.
    EXPECT_EQ(throughPipe(
                  [](CConsole& c)
                  {
                      c.Write(L"a\rb\nc\r\n\r\nd\n\ne\x2028"
                              L"f\xE9");
                      c.WriteLine(L"");
                  }),
              "a\r\nb\r\nc\r\n\r\nd\r\n\r\ne\r\nf\xC3\xA9\r\n");

    // A new file: UTF-16 behind its mark, which iconv reads.
    const Orv::CUnicodeString path = Orv::TempFile::New(L"console", L"txt");
    const std::string native = OrvTesting::Utf8(path);
    {
        const int fd = ::open(native.c_str(), O_WRONLY | O_TRUNC);
        {
            CConsole console(fd);
            console.WriteLine(L"x \U0001F600");
        }
        ::close(fd);
    }
    EXPECT_EQ(OrvTesting::ReadFileBytes(native), std::string("\xFF\xFEx\0 \0\x3D\xD8\x00\xDE\r\0\n\0", 14));
    if (SecurityTest::HasTool("iconv"))
    {
        int status = -1;
        EXPECT_EQ(SecurityTest::RunTool({"iconv", "-f", "UTF-16", "-t", "UTF-8", native}, status),
                  "x \xF0\x9F\x98\x80\r\n");
    }
    // A file with content already: UTF-8 after it, no mark.
    {
        const int fd = ::open(native.c_str(), O_WRONLY | O_APPEND);
        {
            CConsole console(fd);
            console.Write(L"\xE9");
        }
        ::close(fd);
    }
    EXPECT_EQ(OrvTesting::ReadFileBytes(native).substr(14), "\xC3\xA9");
    Orv::TempFile::Delete(path);

    // A terminal: a lone CR stays.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    {
        CConsole console(slave);
        console.Write(L"50%\r99%\n");
    }
    char buffer[64] = {};
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    ::close(slave);
    ::close(master);
    // The terminal itself turns the LF of CR LF into CR LF again (onlcr).
    EXPECT_EQ(std::string(buffer, n > 0 ? size_t(n) : 0).substr(0, 8), "50%\r99%\r");
    ORV_EXPECT_INTERNAL_ERROR(CConsole(1).Printf(nullptr));
}

} // namespace
