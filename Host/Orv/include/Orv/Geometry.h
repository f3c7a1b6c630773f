#pragma once

// The object library's sizes, points and rectangles.

namespace Orv
{

struct CSize
{
    int cx = 0;
    int cy = 0;
};

// Left, top, right, bottom; empty when left >= right or top >= bottom.
struct CRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsRectEmpty() const { return left >= right || top >= bottom; }
    friend bool operator==(const CRect&, const CRect&) = default;
};

// Four parts; valid when none is negative.
struct CVersion
{
    int Parts[4] = {-1, -1, -1, -1};

    bool IsValid() const { return Parts[0] >= 0 && Parts[1] >= 0 && Parts[2] >= 0 && Parts[3] >= 0; }
    friend bool operator==(const CVersion&, const CVersion&) = default;
};

} // namespace Orv
