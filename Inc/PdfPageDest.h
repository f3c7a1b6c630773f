#pragma once

// A page view of a destination without its page, as destinations, links, outlines and actions read and write
// it.

namespace Pagewright
{

// The view of a destination: the values of the view names XYZ, Fit, FitH, FitV, FitR, FitB, FitBH, FitBV.
enum TPageDestType : int
{
    PageDestUnknown = -1,
    PageDestXYZ = 0,
    PageDestFit = 1,
    PageDestFitH = 2,
    PageDestFitV = 3,
    PageDestFitR = 4,
    PageDestFitB = 5,
    PageDestFitBH = 6,
    PageDestFitBV = 7,
};

// Bits of CPageDest::nullFields: a field the destination leaves unspecified (null, "keep the current
// value"), as opposed to a number.
enum TPageDestField : unsigned
{
    PageDestLeft = 1,
    PageDestTop = 2,
    PageDestRight = 4,
    PageDestBottom = 8,
    PageDestZoom = 16,
};

// A page view without its page. XYZ uses left, top and zoom; FitH and FitBH top; FitV and FitBV left;
// FitR the four sides; Fit and FitB nothing. Unused fields are 0 when read and ignored when written.
struct CPageDest
{
    TPageDestType type = PageDestUnknown;
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    float zoom = 0;
    // The used fields that are null (TPageDestField bits); a null field reads as 0.
    unsigned nullFields = 0;
};

} // namespace Pagewright
