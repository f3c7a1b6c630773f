#pragma once

// What standard output writes to (terminal, file or pipe). Used by the console writers of both console
// frameworks.

#include "Orv/String.h"

#include <sys/types.h>

namespace OrvExt
{

// What a descriptor of standard output writes to, as the console writers tell outputs apart.
struct COutputKind
{
    enum TType
    {
        typeOther = 0, // a pipe, a socket, a device other than a terminal
        typeDisk = 1,
        typeCharacter = 2, // a terminal
    };

    TType Type = typeOther;
    // A disk file that is empty where the next byte goes (its end when it appends).
    bool AtStart = false;
    // What the descriptor names: a descriptor number stays the same whatever is put behind it.
    dev_t Device = 0;
    ino_t Inode = 0;

    bool IsSameOutput(const COutputKind& other) const
    {
        return Device == other.Device && Inode == other.Inode;
    }
};

// The output behind a descriptor; one that names nothing raises the check error of ERROR_INVALID_HANDLE.
COutputKind GetOutputKind(int descriptor);

// Writes the bytes in pieces of at most 4,096; a failed write raises the memory exception when memory ran
// out, else the check error of its code. A negative size, or a null block with a positive size, is an
// internal error.
void WriteOutput(int descriptor, const char* bytes, int size);
inline void WriteOutput(int descriptor, const Orv::CString& bytes)
{
    WriteOutput(descriptor, bytes.c_str(), bytes.GetLength());
}

// Text as a file of wide text is written here: UTF-16, little-endian, which ordinary tools read (never the
// four-byte characters of memory). The mark that starts such a file.
inline constexpr int WideOutputCodePage = 1200;
inline constexpr char WideOutputMark[] = "\xFF\xFE";

} // namespace OrvExt
