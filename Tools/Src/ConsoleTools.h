#pragma once

// The formatted output of the tools console framework, in namespace Console. The extension utilities
// have a process-wide object of that name (CConsole Console, Console.h): a namespace and an object of
// one name cannot be seen together, so the two stay in headers of their own layers and no unit includes
// both; a program uses one framework or the other.

namespace Console
{

// Formats like Orv::Vsprintf and writes the text to standard output, with a CR put before every LF that
// has none. A terminal and a pipe get UTF-8; a disk file that is empty where the text begins gets UTF-16
// (little-endian) behind its mark, a file with content already UTF-8. The choice belongs to the output:
// it is made again whenever standard output names another file, pipe or terminal than the one it was
// made for, or an empty file, within a run or between runs. A null format is an internal error.
void SmartPrintf(const wchar_t* format, ...);

} // namespace Console
