#include "PdfDate.h"

namespace Pagewright
{

namespace
{

// Reads a field of exactly count decimal digits at the front of text and removes it; false (nothing
// removed) when fewer characters remain or they are not all digits.
bool takeField(Orv::CString& text, int count, int& value)
{
    if (text.GetLength() < count)
        return false;
    int result = 0;
    for (int i = 0; i < count; ++i)
    {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + (c - '0');
    }
    value = result;
    text = text.Mid(count);
    return true;
}

} // namespace

bool CPdfDate::Parse(const Orv::CString& source, Orv::CTime& time)
{
    Orv::CString text = source;
    text.Trim();
    text.MakeUpper();
    if (text.GetLength() > 0 && text[0] == 'D')
        text = text.Mid(1);
    if (text.GetLength() > 0 && text[0] == ':')
        text = text.Mid(1);
    if (text.GetLength() > 0 && text[text.GetLength() - 1] == '\'')
        text = text.Left(text.GetLength() - 1);

    int year = 0;
    if (!takeField(text, 4, year))
        return false;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (takeField(text, 2, month) && takeField(text, 2, day) && takeField(text, 2, hour) &&
        takeField(text, 2, minute))
        takeField(text, 2, second);
    if (month < 1 || month > 12)
        month = 1;
    if (day < 1 || day > 31)
        day = 1;

    int sign = 0;
    int at = text.Find('+');
    if (at >= 0)
        sign = 1;
    else if ((at = text.Find('-')) >= 0)
        sign = -1;
    if (sign != 0)
    {
        text = text.Mid(at + 1);
        int offsetHours = 0;
        int offsetMinutes = 0;
        if (takeField(text, 2, offsetHours))
        {
            text = text.Mid(text.GetLength() > 0 && text[0] == '\'' ? 1 : 0);
            takeField(text, 2, offsetMinutes);
        }
        // Local time ahead of universal time by the offset: universal = local - offset.
        hour -= sign * offsetHours;
        minute -= sign * offsetMinutes;
    }
    time = Orv::CTime(year, month, day, hour, minute, second);
    return true;
}

Orv::CString CPdfDate::Format(const Orv::CTime& time)
{
    return Orv::CString(time.UnicodeFormatGmt(L"D:%Y%m%d%H%M%SZ'"));
}

} // namespace Pagewright
