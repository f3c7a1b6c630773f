#pragma once

// The filter kinds of /Filter. Used by the stream and inline-image interfaces and the filter chain.

namespace Pagewright
{

// The filter kinds; -1 stands for a name that is no filter's.
enum TFilterType : int
{
    ftASCIIHex = 0,
    ftASCII85 = 1,
    ftLZW = 2,
    ftFlate = 3,
    ftRunLength = 4,
    ftCCITTFax = 5,
    ftJBIG2 = 6,
    ftDCT = 7,
    ftJPX = 8,
    ftCrypt = 9,
};

} // namespace Pagewright
