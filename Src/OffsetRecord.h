#pragma once

namespace Pagewright
{

// One cross-reference entry as the file reader hands it to the objects manager.
struct COffsetRecord
{
    int Number = 0;
    // The generation, or for an object inside an object stream its index there.
    int Generation = 0;
    // The position counted from the start of the file's header, or for an object inside an object
    // stream that stream's object number. 0: the object does not exist.
    long long Offset = 0;
    bool Compressed = false;
};

} // namespace Pagewright
