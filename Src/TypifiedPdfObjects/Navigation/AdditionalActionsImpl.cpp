#include "AdditionalActionsImpl.h"

namespace Pagewright
{

const CKeyTable& CAdditionalActionsImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::E, PdfVersion10, false},  {&PdfNames::X, PdfVersion10, false},
        {&PdfNames::D, PdfVersion10, false},  {&PdfNames::U, PdfVersion10, false},
        {&PdfNames::Fo, PdfVersion10, false}, {&PdfNames::Bl, PdfVersion10, false},
        {&PdfNames::PO, PdfVersion10, false}, {&PdfNames::PC, PdfVersion10, false},
        {&PdfNames::PV, PdfVersion10, false}, {&PdfNames::PI, PdfVersion10, false},
        {&PdfNames::O, PdfVersion10, false},  {&PdfNames::C, PdfVersion10, false},
        {&PdfNames::K, PdfVersion10, false},  {&PdfNames::F, PdfVersion10, false},
        {&PdfNames::V, PdfVersion10, false},  {&PdfNames::WC, PdfVersion10, false},
        {&PdfNames::WS, PdfVersion10, false}, {&PdfNames::DS, PdfVersion10, false},
        {&PdfNames::WP, PdfVersion10, false}, {&PdfNames::DP, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
