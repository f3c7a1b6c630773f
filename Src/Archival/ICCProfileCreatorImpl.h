#pragma once

// The implementation of the ICC profile creator, registered for clients to create.

#include "IICCProfileCreator.h"

namespace Pagewright
{

class CICCProfileCreatorImpl : public IICCProfileCreator
{
public:
    TICCProfilesType GetProfileType() const override { return m_type; }
    void SetProfileType(TICCProfilesType type) override { m_type = type; }
    bool GetRawProfile(Orv::CArray<unsigned char>& bytes, TICCColours& colours) const override;
    void SetRawProfile(const Orv::CArray<unsigned char>& bytes, TICCColours colours) override;
    void Process(IICCProfileObject& profile) const override;

private:
    TICCProfilesType m_type = ICCProfileNone;
    Orv::CArray<unsigned char> m_raw;
    TICCColours m_rawColours = ICCColoursNotSet;
};

} // namespace Pagewright
