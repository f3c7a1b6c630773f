#pragma once

// Public interface of the XMP metadata writer: what the packet carries and how its dates are written. Used by
// archival output and by clients that write a metadata stream.

#include "Orv/Object.h"
#include "Orv/String.h"
#include "Orv/Time.h"

namespace Pagewright
{

class IMetadataObject;

// The document information that the XMP packet carries, with the archival conformance level:
// 0 none; 1 PDF/A-1a, 2 PDF/A-1b, 3 PDF/A-2a, 4 PDF/A-2b, 5 PDF/A-2u, 6 PDF/A-3a, 7 PDF/A-3b, 8 PDF/A-3u.
// A string is set when not empty, a time when not the zero time.
struct CMetadataParams
{
    Orv::CUnicodeString Title;
    Orv::CUnicodeString Subject;
    Orv::CUnicodeString Author;
    Orv::CUnicodeString Creator;
    Orv::CUnicodeString Producer;
    Orv::CUnicodeString Keywords;
    Orv::CTime CreationDate;
    Orv::CTime ModDate;
    int PdfAConformanceLevel = 0;
    int Reserved = 0;
};

// How dates are written: in UTC with "Z"; in local standard time with its offset; in local time with the
// offset in force at each date (daylight saving time included).
enum TTimeZoneMode : int
{
    TimeZoneUtc = 0,
    TimeZoneLocalStandard = 1,
    TimeZoneLocal = 2,
};

// Writes the XMP metadata packet of a document ("RirevoVuzuvad.Pagewright.MetadataCreator").
class ORV_INTERFACE IMetadataCreator : public virtual Orv::IObject
{
public:
    virtual void GetParams(CMetadataParams& params) const = 0;
    virtual void SetParams(const CMetadataParams& params) = 0;
    virtual TTimeZoneMode GetTimeZoneWritingMode() const = 0;
    virtual void SetTimeZoneWritingMode(TTimeZoneMode mode) = 0;
    // Replaces the stream's data with a new packet (a new document identifier each time). A level or a
    // mode outside the lists is an internal error raised before the stream is touched.
    virtual void Process(IMetadataObject& metadata) const = 0;
    ~IMetadataCreator() override = default;
};

} // namespace Pagewright
