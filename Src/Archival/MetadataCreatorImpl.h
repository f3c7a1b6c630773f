#pragma once

// The implementation of the XMP metadata writer, registered for clients to create.

#include "IMetadataCreator.h"

#include "Orv/Object.h"

namespace Pagewright
{

// The XMP packet writer: Dublin Core, PDF, XMP basic, media management and PDF/A identification
// descriptions, written through the XML writer into the metadata stream in UTF-8.
class CMetadataCreatorImpl : public IMetadataCreator
{
public:
    void GetParams(CMetadataParams& params) const override { params = m_params; }
    void SetParams(const CMetadataParams& params) override { m_params = params; }
    TTimeZoneMode GetTimeZoneWritingMode() const override { return m_mode; }
    void SetTimeZoneWritingMode(TTimeZoneMode mode) override { m_mode = mode; }
    void Process(IMetadataObject& metadata) const override;

    // The date as XMP writes it in the mode ("2020-05-01T10:00:00Z", "2020-05-01T06:00:00-04:00").
    static Orv::CUnicodeString FormatDate(Orv::CTime time, TTimeZoneMode mode);

private:
    CMetadataParams m_params;
    TTimeZoneMode m_mode = TimeZoneUtc;
};

} // namespace Pagewright
