/*
 * Fills an ICC profile stream with either the caller's own bytes or one of three built-in
 * profiles, as the selected type says. Storing raw bytes does not select them: the type has to be
 * set to ICCProfileRaw as well.
 */
#include "ICCProfileCreatorImpl.h"

#include "ClassRegistration.h"
#include "IPdfObjectStream.h"
#include "IStreamObject.h"
#include "IccProfileData.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

bool CICCProfileCreatorImpl::GetRawProfile(Orv::CArray<unsigned char>& bytes, TICCColours& colours) const
{
    // The colours double as the mark that raw data was given; without them both output arguments
    // keep what the caller passed in.
    if (m_rawColours == ICCColoursNotSet)
        return false;
    bytes = m_raw;
    colours = m_rawColours;
    return true;
}

void CICCProfileCreatorImpl::SetRawProfile(const Orv::CArray<unsigned char>& bytes, TICCColours colours)
{
    m_raw = bytes;
    m_rawColours = colours;
}

void CICCProfileCreatorImpl::Process(IICCProfileObject& profile) const
{
    const unsigned char* bytes = nullptr;
    int size = 0;
    TICCColours colours = ICCColoursNotSet;
    switch (m_type)
    {
    case ICCProfileRaw:
        bytes = m_raw.GetData();
        size = m_raw.GetSize();
        colours = m_rawColours;
        break;
    case ICCProfileSRGB:
        bytes = IccProfiles::Rgb;
        size = IccProfiles::RgbSize;
        colours = ICCColoursRGB;
        break;
    case ICCProfileGray:
        bytes = IccProfiles::Grey;
        size = IccProfiles::GreySize;
        colours = ICCColoursGray;
        break;
    case ICCProfileCMYK:
        bytes = IccProfiles::Cmyk;
        size = IccProfiles::CmykSize;
        colours = ICCColoursCMYK;
        break;
    // A new creator starts at ICCProfileNone and ends up here until a type is set.
    default:
        // Refused before the stream is changed.
        ORV_INTERNAL_ERROR();
    }
    IPdfObjectStream* data = dynamic_cast<IStreamObject&>(profile).CreateStream();
    profile.SetN(colours);
    // An empty raw profile still gets its stream and its N, only no data.
    if (size > 0)
        data->Write(bytes, size);
}

PAGEWRIGHT_REGISTER_CLASS(CICCProfileCreatorImpl, L"RirevoVuzuvad.Pagewright.ICCProfileCreator");

} // namespace Pagewright
