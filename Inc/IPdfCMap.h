#pragma once

// Public interface of the predefined CMaps and their process-wide cache. Used by the composite fonts to read
// codes as CIDs and CIDs as Unicode.

#include "Orv/Object.h"
#include "Orv/String.h"
#include "Orv/UnicodeSet.h"

namespace Pagewright
{

// A predefined CMap: character codes to CIDs (the -H and -V CMaps), CIDs to Unicode (the -UCS2 CMaps),
// or a character collection's CID count. Read-only; what it does not map it asks its parent.
class ORV_INTERFACE IPdfCMap : public virtual Orv::IObject
{
public:
    // The value of a code; -1 when it has none.
    virtual int Convert(int code) const = 0;
    // A code of the value; -1 when there is none.
    virtual int InverseConvert(int value) const = 0;
    // Adds every mapped code and value (of 0 to 65535) to the sets, the parent's first.
    virtual void GetAllValues(Orv::CUnicodeSet& codes, Orv::CUnicodeSet& values) const = 0;
    // From the CMap's own file: -1, or empty, when it had none.
    virtual int GetCidCount() const = 0;
    virtual Orv::CString GetRegistry() const = 0;
    virtual Orv::CString GetOrdering() const = 0;
    virtual Orv::CString GetSupplement() const = 0;
    // Whether the code, taken as a code of that many bytes, lies in a code-space range.
    virtual bool HasValue(int code, int byteCount) const = 0;
    ~IPdfCMap() override = default;
};

// The process-wide cache of predefined CMaps, "Pagewright.IPdfCMapCreator": each CMap is read once, from
// its cache file or else from its resource file, and kept.
class ORV_INTERFACE IPdfCMapCreator : public virtual Orv::IObject
{
public:
    // Never null: a CMap that cannot be read raises its failure.
    virtual Orv::CPtr<const IPdfCMap> GetCMap(const Orv::CString& name) const = 0;
    ~IPdfCMapCreator() override = default;
};

} // namespace Pagewright
