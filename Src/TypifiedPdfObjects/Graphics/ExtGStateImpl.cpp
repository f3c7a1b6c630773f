#include "ExtGStateImpl.h"

namespace Pagewright
{

TStandardSeparableBlendMode CExtGState::GetBM() const
{
    return GetEnumName(PdfNames::BM, PdfNames::StandardSeparableBlendModeTable,
                       static_cast<TStandardSeparableBlendMode>(-1));
}

void CExtGState::SetBM(TStandardSeparableBlendMode mode)
{
    SetEnumName(PdfNames::BM, PdfNames::StandardSeparableBlendModeTable, mode);
}

bool CExtGState::GetAIS() const
{
    bool value = false;
    return GetBool(PdfNames::AIS, value) && value;
}

const CKeyTable& CExtGState::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, true}, {&PdfNames::BM, PdfVersion14, false},
        {&PdfNames::AIS, PdfVersion14, false}, {&PdfNames::CA, PdfVersion14, false},
        {&PdfNames::ca, PdfVersion14, false},
    };
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
