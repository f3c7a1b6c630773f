#pragma once

// The start every fuzz target shares: warnings silenced once, oversized inputs skipped, the bytes in a
// memory file; and the split of an input into a header line and a body.

#include "Orv/Files.h"
#include "Orv/Messages.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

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

inline bool Load(const std::string& bytes, Orv::CMemoryFile& file)
{
    return Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), file);
}

// The part before the first line feed (empty without one), and the rest.
struct CSplit
{
    std::string Head;
    const std::uint8_t* Body;
    size_t BodySize;
};

inline CSplit SplitLine(const std::uint8_t* data, size_t size)
{
    const void* end = size > 0 ? std::memchr(data, '\n', size) : nullptr;
    if (end == nullptr)
        return {std::string(), data, size};
    const size_t head = static_cast<size_t>(static_cast<const std::uint8_t*>(end) - data);
    return {std::string(reinterpret_cast<const char*>(data), head), data + head + 1, size - head - 1};
}

// The first N lines into lines (empty ones when the input has fewer), and the rest.
template <size_t N>
CSplit SplitLines(const std::uint8_t* data, size_t size, std::string (&lines)[N])
{
    CSplit rest{std::string(), data, size};
    for (std::string& line : lines)
    {
        rest = SplitLine(rest.Body, rest.BodySize);
        line = rest.Head;
    }
    return rest;
}

} // namespace FuzzInput
