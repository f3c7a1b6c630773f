// The sample programs of both console frameworks end to end: arguments, abbreviations, response files,
// help, an unknown word's error and exit codes, with their output on a terminal (tmux), in a pipe and in
// a file, read back by ordinary tools.

#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{

const std::string lines = "line 1 \xE2\x82\xAC\xF0\x9F\x98\x80\r\nline 2 \xE2\x82\xAC\xF0\x9F\x98\x80\r\n";

// A sample program and what it writes before the first text of its own: its logo, and the break a
// message starts with after the logo (the tools framework starts every message with an empty line).
struct CProgram
{
    std::string Path;
    std::string Logo;
    std::string AfterLogo;
};

const CProgram console{CONSOLE_SAMPLE, "\r\nSample 1.0\r\n\r\n", ""};
const CProgram tools{TOOLS_SAMPLE, "\r\n" TOOLS_SAMPLE_LOGO "\r\n\r\n", "\r\n"};
const CProgram* const programs[] = {&console, &tools};

std::string shell(const std::string& command, int& status)
{
    return SecurityTest::RunTool({"sh", "-c", command}, status);
}

std::string scratch(const char* name)
{
    return testing::TempDir() + "console-" + std::to_string(::getpid()) + "-" + name;
}

TEST(ConsoleProgram, RunsIntoAPipe)
{
    const std::string rsp = scratch("args.rsp");
    std::ofstream(rsp) << "-nologo\n\"-count:2\"\n";
    const std::string loop = scratch("loop.rsp");
    std::ofstream(loop) << "-nologo @" << loop << "\n";
    const struct
    {
        const CProgram& Program;
        std::string Arguments;
        int Status;
        // Written after the logo when the line starts with it, else all of it.
        bool Logo;
        std::string Out;
    } cases[] = {
        {console, "-c:2", 0, true, lines},
        {console, "/NOLOGO -count:2", 0, false, lines},
        {console, "-nologo:yes /Co:0", 0, false, ""},
        {console, "-nologo extra", 255, false, "\r\ninvalid argument: extra\r\n\r\n"},
        {console, "-nolog", 255, true, "invalid argument: -nolog\r\n\r\n"},
        {console, "-nologo -UiLanguage:x", 255, false, "\r\ninvalid language code: x\r\n\r\n"},
        {console, "-nologo -UiLanguage:1031", 255, false, "\r\ninvalid language code: 1031\r\n\r\n"},
        {console, "-nologo -UiLanguage:2057 -c:1", 0, false, lines.substr(0, lines.find('\n') + 1)},
        {console, "@" + rsp, 0, false, lines},
        // The process's words reach it unchanged: blanks, quotes and backslashes, also before a quote.
        {console, "-nologo 'a \"q\" b\\'", 255, false, "\r\ninvalid argument: a \"q\" b\\\r\n\r\n"},
        {console, "@" + loop, 255, true, loop + ": the response file names itself\r\n\r\n"},
        {tools, "-c:2", 0, true, lines},
        {tools, "/NOLOGO -count:2", 0, false, lines},
        {tools, "-nologo:yes /Co:0", 0, false, ""},
        {tools, "-nologo extra", 255, false, "\r\ninvalid argument: extra\r\n\r\n"},
        {tools, "-nolog", 255, true, "\r\ninvalid argument: -nolog\r\n\r\n"},
        {tools, "-nologo -UiLanguage:x", 255, false, "\r\ninvalid language code: x\r\n\r\n"},
        {tools, "-nologo -UiLanguage:1031", 255, false, "\r\ninvalid language code: 1031\r\n\r\n"},
        {tools, "-nologo -UiLanguage:2057 -c:1", 0, false, lines.substr(0, lines.find('\n') + 1)},
        // Its words come from the object library's tokenizer, which takes no response files.
        {tools, "-nologo @" + rsp, 255, false, "\r\ninvalid argument: @" + rsp + "\r\n\r\n"},
        // The process's words reach it unchanged: blanks, quotes and backslashes, also before a quote.
        {tools, "-nologo '-say:a \"q\" b\\' '-S:\\\\\"' -s:", 0, false,
         "[a \"q\" b\\]\r\n[\\\\\"]\r\n[]\r\n"},
    };
    for (const auto& c : cases)
    {
        const std::string command = c.Program.Path + " " + c.Arguments;
        int status = -1;
        EXPECT_EQ(shell(command + " | cat", status), (c.Logo ? c.Program.Logo : "") + c.Out) << command;
        EXPECT_EQ(shell(command + " >/dev/null; echo $?", status), std::to_string(c.Status) + "\n")
            << command;
    }
    for (const CProgram* program : programs)
    {
        // Help: the logo, the help text, no error, exit code -1.
        int status = -1;
        const std::string help = shell(program->Path + " -? | cat", status);
        EXPECT_EQ(help.rfind(program->Logo + program->AfterLogo + "Usage: ", 0), 0u) << help;
        EXPECT_NE(help.find("-NoLogo"), std::string::npos) << help;
        EXPECT_EQ(help.find("invalid"), std::string::npos) << help;
        EXPECT_EQ(shell(program->Path + " /help >/dev/null; echo $?", status), "255\n");
    }
    std::remove(rsp.c_str());
    std::remove(loop.c_str());
}

