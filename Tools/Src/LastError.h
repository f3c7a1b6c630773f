#pragma once

// A system call failed: the memory exception for the last error 8, the check error of the code
// otherwise.
[[noreturn]] void RaiseLastError();
