/*
 * Supplies the table of keys accepted in a target dictionary, built on the first call and shared
 * by later ones.
 */
#include "TargetImpl.h"

namespace Pagewright
{

const CKeyTable& CTargetImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::R, PdfVersion10, false}, {&PdfNames::N, PdfVersion10, false},
        {&PdfNames::P, PdfVersion10, false}, {&PdfNames::A, PdfVersion10, false},
        {&PdfNames::T, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