TEST(ConsoleProgram, RunsIntoAFile)
{
    if (!SecurityTest::HasTool("iconv"))
        GTEST_SKIP() << "iconv is not installed";
    const std::string out = scratch("out.txt");
    for (const CProgram* program : programs)
    {
        int status = -1;
        // A new file: UTF-16 behind its mark; appended output: UTF-8.
        EXPECT_EQ(
            shell(program->Path + " -nologo -c:2 > " + out + " && iconv -f UTF-16 -t UTF-8 " + out, status),
            lines)
            << program->Path;
        EXPECT_EQ(shell("printf 'x\\n' > " + out + " && " + program->Path + " -nologo -c:1 >> " + out +
                            " && cat " + out,
                        status),
                  "x\n" + lines.substr(0, lines.find('\n') + 1))
            << program->Path;
        // An error goes to the file as any text does.
        EXPECT_EQ(
            shell(program->Path + " -nologo extra > " + out + "; echo $?; iconv -f UTF-16 -t UTF-8 " + out,
                  status),
            "255\n\r\ninvalid argument: extra\r\n\r\n")
            << program->Path;
    }
    std::remove(out.c_str());
}

TEST(ConsoleProgram, RunsOnATerminal)
{
    if (!SecurityTest::HasTool("tmux", "-V"))
        GTEST_SKIP() << "tmux is not installed";
    for (size_t index = 0; index < std::size(programs); ++index)
    {
        const CProgram* program = programs[index];
        // A server of its own for each program: one that was just told to end may still hold its socket.
        const std::string socket = "pw-console-" + std::to_string(::getpid()) + "-" + std::to_string(index);
        int status = -1;
        // The program runs in a terminal of its own; the test waits for its end, then reads the screen.
        // The server keeps the descriptors it was started with, so it gets none of the test's.
        shell("tmux -L " + socket + " new-session -d -x 100 -y 10 '" + program->Path +
                  " -nologo -c:2; echo status $?; " + program->Path +
                  " -nologo extra; echo status $?; tmux -L " + socket +
                  " wait-for -S done; sleep 30' </dev/null >/dev/null 2>&1",
              status);
        ASSERT_EQ(status, 0);
        shell("tmux -L " + socket + " wait-for done", status);
        const std::string screen = shell("tmux -L " + socket + " capture-pane -p", status);
        shell("tmux -L " + socket + " kill-server", status);
        EXPECT_EQ(screen.rfind(
                      "line 1 \xE2\x82\xAC\xF0\x9F\x98\x80\nline 2 \xE2\x82\xAC\xF0\x9F\x98\x80\nstatus 0\n"
                      "\ninvalid argument: extra\n\nstatus 255\n",
                      0),
                  0u)
            << program->Path << "\n"
            << screen;
    }
}

} // namespace
