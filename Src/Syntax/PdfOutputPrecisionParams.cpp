/*
 * Works out how many fraction digits a number is written with, from its magnitude and two tables
 * indexed by its kind.
 */
#include "PdfOutputPrecisionParams.h"

#include "ClassRegistration.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace Pagewright
{

namespace
{

// Must equal the number of output kinds, and both tables must follow their order.
constexpr int TypeCount = 11;
constexpr int RelativeDigits[TypeCount] = {3, 3, 3, 3, 4, 3, 4, 3, 3, 4, 4};
constexpr int MinimumDigits[TypeCount] = {3, 3, 2, 0, 2, 1, 2, 1, 1, 2, 2};

unsigned checkedType(TPdfOuputType type)
{
    // A negative type turns into a large unsigned value, so one comparison covers both ends.
    const unsigned index = static_cast<unsigned>(type);
    if (index >= TypeCount)
        ORV_INTERNAL_ERROR();
    return index;
}

} // namespace

int CPdfOutputPrecisionParams::getRelativePrecision(TPdfOuputType type)
{
    return RelativeDigits[checkedType(type)];
}

int CPdfOutputPrecisionParams::getAbsolutePrecision(TPdfOuputType type)
{
    return MinimumDigits[checkedType(type)];
}

int CPdfOutputPrecisionParams::GetPrecision(TPdfOuputType type, float value)
{
    const double magnitude = std::fabs(static_cast<double>(value));
    // Leaves before log10 could be given zero.
    if (magnitude < 1e-5)
        return 0;
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    // For OutputMatrix, 123.4 has exponent 2 and gets max(4 - 2, 2) = 2 digits; 0.05 has exponent
    // -2 and its 6 is cut to 5.
    const int digits = std::max(getRelativePrecision(type) - exponent, getAbsolutePrecision(type));
    return std::min(digits, 5);
}

} // namespace Pagewright

PAGEWRIGHT_REGISTER_SINGLETON(Pagewright::CPdfOutputPrecisionParams,
                              L"Pagewright.PdfOutputPrecisionParamsClass");
