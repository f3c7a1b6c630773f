#pragma once

// The start every fuzz target shares: warnings silenced once, oversized inputs skipped, the bytes in a
// memory file.

#include "Orv/Files.h"
#include "Orv/Messages.h"

#include <cstddef>
#include <cstdint>

namespace FuzzInput
{

// False when the input is too large to be worth a run.
inline bool Load(const std::uint8_t* data, size_t size, Orv::CMemoryFile& file)
{
    static const bool quiet = []
    {
        Orv::SetWarningSink([](Orv::CException*) {});
        return true;
    }();
    (void)quiet;
    if (size > (1 << 20))
        return false;
    if (size > 0)
        file.Write(data, static_cast<int>(size));
    return true;
}

} // namespace FuzzInput
