// The sample console program end to end: arguments, abbreviations, response files, help, an unknown
// word's error and exit codes, with its output on a terminal (tmux), in a pipe and in a file, read back
// by ordinary tools.

#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

const std::string sample = CONSOLE_SAMPLE;
const std::string lines = "line 1 \xE2\x82\xAC\xF0\x9F\x98\x80\r\nline 2 \xE2\x82\xAC\xF0\x9F\x98\x80\r\n";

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
    const struct
    {
        std::string Arguments;
        int Status;
        std::string Out;
    } cases[] = {
        {"-c:2", 0, "\r\nSample 1.0\r\n\r\n" + lines},
        {"/NOLOGO -count:2", 0, lines},
        {"-nologo:yes /Co:0", 0, ""},
        {"-nologo extra", 255, "\r\ninvalid argument: extra\r\n\r\n"},
        {"-nolog", 255, "\r\nSample 1.0\r\n\r\ninvalid argument: -nolog\r\n\r\n"},
        {"-nologo -UiLanguage:x", 255, "\r\ninvalid language code: x\r\n\r\n"},
    };
    for (const auto& c : cases)
    {
        int status = -1;
        EXPECT_EQ(shell(sample + " " + c.Arguments + " | cat", status), c.Out) << c.Arguments;
        EXPECT_EQ(shell(sample + " " + c.Arguments + " >/dev/null; echo $?", status),
                  std::to_string(c.Status) + "\n")
            << c.Arguments;
    }
    int status = -1;
    const std::string help = shell(sample + " -? | cat", status);
    EXPECT_EQ(help.rfind("\r\nSample 1.0\r\n\r\nUsage: console_sample [options]", 0), 0u) << help;
    EXPECT_EQ(help.find("invalid"), std::string::npos);
    EXPECT_EQ(shell(sample + " -? >/dev/null; echo $?", status), "255\n");

    const std::string rsp = scratch("args.rsp");
    std::ofstream(rsp) << "-nologo\n\"-count:2\"\n";
    EXPECT_EQ(shell(sample + " @" + rsp + " | cat", status), lines);
    std::ofstream(rsp) << "-nologo @" << rsp << "\n";
    EXPECT_NE(shell(sample + " @" + rsp + " | cat", status).find("names itself"), std::string::npos);
    std::remove(rsp.c_str());
}

TEST(ConsoleProgram, RunsIntoAFile)
{
    if (!SecurityTest::HasTool("iconv"))
        GTEST_SKIP() << "iconv is not installed";
    const std::string out = scratch("out.txt");
    int status = -1;
    // A new file: UTF-16 behind its mark; appended output: UTF-8.
    EXPECT_EQ(shell(sample + " -nologo -c:2 > " + out + " && iconv -f UTF-16 -t UTF-8 " + out, status),
              lines);
    EXPECT_EQ(shell("printf 'x\\n' > " + out + " && " + sample + " -nologo -c:1 >> " + out + " && cat " + out,
                    status),
              "x\n" + lines.substr(0, lines.find('\n') + 1));
    std::remove(out.c_str());
}

TEST(ConsoleProgram, RunsOnATerminal)
{
    if (!SecurityTest::HasTool("tmux", "-V"))
        GTEST_SKIP() << "tmux is not installed";
    const std::string socket = "pw-console-" + std::to_string(::getpid());
    int status = -1;
    // The program runs in a terminal of its own; the test waits for its end, then reads the screen. The
    // server keeps the descriptors it was started with, so it gets none of the test's.
    shell("tmux -L " + socket + " new-session -d -x 100 -y 10 '" + sample +
              " -nologo -c:2; echo status $?; tmux -L " + socket + " wait-for -S done; sleep 30' </dev/null >/dev/null 2>&1",
          status);
    ASSERT_EQ(status, 0);
    shell("tmux -L " + socket + " wait-for done", status);
    const std::string screen = shell("tmux -L " + socket + " capture-pane -p", status);
    shell("tmux -L " + socket + " kill-server", status);
    EXPECT_EQ(screen.rfind(
                  "line 1 \xE2\x82\xAC\xF0\x9F\x98\x80\nline 2 \xE2\x82\xAC\xF0\x9F\x98\x80\nstatus 0\n", 0),
              0u)
        << screen;
}

} // namespace
