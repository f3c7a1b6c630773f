#pragma once

namespace Orv
{

// A horizontal and a vertical length.
struct CSize
{
    int cx = 0;
    int cy = 0;

    bool operator==(const CSize&) const = default;
};

} // namespace Orv
