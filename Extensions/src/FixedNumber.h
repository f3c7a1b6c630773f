#pragma once

// A 22.10 fixed-point number. Part of the extension utilities.

#include "Orv/String.h"

// A 22.10 fixed-point number: raw / 1024. Raw 0x7FFFFFFF is plus infinity, 0x80000000 minus infinity.
class CFixedNumber
{
public:
    static constexpr int PlusInfinity = 0x7FFFFFFF;
    static constexpr int MinusInfinity = static_cast<int>(0x80000000u);

    constexpr CFixedNumber() = default;
    constexpr explicit CFixedNumber(int raw) : m_raw(raw) {}
    static CFixedNumber FromDouble(double value);

    constexpr int GetRaw() const { return m_raw; }

    // Base-2 logarithm, by halving and the table; a negative number is an internal error.
    CFixedNumber Log() const;
    // 2 to the number, interpolating the table; results beyond the raw range are plus infinity.
    CFixedNumber Exp() const;

    friend bool operator==(CFixedNumber, CFixedNumber) = default;

private:
    int m_raw = 0;
};

// "+inf", "-inf", or the value with three decimals.
Orv::CUnicodeString UnicodeStr(const CFixedNumber& number);
// False, leaving the number as it was, when the text is no number.
bool Value(const Orv::CUnicodeString& text, CFixedNumber& number);
