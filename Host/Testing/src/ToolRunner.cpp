/*
 * Starts a program with its standard output tied to a pipe, collects everything until the pipe
 * closes, then waits for the exit status. The version probe is the same run with its output
 * ignored.
 */
#include "OrvTesting/ToolRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace SecurityTest
{

std::string RunTool(const std::vector<std::string>& arguments, int& exitStatus)
{
    exitStatus = -1;
    int out[2];
    if (arguments.empty() || pipe(out) != 0)
    {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order added, so the duplication must precede closing the pipe's own
    // descriptors.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Only standard output holds the pipe, so that a daemon the tool starts does not keep it open.
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
    {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, read would never report the end of the output.
    close(out[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; started == 0 && (n = read(out[0], buffer, sizeof(buffer))) > 0;)
    {
        output.append(buffer, size_t(n));
    }
    close(out[0]);
    int status = 0;
    // Waiting comes after draining, since a tool blocked on a full pipe would never exit. One
    // ended by a signal leaves exitStatus at -1.
    if (started == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    {
        exitStatus = WEXITSTATUS(status);
    }
    return output;
}

bool HasTool(const std::string& name, const std::string& versionFlag)
{
    int status = -1;
    RunTool({name, versionFlag}, status);
    return status == 0;
}

} // namespace SecurityTest
