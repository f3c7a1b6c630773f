#pragma once

// The rectangle type of the public interfaces (boxes, annotation rectangles, font bounding boxes).

namespace Pagewright
{

// A rectangle; the PDF array [llx lly urx ury] maps to left, bottom, right, top.
struct CFloatRect
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

} // namespace Pagewright
