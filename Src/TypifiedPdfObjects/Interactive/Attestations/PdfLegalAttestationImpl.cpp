/*
 * Builds the key table of the attestation dictionary once, with one row for each key of the count
 * list and two written out by hand.
 */
#include "PdfLegalAttestationImpl.h"

namespace Pagewright
{

const CKeyTable& CPdfLegalAttestationImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
#define PW_LEGAL_COUNT_ROW(key) {&PdfNames::key, PdfVersion10, false},
        PW_LEGAL_ATTESTATION_COUNTS(PW_LEGAL_COUNT_ROW)
#undef PW_LEGAL_COUNT_ROW
            {&PdfNames::OptionalContent, PdfVersion10, false},
        {&PdfNames::Attestation, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
