/*
 * Implements the blend mode, alpha-is-shape, soft mask and key table of a graphics-state
 * dictionary.
 */
#include "ExtGStateImpl.h"

#include "GroupXObjectImpl.h"

namespace Pagewright
{

TStandardSeparableBlendMode CExtGState::GetBM() const
{
    // The fallback of -1 matches no mode, so callers must test for it before using the result.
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
    // A missing entry reads as false, PDF's default.
    return GetBool(PdfNames::AIS, value) && value;
}

ISoftMask* CExtGState::GetSMask()
{
    return GetTypifiedDict<CSoftMaskImpl>(PdfNames::SMask);
}

void CExtGState::SetSMask(ISoftMask* mask)
{
    // Only this library's own mask class exposes the dictionary to store, so null, a foreign
    // implementation or a mask without a dictionary is an internal error.
    auto* own = dynamic_cast<CSoftMaskImpl*>(mask);
    if (own == nullptr || own->Dict() == nullptr)
        ORV_INTERNAL_ERROR();
    SetDictionary(PdfNames::SMask, own->Dict());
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
