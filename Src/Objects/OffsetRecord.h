#pragma once

// One cross-reference entry, as the reader hands it to the objects manager.

namespace Pagewright
{

// One cross-reference entry as the file reader hands it to the objects manager. 16 bytes: a file of a
// million objects holds a million of them while it opens.
struct COffsetRecord
{
    // Offsets lie within +-2^62.
    static constexpr long long OffsetLimit = 1LL << 62;
    // The offset of an entry in use that gives offset 0. It names no object, as 0 does (a free entry's), but
    // the object is reported missing when it is looked for.
    static constexpr long long ZeroOffsetInUse = -2;

    int Number = 0;
    // The generation, or for an object inside an object stream its index there.
    int Generation = 0;
    // The position counted from the start of the file's header, or for an object inside an object
    // stream that stream's object number. 0: the object does not exist.
    long long Offset : 63 = 0;
    bool Compressed : 1 = false;
};

static_assert(sizeof(COffsetRecord) == 16);

} // namespace Pagewright
