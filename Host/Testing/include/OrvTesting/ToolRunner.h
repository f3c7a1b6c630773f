#pragma once

// Running an outside program and taking its output. Used by the tests that check with outside tools.

#include <string>
#include <vector>

namespace SecurityTest
{

// Runs a program found on PATH with the given arguments (no shell) and answers what it wrote to
// standard output; exitStatus gets its exit status, or -1 when it could not be started.
std::string RunTool(const std::vector<std::string>& arguments, int& exitStatus);

// Whether a program runs and answers its version flag.
bool HasTool(const std::string& name, const std::string& versionFlag = "--version");

} // namespace SecurityTest
