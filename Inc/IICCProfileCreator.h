#pragma once

// Public interface of the ICC profile creator, which fills ICC profile streams with a built-in or given
// profile. Used for the output intent of archival output.

#include "IICCProfileObject.h"

#include "Orv/Array.h"
#include "Orv/Object.h"

namespace Pagewright
{

// The profile an ICC profile creator writes: none (-1, which Process refuses), the caller's bytes, or one
// built into the library.
enum TICCProfilesType : int
{
    ICCProfileNone = -1,
    ICCProfileRaw = 0,
    ICCProfileSRGB = 1,
    ICCProfileGray = 2,
    ICCProfileCMYK = 3,
};

// Fills ICC profile streams ("RirevoVuzuvad.Pagewright.ICCProfileCreator"): the built-in profiles are an
// sRGB display profile, a grey display profile (gamma 1.8, D50 white) and a CMYK output profile with a
// CIELAB connection space.
class ORV_INTERFACE IICCProfileCreator : public virtual Orv::IObject
{
public:
    virtual TICCProfilesType GetProfileType() const = 0;
    virtual void SetProfileType(TICCProfilesType type) = 0;
    // False (outputs untouched) until SetRawProfile gave a colour count.
    virtual bool GetRawProfile(Orv::CArray<unsigned char>& bytes, TICCColours& colours) const = 0;
    virtual void SetRawProfile(const Orv::CArray<unsigned char>& bytes, TICCColours colours) = 0;
    // Replaces the stream's data with the profile and sets /N. A type outside the list is an internal error
    // raised before the stream is touched.
    virtual void Process(IICCProfileObject& profile) const = 0;
    ~IICCProfileCreator() override = default;
};

} // namespace Pagewright
