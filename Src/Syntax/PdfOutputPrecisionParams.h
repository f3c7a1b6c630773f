#pragma once

// How many fraction digits each kind of written number gets. Used by the content writer.

#include "Orv/Object.h"

namespace Pagewright
{

inline constexpr const wchar_t PdfOutputPrecisionParamsClass[] = L"Pagewright.PdfOutputPrecisionParamsClass";

// The kind of a written number, which selects its precision.
enum TPdfOuputType : int
{
    OutputColor = 0,
    OutputCharSpacing = 1,
    OutputWordSpacing = 2,
    OutputHorizontalScaling = 3,
    OutputLeading = 4,
    OutputFontSize = 5,
    OutputTextRise = 6,
    OutputLineWidth = 7,
    OutputDashPattern = 8,
    OutputPathCoordinate = 9,
    OutputMatrix = 10,
};

// The number of fraction digits each kind of written number gets: enough significant digits for its
// magnitude, at least the kind's minimum, at most five.
class CPdfOutputPrecisionParams : public virtual Orv::IObject
{
public:
    static int GetPrecision(TPdfOuputType type, float value);

private:
    static int getRelativePrecision(TPdfOuputType type);
    static int getAbsolutePrecision(TPdfOuputType type);
};

} // namespace Pagewright
