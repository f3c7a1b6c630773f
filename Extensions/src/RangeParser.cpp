/*
 * Reads lists such as 1-3, 7 into a bit set and writes a set back as such a list. Text numbers are
 * the set's elements shifted by m_firstNumber. The text is split at commas and each part is parsed
 * on its own, so a bad part does not stop the later ones. Elements are added to the set as they
 * are read: it is not cleared first, and after a failure it still holds what was understood.
 */
#include "RangeParser.h"

#include "Orv/Format.h"

#include <limits>

namespace
{

bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

void skipSpaces(const Orv::CUnicodeString& text, int& position, int end)
{
    while (position < end && Orv::IsSpace(text[position]))
        ++position;
}

// A run of digits at position; false when there is none or it does not fit an int.
bool getNumber(const Orv::CUnicodeString& text, int& position, int end, long long& number)
{
    if (position >= end || !isDigit(text[position]))
        return false;
    number = 0;
    for (; position < end && isDigit(text[position]); ++position)
    {
        number = number * 10 + (text[position] - L'0');
        // Checked after each digit, so number stays far below the long long limit however long the
        // run is.
        if (number > std::numeric_limits<int>::max())
            return false;
    }
    return true;
}

} // namespace

CRangeParser::CRangeParser(int firstNumber) : m_firstNumber(firstNumber)
{
}

bool CRangeParser::Parse(const Orv::CUnicodeString& text, Orv::CDynamicBitSet<1>& set) const
{
    int errorStart = 0, errorEnd = 0;
    return Parse(text, set, errorStart, errorEnd);
}

bool CRangeParser::Parse(const Orv::CUnicodeString& text, Orv::CDynamicBitSet<1>& set, int& errorStart,
                         int& errorEnd) const
{
    Orv::CArray<int> starts, ends;
    parse(text, set, starts, ends);
    if (starts.GetSize() == 0)
        return true;
    // Only the first bad part is reported; errorEnd is the index of its last character, and both
    // outputs stay untouched on success.
    errorStart = starts[0];
    errorEnd = ends[0];
    return false;
}

bool CRangeParser::IsValid(const Orv::CUnicodeString& text) const
{
    Orv::CDynamicBitSet<1> scratch;
    return Parse(text, scratch);
}

bool CRangeParser::IsValid(const Orv::CUnicodeString& text, int& errorStart, int& errorEnd) const
{
    Orv::CDynamicBitSet<1> scratch;
    return Parse(text, scratch, errorStart, errorEnd);
}

Orv::CUnicodeString CRangeParser::GetString(const Orv::CDynamicBitSet<1>& set) const
{
    Orv::CUnicodeString text;
    // Widened because an element near the int limit plus m_firstNumber may not fit an int.
    const auto number = [this](int element)
    { return Orv::UnicodeStr(static_cast<long long>(element) + m_firstNumber); };
    set.ForEachRun(
        [&](Orv::CDynamicBitSet<1>::CRun run)
        {
            if (!text.IsEmpty())
                text += L", ";
            text += number(run.First);
            // Two neighbours are listed singly and three or more become a range. With a first
            // number of 1, elements 2 and 3 give "3, 4", and 2 to 4 give "3-5".
            if (run.Last > run.First)
                text += (run.Last - run.First >= 2 ? L"-" : L", ") + number(run.Last);
        });
    return text;
}

void CRangeParser::parse(const Orv::CUnicodeString& text, Orv::CDynamicBitSet<1>& set,
                         Orv::CArray<int>& errorStarts, Orv::CArray<int>& errorEnds) const
{
    for (int start = 0; start < text.GetLength();)
    {
        int end = text.Find(L',', start);
        if (end < 0)
            end = text.GetLength();
        int errorStart = start;
        // Empty parts, as in 1,,2, are skipped without an error.
        if (end > start && !parseRange(text, start, end, set, errorStart))
        {
            errorStarts.Add(errorStart);
            errorEnds.Add(end - 1);
        }
        start = end + 1;
    }
}

bool CRangeParser::parseRange(const Orv::CUnicodeString& text, int start, int end,
                              Orv::CDynamicBitSet<1>& set, int& errorStart) const
{
    int position = start;
    skipSpaces(text, position, end);
    if (position == end)
        return true;
    long long first = 0;
    errorStart = position;
    if (!getNumber(text, position, end, first))
        return false;
    first -= m_firstNumber;
    // With a first number of 1, the text 0 would be element -1 and is refused. The upper check
    // matters when m_firstNumber is negative and the subtraction raises the value.
    if (first < 0 || first > std::numeric_limits<int>::max())
    {
        errorStart = start;
        return false;
    }
    // Set before the rest of the part is looked at, so 3-x fails but still leaves the element for
    // 3 in the set.
    set.Set(static_cast<int>(first));
    skipSpaces(text, position, end);
    if (position == end)
        return true;
    // From here an error starts at the first character after the number and its spaces. In 3-x
    // that is the dash, index 1, and it stays there if the second number is missing or out of
    // range.
    errorStart = position;
    if (text[position] != L'-')
        return false;
    ++position;
    skipSpaces(text, position, end);
    long long second = 0;
    if (!getNumber(text, position, end, second) || second - m_firstNumber < 0 ||
        second - m_firstNumber > std::numeric_limits<int>::max())
        return false;
    second -= m_firstNumber;
    // The ends may come in either order: with a first number of 1, both 3-5 and 5-3 pass 2 and 4.
    set.Set(static_cast<int>(first < second ? first : second),
            static_cast<int>(first < second ? second : first));
    skipSpaces(text, position, end);
    // Anything left after the second number fails the part, with the error starting at that
    // leftover; the range has already been set.
    errorStart = position;
    return position == end;
}
