// The tools console framework: SmartPrintf's line breaks and output forms as standard output changes
// within a run and between runs, and a small program run in the process.

#include "ProductInfo.h"
#include "ToolsConsoleApplication.h"

#include "Orv/Format.h"
#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"
#include "WinEmu/WinEmuRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>

namespace
{

// Standard output put on another descriptor while the step runs.
void withStandardOutput(int descriptor, const std::function<void()>& step)
{
    std::fflush(stdout);
    const int saved = ::dup(1);
    ASSERT_GE(saved, 0);
    ::dup2(descriptor, 1);
    step();
    ::dup2(saved, 1);
    ::close(saved);
}

std::string readAll(int descriptor)
{
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(descriptor, buffer, sizeof buffer)) > 0;)
        out.append(buffer, size_t(n));
    return out;
}

// Standard output as a pipe, a new file or a file with content, and what each holds afterwards.
class COutput
{
public:
    enum TKind
    {
        pipe,
        newFile,
    };

    explicit COutput(TKind kind) : m_kind(kind)
    {
        if (kind == pipe)
        {
            int fds[2];
            EXPECT_EQ(::pipe(fds), 0);
            m_read = fds[0];
            m_write = fds[1];
            return;
        }
        m_path = Orv::TempFile::New(L"smart", L"txt");
        m_write = ::open(OrvTesting::Utf8(m_path).c_str(), O_WRONLY | O_TRUNC);
    }
    ~COutput()
    {
        if (m_write >= 0)
            ::close(m_write);
        if (m_read >= 0)
            ::close(m_read);
        if (!m_path.IsEmpty())
            Orv::TempFile::Delete(m_path);
    }

    int Descriptor() const { return m_write; }
    std::string Bytes()
    {
        ::close(m_write);
        m_write = -1;
        return m_kind == pipe ? readAll(m_read) : OrvTesting::ReadFileBytes(OrvTesting::Utf8(m_path));
    }

private:
    TKind m_kind;
    int m_read = -1;
    int m_write = -1;
    Orv::CUnicodeString m_path;
};

const std::string utf16Mark("\xFF\xFE", 2);

