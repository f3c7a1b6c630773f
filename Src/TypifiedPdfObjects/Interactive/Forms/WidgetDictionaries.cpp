#include "WidgetDictionaries.h"

#include "FloatArrays.h"

namespace Pagewright
{

namespace
{

// The style names of /S, by the value of their style.
const char* const styleNames[] = {"S", "D", "B", "I", "U"};

} // namespace

int CAppearanceCharacteristicsImpl::GetR() const
{
    long long degrees = 0;
    return GetInt(PdfNames::R, degrees) ? int(degrees % 360) : 0;
}

void CAppearanceCharacteristicsImpl::GetBC(Orv::CArray<float>& colour) const
{
    ReadFloats(*this, PdfNames::BC, colour);
}

void CAppearanceCharacteristicsImpl::SetBC(const Orv::CArray<float>& colour)
{
    WriteFloats(*this, PdfNames::BC, colour);
}

void CAppearanceCharacteristicsImpl::GetBG(Orv::CArray<float>& colour) const
{
    ReadFloats(*this, PdfNames::BG, colour);
}

void CAppearanceCharacteristicsImpl::SetBG(const Orv::CArray<float>& colour)
{
    WriteFloats(*this, PdfNames::BG, colour);
}

TPdfDict_AppearanceCharacteristics_TextPosition CAppearanceCharacteristicsImpl::GetTP() const
{
    long long position = -1;
    return GetInt(PdfNames::TP, position) && position >= CaptionOnly && position <= CaptionOverlaid
               ? TPdfDict_AppearanceCharacteristics_TextPosition(position)
               : CaptionUnknown;
}

void CAppearanceCharacteristicsImpl::SetTP(TPdfDict_AppearanceCharacteristics_TextPosition position)
{
    if (position < CaptionOnly || position > CaptionOverlaid)
        ORV_INTERNAL_ERROR();
    SetInt(PdfNames::TP, position);
}

const CKeyTable& CAppearanceCharacteristicsImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::R, PdfVersion12, false},  {&PdfNames::BC, PdfVersion12, false},
        {&PdfNames::BG, PdfVersion12, false}, {&PdfNames::CA, PdfVersion12, false},
        {&PdfNames::RC, PdfVersion12, false}, {&PdfNames::AC, PdfVersion12, false},
        {&PdfNames::I, PdfVersion12, false},  {&PdfNames::RI, PdfVersion12, false},
        {&PdfNames::IX, PdfVersion12, false}, {&PdfNames::IF, PdfVersion12, false},
        {&PdfNames::TP, PdfVersion12, false},
    };
    static const CKeyTable table{rows};
    return table;
}

void CIconFitImpl::GetA(Orv::CArray<float>& position) const
{
    ReadFloats(*this, PdfNames::A, position);
}

void CIconFitImpl::SetA(const Orv::CArray<float>& position)
{
    WriteFloats(*this, PdfNames::A, position);
}

const CKeyTable& CIconFitImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::SW, PdfVersion12, false},
        {&PdfNames::S, PdfVersion12, false},
        {&PdfNames::A, PdfVersion12, false},
        {&PdfNames::FB, PdfVersion15, false},
    };
    static const CKeyTable table{rows};
    return table;
}

TPdfDict_BorderStyle_BorderStyle CBorderStyleImpl::GetS() const
{
    const Orv::CString name = GetName(PdfNames::S);
    if (name.IsEmpty())
        return BorderStyleSolid;
    for (int i = 0; i < int(std::size(styleNames)); ++i)
        if (name == styleNames[i])
            return TPdfDict_BorderStyle_BorderStyle(i);
    return BorderStyleUnknown;
}

void CBorderStyleImpl::SetS(TPdfDict_BorderStyle_BorderStyle style)
{
    if (style < 0 || style >= int(std::size(styleNames)))
        ORV_INTERNAL_ERROR();
    SetName(PdfNames::S, styleNames[style]);
}

void CBorderStyleImpl::GetD(Orv::CArray<float>& dashes) const
{
    ReadFloats(*this, PdfNames::D, dashes);
}

void CBorderStyleImpl::SetD(const Orv::CArray<float>& dashes)
{
    WriteFloats(*this, PdfNames::D, dashes);
}

const CKeyTable& CBorderStyleImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion12, false},
        {&PdfNames::W, PdfVersion12, false},
        {&PdfNames::S, PdfVersion12, false},
        {&PdfNames::D, PdfVersion12, false},
    };
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
