/*
 * Lists the keys that Flate and LZW parameters may hold and checks the colour count and the bit
 * depth, putting each finding to the caller's callback.
 */
#include "FlateDecodeParamsDict.h"

#include "CheckReport.h"

namespace Pagewright
{

const CKeyTable& CFlateDecodeParamsDict::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Predictor, PdfVersion10, false},        {&PdfNames::Colors, PdfVersion10, false},
        {&PdfNames::BitsPerComponent, PdfVersion10, false}, {&PdfNames::Columns, PdfVersion10, false},
        {&PdfNames::EarlyChange, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

bool CFlateDecodeParamsDict::CheckTypifiedDict(const IPdfCheckingCallback& callback) const
{
    const int colors = GetColors();
    // A bad value does not end the check by itself; only a stop answer does. With 0 colours and
    // any other answer, the version check still runs, and 0 < 5 holds there.
    if (colors < 1 && callback.OnCheckMessage(CheckSeverityVersion, CheckValueOutOfRange,
                                              KeyText(PdfNames::Colors)) == CheckAnswerStop)
        return false;
    if (!CheckBoolForVersion(colors < 5, PdfVersion13, callback, PdfNames::Colors))
        return false;
    const int bits = GetBitsPerComponent();
    const bool known = bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16;
    if (!known && callback.OnCheckMessage(CheckSeverityVersion, CheckValueOutOfRange,
                                          KeyText(PdfNames::BitsPerComponent)) == CheckAnswerStop)
        return false;
    // A depth of 16 is known above and fails only this condition; 32 fails both.
    return CheckBoolForVersion(bits < 16, PdfVersion15, callback, PdfNames::BitsPerComponent);
}

} // namespace Pagewright