std::string utf16(const std::string& ascii)
{
    std::string out;
    for (const char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

TEST(SmartPrintf, PutsACarriageReturnBeforeABareLineFeedOnly)
{
    COutput out(COutput::pipe);
    withStandardOutput(out.Descriptor(),
                       []
                       {
                           Console::SmartPrintf(L"\n%d\r\n%s\rz\n\n", 1, L"\xE9");
                           Console::SmartPrintf(L"");
                       });
    EXPECT_EQ(out.Bytes(), "\r\n1\r\n\xC3\xA9\rz\r\n\r\n");
    ORV_EXPECT_INTERNAL_ERROR(Console::SmartPrintf(nullptr));
}

TEST(SmartPrintf, FollowsStandardOutputWhenItChanges)
{
    // Descriptor 1 stays 1 while it names a pipe, then a new file, then the pipe again: each gets the
    // form it needs; a new file gets its mark once.
    COutput first(COutput::pipe);
    COutput file(COutput::newFile);
    withStandardOutput(first.Descriptor(), [] { Console::SmartPrintf(L"a\n"); });
    withStandardOutput(file.Descriptor(),
                       []
                       {
                           Console::SmartPrintf(L"b\n");
                           Console::SmartPrintf(L"\U0001F600");
                       });
    withStandardOutput(first.Descriptor(), [] { Console::SmartPrintf(L"c"); });
    EXPECT_EQ(first.Bytes(), "a\r\nc");
    EXPECT_EQ(file.Bytes(), utf16Mark + utf16("b\r\n") + std::string("\x3D\xD8\x00\xDE", 4));
}

// A program of the tools framework with the command line given: "-Say:text" writes the text, "-Ask"
// shows a question through the object library's message handler and writes the answer.
class CSayApplication : public Console::CConsoleApplication
{
public:
    using CConsoleApplication::CConsoleApplication;

    Orv::CUnicodeString TitleWhileRunning;
    unsigned LanguageWhileRunning = 0;

protected:
    void AnalyzeArgument(const Console::CCommandLineArgument& argument) override
    {
        if (argument.NameIs(L"Say", L"S"))
            m_said.Add(argument.GetValue());
        else if (argument.NameIs(L"Ask", L""))
            m_ask = true;
        else
            CConsoleApplication::AnalyzeArgument(argument);
    }
    void Run() override
    {
        CConsoleApplication::Run();
        TitleWhileRunning = Orv::GetAppTitle();
        LanguageWhileRunning = Orv::GetCurrentLanguageCode();
        for (const Orv::CUnicodeString& text : m_said)
            Console::SmartPrintf(L"%s\n", text.c_str());
        if (m_ask)
            Console::SmartPrintf(L"answer %d\n",
                                 Orv::MessageBoxW(nullptr, L"go on?", L"Say", MB_YESNO | MB_DEFBUTTON2));
    }
    Orv::CUnicodeString GetLogoText() const override { return L"Say 1.0"; }
    Orv::CUnicodeString GetCommandLineHelpText() const override { return L"Usage: say [-Say:text]"; }

private:
    Orv::CArray<Orv::CUnicodeString> m_said;
    bool m_ask = false;
};

TEST(ToolsConsoleApplication, OutputFormIsChosenAgainForEveryRun)
{
    // Consecutive runs in one process, each with standard output elsewhere: the form one run chose never
    // carries over to the next run's output.
    const struct
    {
        COutput::TKind Kind;
        std::string Bytes;
    } runs[] = {
        {COutput::newFile, utf16Mark + utf16("x\r\n")},
        {COutput::pipe, "x\r\n"},
        {COutput::newFile, utf16Mark + utf16("x\r\n")},
        {COutput::newFile, utf16Mark + utf16("x\r\n")},
        {COutput::pipe, "x\r\n"},
        {COutput::pipe, "x\r\n"},
    };
    for (const auto& run : runs)
    {
        COutput out(run.Kind);
        int code = 1;
        withStandardOutput(out.Descriptor(),
                           [&] { code = CSayApplication(L"say -nologo -say:x").Execute(); });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(out.Bytes(), run.Bytes) << run.Kind;
    }
}

TEST(ToolsConsoleApplication, RunsASmallProgram)
{
    const struct
    {
        const wchar_t* Line;
        int Code;
        std::string Out;
    } cases[] = {
        {L"say -S:a /SAY:\"b c\"", 0, "\r\nSay 1.0\r\n\r\na\r\nb c\r\n"},
        {L"say -nologo", 0, ""},
        {L"say -nologo -ask", 0, "go on?\r\nanswer 7\r\n"},
        {L"say -?", -1, "\r\nSay 1.0\r\n\r\n\r\nUsage: say [-Say:text]\r\n\r\n"},
        {L"say -nologo -help:x", -1, "\r\nUsage: say [-Say:text]\r\n\r\n"},
        {L"say extra", -1, "\r\nSay 1.0\r\n\r\n\r\ninvalid argument: extra\r\n\r\n"},
        {L"say -nologo -Sa", 0, "\r\n"},
        {L"say -nologo -Sayx", -1, "\r\ninvalid argument: -Sayx\r\n\r\n"},
        {L"say -nologo -UiLanguage", -1, "\r\ninvalid language code\r\n\r\n"},
        {L"say -nologo -UiLanguage:1036", -1, "\r\ninvalid language code: 1036\r\n\r\n"},
        {L"say -nologo @file", -1, "\r\ninvalid argument: @file\r\n\r\n"},
    };
    for (const auto& c : cases)
    {
        COutput out(COutput::pipe);
        int code = 1;
        withStandardOutput(out.Descriptor(), [&] { code = CSayApplication(c.Line).Execute(); });
        EXPECT_EQ(code, c.Code) << OrvTesting::Utf8(c.Line);
        EXPECT_EQ(out.Bytes(), c.Out) << OrvTesting::Utf8(c.Line);
    }
}

TEST(ToolsConsoleApplication, SharesTitleLanguageAndSettingsKeyWithTheObjectLibrary)
{
    COutput out(COutput::pipe);
    CSayApplication app(L"say -nologo -UiLanguage:2057");
    withStandardOutput(out.Descriptor(), [&] { EXPECT_EQ(app.Execute(), 0); });
    out.Bytes();
    const Orv::CUnicodeString name = L"test_Tools";
    EXPECT_EQ(app.TitleWhileRunning, name);
    EXPECT_EQ(app.LanguageWhileRunning, 2057u);
    EXPECT_TRUE(Orv::GetAppTitle().IsEmpty());
    EXPECT_TRUE(Orv::GetAppRegistryPath().IsEmpty());
    Orv::SetCurrentLanguageCode(0x0409);
    // The settings key stays, under the path with forward slashes as one key name.
    const Orv::CVersion version = GetCurrentProductVersion();
    const Orv::CUnicodeString path =
        L"Software/Vandrel/" + name + Orv::Format(L"/%d.%02d", version.Parts[0], version.Parts[1]);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), 0);
    RegCloseKey(key);
}

} // namespace
