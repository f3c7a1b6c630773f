/*
 * Compares the text built by Format, Vsprintf, Str and UnicodeStr with literal expected strings,
 * in narrow and wide form. Format is called directly where the compiler can check the arguments;
 * the ViaVsprintf helpers pack them into a va_list and so also exercise Vsprintf. Narrow results
 * are bytes of code page 0, so escapes such as \xE9 stand for single characters there. The Str
 * tests also parse the text back with Value to show that no digits were lost. The locale test
 * changes state of the whole process and puts it back at its end.
 */
#include "Orv/Format.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>

namespace
{

using Orv::CString;
using Orv::CUnicodeString;
using Orv::Format;

// Calls without the compiler's format checks, for formats it would rightly warn about.
CString ViaVsprintf(const char* format, ...)
{
    // The result is held in r because va_end has to run after Vsprintf has read the arguments and
    // before this function returns.
    va_list args;
    va_start(args, format);
    CString r = Orv::Vsprintf(format, args);
    va_end(args);
    return r;
}

// Chosen by the character type of the format. A bare nullptr would fit both overloads, so a null
// format needs a cast at the call.
CUnicodeString ViaVsprintf(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    CUnicodeString r = Orv::Vsprintf(format, args);
    va_end(args);
    return r;
}

TEST(Format, PercentPercentGivesPercent)
{
    // A doubled percent sign consumes no argument, so the 7 is still there for %d.
    EXPECT_EQ(Format("%%PDF-1.%d", 7), "%PDF-1.7");
    EXPECT_EQ(Format("100%%"), "100%");
    // Read from the left in pairs: %%, %%, %d, %%, which gives two percent signs, 5 and one more.
    EXPECT_EQ(Format("%%%%%d%%", 5), "%%5%");
    EXPECT_EQ(Format(L"%%%d", 1), L"%1");
}

TEST(Format, IntegersWithFlagsWidthPrecisionAndLengths)
{
    // The magnitude of INT_MIN does not fit in an int, so the digits cannot come from simply
    // negating the value.
    EXPECT_EQ(Format("%d", INT_MIN), "-2147483648");
    EXPECT_EQ(Format("%d|%i", INT_MAX, -1), "2147483647|-1");
    EXPECT_EQ(Format("%lld", LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(Format("%llu", ULLONG_MAX), "18446744073709551615");
    // The expected text presumes a 64-bit long; the next two lines presume the same of size_t and
    // ptrdiff_t.
    EXPECT_EQ(Format("%ld %lu", LONG_MIN, ULONG_MAX), "-9223372036854775808 18446744073709551615");
    EXPECT_EQ(Format("%zu %zd", SIZE_MAX, ptrdiff_t(-3)), "18446744073709551615 -3");
    EXPECT_EQ(Format("%jd %td", INTMAX_MIN, PTRDIFF_MAX), "-9223372036854775808 9223372036854775807");
    // The length modifier cuts the promoted int back to its type: 200 - 256 = -56, 300 - 256 = 44,
    // and 70000 - 65536 = 4464 for both short forms.
    EXPECT_EQ(Format("%hhd %hhu %hd %hu", 200, 300, 70000, 70000), "-56 44 4464 4464");
    // A precision on an integer is a minimum number of digits, so 5 becomes 05 without the 0 flag.
    EXPECT_EQ(Format("%2.2d:%2.2d", 5, 7), "05:07");
    EXPECT_EQ(Format("0x%08X", 0xBEEFu), "0x0000BEEF");
    EXPECT_EQ(Format("%x %o %#x %#o", 255u, 8u, 255u, 8u), "ff 10 0xff 010");
    // The sign counts towards the width: -42 under %05d gets two zeros after the minus, five
    // characters in all.
    EXPECT_EQ(Format("[%5d][%-5d][%05d][%+d][% d]", 42, 42, -42, 42, 42), "[   42][42   ][-0042][+42][ 42]");
    // A negative width from the argument list means left alignment with its absolute value, so -3
    // acts like %-3d.
    EXPECT_EQ(Format("[%*d][%-*d][%*d]", 4, 1, 3, 2, -3, 3), "[   1][2  ][3  ]");
    // A negative precision counts as none given, which leaves the plain 7.
    EXPECT_EQ(Format("[%.*d][%.*d]", 3, 7, -1, 7), "[007][7]");
    // Zero printed with precision zero has no digits at all.
    EXPECT_EQ(Format("%.0d|", 0), "|");
    EXPECT_EQ(Format("%d:%02d:%02d.%03d %d.%02d.%d UTC", 9, 5, 3, 7, 1, 2, 2020),
              "9:05:03.007 1.02.2020 UTC");
    EXPECT_EQ(Format("%c%04X", 'u', 0x20ACu), "u20AC");
    // 299 blanks and one digit: a large width must lengthen the result rather than be cut to some
    // fixed size.
    const CString wide = Format("%300d", 1);
    EXPECT_EQ(wide.GetLength(), 300);
    EXPECT_EQ(wide.Right(2), " 1");
}

TEST(Format, Reals)
{
    EXPECT_EQ(Format("%f", 1.5), "1.500000");
    // 0.25 lies exactly between 0.2 and 0.3 and goes to the even digit, giving 0.2.
    EXPECT_EQ(Format("%.2f|%8.3f|%-8.1f|", 3.14159, -2.5, 0.25), "3.14|  -2.500|0.2     |");
    EXPECT_EQ(Format("%e %E", 12345.678, 0.00012), "1.234568e+04 1.200000E-04");
    // %g turns to an exponent below 1e-4 or from 1e6 on at its default precision, so 0.0001 just
    // stays in plain notation and 1e20 does not.
    EXPECT_EQ(Format("%g %G %g", 0.0001, 1e20, 100.0), "0.0001 1E+20 100");
    EXPECT_EQ(Format("%a", 1.0), "0x1p+0");
    EXPECT_EQ(Format("%Lf", 2.5L), "2.500000");
    // 301 digits before the point, the point itself and three decimals make 305 characters.
    EXPECT_EQ(Format("%.3f", 1e300).GetLength(), 305);
    // No tie here: the double nearest to 0.05 is slightly larger than 0.05, so it rounds up.
    EXPECT_EQ(Format(L"%.1f", 0.05), L"0.1");
}

TEST(Format, NumbersIgnoreTheProcessLocale)
{
    // Whatever locale the process has, the decimal point stays '.'.
    const char* before = std::setlocale(LC_ALL, nullptr);
    // Copied, because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = before != nullptr ? before : "C";
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr)
        GTEST_SKIP() << "no C.UTF-8 locale";
    EXPECT_EQ(Format("%.1f", 2.5), "2.5");
    EXPECT_EQ(Format("%ls", L"\u00e9"), "\xE9"); // still code page 0, not the locale's UTF-8
    // The locale belongs to the whole process, so tests that run later would otherwise inherit it.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Format, NarrowFormatConvertsWideTextThroughCodePage0)
{
    // The C locale cannot convert these; code page 0 (1252) can.
    EXPECT_EQ(Format("%ls duration = %d.%03d seconds\r\n", L"R\u00e9sum\u00e9 \u20ac", 2, 5),
              "R\xE9sum\xE9 \x80 duration = 2.005 seconds\r\n");
    // One question mark for each character that has no place in the page. The emoji gives one, not
    // two, because wchar_t holds it in a single element.
    EXPECT_EQ(Format("[%ls]", L"\u4e2d\U0001F600"), "[??]"); // not in the page
    // Width and precision count converted characters: the three letters get three blanks to reach
    // 6, though they would take five bytes in UTF-8.
    EXPECT_EQ(Format("[%6ls][%-4ls][%.2ls]", L"\u00e9t\u00e9", L"ab", L"\u00e9t\u00e9"),
              "[   \xE9t\xE9][ab  ][\xE9t]");
    EXPECT_EQ(Format("%lc%lc", wint_t(L'\u00e9'), wint_t(L'\u20ac')), "\xE9\x80");
    EXPECT_EQ(Format("[%s][%5s][%-5s][%.2s]", "abc", "ab", "ab", "abc"), "[abc][   ab][ab   ][ab]");
    EXPECT_EQ(Format("[%3c][%-3c]", 'x', 'y'), "[  x][y  ]");
    const char notTerminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(Format("%.3s", notTerminated), "abc"); // the precision bounds the read
    // The casts give the null arguments the pointer types that the conversions expect; a bare
    // nullptr carries neither through the ellipsis.
    EXPECT_EQ(ViaVsprintf("%s|%ls", static_cast<const char*>(nullptr), static_cast<const wchar_t*>(nullptr)),
              "(null)|(null)");
}

TEST(Format, WideFormatTakesWideTextAndWidensNarrowText)
{
    // In a wide format a plain %s takes wide text, the Windows convention; standard C would read
    // narrow text there.
    EXPECT_EQ(Format(L"%s|%ls|%c", L"\u4e2d", L"\U0001F600", wint_t(L'\u00e9')), L"\u4e2d|\U0001F600|\u00e9");
    // The h modifier marks narrow arguments, which are widened through the code page: byte 0x80
    // becomes U+20AC and 0x9C becomes U+0153.
    EXPECT_EQ(Format(L"%hs|%hc", "\x80\xE9", '\x9C'), L"\u20ac\u00e9|\u0153");
    EXPECT_EQ(Format(L"[%4s][%-3s][%.1s]", L"ab", L"\u00e9", L"xyz"), L"[  ab][\u00e9  ][x]");
    EXPECT_EQ(Format(L"%d %5.1f %X", -7, 2.25, 0xABCu), L"-7   2.2 ABC");
    EXPECT_EQ(Format(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)");
}

TEST(Format, UnknownConversionsAndAStrayPercentAreKept)
{
    // Neither the unknown letter nor the percent sign at the end uses up the argument or drops a
    // character.
    EXPECT_EQ(ViaVsprintf("%y and %", 1), "%y and %");
    // The format ends before a conversion letter comes, so the flag and width already read have to
    // be put out again.
    EXPECT_EQ(ViaVsprintf("%-5"), "%-5");
    EXPECT_EQ(ViaVsprintf("%5", 1), "%5");
    // Standard printf would store 2 here, the number of characters so far, so a zero afterwards
    // proves that nothing was written.
    int written = 0;
    EXPECT_EQ(ViaVsprintf("ab%n", &written), "ab%n"); // never writes through an argument
    EXPECT_EQ(written, 0);
    EXPECT_EQ(ViaVsprintf(static_cast<const char*>(nullptr)), "");
}

TEST(Format, VsprintfTakesAnArgumentList)
{
    EXPECT_EQ(ViaVsprintf("%s=%d%%", "x", 50), "x=50%");
    EXPECT_EQ(ViaVsprintf(L"%ls=%d", L"\u00e9", 1), L"\u00e9=1");
}

TEST(Format, StrOfIntegersInARadix)
{
    EXPECT_EQ(Orv::Str(0), "0");
    EXPECT_EQ(Orv::Str(-42), "-42");
    EXPECT_EQ(Orv::Str(INT_MIN), "-2147483648");
    EXPECT_EQ(Orv::Str(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(Orv::Str(ULLONG_MAX), "18446744073709551615");
    EXPECT_EQ(Orv::Str(255, 16), "FF");
    // Signed values print as a minus and a magnitude in every radix, not as two's complement. The
    // unsigned 0xFFFFFFFF below keeps all its digits.
    EXPECT_EQ(Orv::Str(-255, 16), "-FF");
    EXPECT_EQ(Orv::Str(0xFFFFFFFFu, 16), "FFFFFFFF");
    EXPECT_EQ(Orv::Str(5, 2), "101");
    EXPECT_EQ(Orv::Str(35, 36), "Z");
    // Small integer types print as numbers; an unsigned char is not taken for a character.
    EXPECT_EQ(Orv::Str(static_cast<unsigned char>(200)), "200");
    EXPECT_EQ(Orv::Str(static_cast<short>(-3)), "-3");
    EXPECT_EQ(Orv::UnicodeStr(INT_MIN, 10), L"-2147483648");
    // The radix must lie in 2 to 36: one digit is too few, and beyond Z there are no more digit
    // signs.
    ORV_EXPECT_INTERNAL_ERROR(Orv::Str(5, 1));
    ORV_EXPECT_INTERNAL_ERROR(Orv::Str(5, 37));
    // Every value reads back in its radix.
    for (int radix : {2, 8, 10, 16, 36})
        for (long long v : {0LL, 1LL, -1LL, 123456789LL, LLONG_MAX, LLONG_MIN})
        {
            long long back = 0;
            // LLONG_MIN is the hard case, since its magnitude is one more than LLONG_MAX and a
            // reader cannot collect it as a positive long long.
            EXPECT_TRUE(Orv::Value(Orv::Str(v, radix), back, radix)) << v << " radix " << radix;
            EXPECT_EQ(back, v);
        }
}

TEST(Format, StrOfBooleansRealsAndText)
{
    EXPECT_EQ(Orv::Str(true), "true");
    EXPECT_EQ(Orv::Str(false), "false");
    EXPECT_EQ(Orv::UnicodeStr(true), L"true");
    EXPECT_EQ(Orv::Str(0.5), "0.5");
    EXPECT_EQ(Orv::Str(-2.0), "-2");
    EXPECT_EQ(Orv::Str(0.1), "0.1");
    // The list takes in values without an exact binary form, both ends of the normal range and the
    // smallest subnormal, 5e-324.
    for (double v : {0.1, 1.0 / 3, 1e300, -1e-300, DBL_MAX, DBL_MIN, 5e-324, 123456789.125})
    {
        double back = 0;
        EXPECT_TRUE(Orv::Value(Orv::Str(v), back)) << Orv::Str(v).c_str();
        EXPECT_EQ(back, v); // the shortest text still reads back exactly
        EXPECT_TRUE(Orv::Value(Orv::UnicodeStr(v), back));
        EXPECT_EQ(back, v);
    }
    EXPECT_EQ(Orv::UnicodeStr(CString("\x80 \xE9")), L"\u20ac \u00e9");
    // The euro sign has a byte in the code page, while the Chinese character has none and becomes
    // a question mark.
    EXPECT_EQ(Orv::Str(CUnicodeString(L"\u20ac\u4e2d")), "\x80?");
}

} // namespace
