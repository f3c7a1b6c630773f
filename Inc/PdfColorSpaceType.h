#pragma once

// The colour space families. Used by the colour-space interfaces, images and resources.

namespace Pagewright
{

// The colour space families; -1 stands for a name that is no family's.
enum TColorSpaceType : int
{
    csDeviceGray = 0,
    csDeviceRGB = 1,
    csDeviceCMYK = 2,
    csCalGray = 3,
    csCalRGB = 4,
    csLab = 5,
    csICCBased = 6,
    csIndexed = 7,
    csPattern = 8,
    csSeparation = 9,
    csDeviceN = 10,
};

} // namespace Pagewright
