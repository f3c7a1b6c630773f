/*
 * Lists the keys allowed in a CCITTFax parameter dictionary, each with PdfVersion10 beside it.
 */
#include "CCITTFaxDecodeParamsDict.h"

namespace Pagewright
{

const CKeyTable& CCCITTFaxDecodeParamsDict::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::K, PdfVersion10, false},
        {&PdfNames::EndOfLine, PdfVersion10, false},
        {&PdfNames::EncodedByteAlign, PdfVersion10, false},
        {&PdfNames::Columns, PdfVersion10, false},
        {&PdfNames::Rows, PdfVersion10, false},
        {&PdfNames::EndOfBlock, PdfVersion10, false},
        {&PdfNames::BlackIs1, PdfVersion10, false},
        {&PdfNames::DamagedRowsBeforeError, PdfVersion10, false},
    };
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // after the function returns.
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
