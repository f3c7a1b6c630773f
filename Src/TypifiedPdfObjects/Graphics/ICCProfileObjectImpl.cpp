/*
 * Supplies the key table of ICC profile streams: the rows add the profile's own keys to
 * StreamKeys, and the static table is built once, on the first call.
 */
#include "ICCProfileObjectImpl.h"

namespace Pagewright
{

const CKeyTable& CICCProfileObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&PdfNames::N, PdfVersion13, true},
                                              {&PdfNames::Alternate, PdfVersion13, false},
                                              {&PdfNames::Range, PdfVersion13, false},
                                              {&PdfNames::Metadata, PdfVersion14, false}};
    static const CKeyTable table{StreamKeys, rows};
    return table;
}

} // namespace Pagewright
