#pragma once

// Range text such as "1-3, 5" and the numbers it names. Used by the XML archive.

#include "Orv/Array.h"
#include "Orv/DynamicBitSet.h"
#include "Orv/String.h"

// Range text such as "1-3, 5" and the set of numbers it names: element i of the set stands for the
// first number + i. Items are separated by commas; an item is a number or two numbers joined by a minus
// sign (either order), with white space allowed around them; empty items are skipped.
class CRangeParser
{
public:
    explicit CRangeParser(int firstNumber);

    // Adds the numbers of the text to the set (which is not emptied); true when every item was valid.
    // The second form gives the first invalid item's error position and last character.
    bool Parse(const Orv::CUnicodeString& text, Orv::CDynamicBitSet<1>& set) const;
    bool Parse(const Orv::CUnicodeString& text, Orv::CDynamicBitSet<1>& set, int& errorStart,
               int& errorEnd) const;
    bool IsValid(const Orv::CUnicodeString& text) const;
    bool IsValid(const Orv::CUnicodeString& text, int& errorStart, int& errorEnd) const;
    // Ascending, separated by ", "; runs of three or more as first-last.
    Orv::CUnicodeString GetString(const Orv::CDynamicBitSet<1>& set) const;

private:
    void parse(const Orv::CUnicodeString& text, Orv::CDynamicBitSet<1>& set, Orv::CArray<int>& errorStarts,
               Orv::CArray<int>& errorEnds) const;
    // The item [start, end) of the text; false with the error position.
    bool parseRange(const Orv::CUnicodeString& text, int start, int end, Orv::CDynamicBitSet<1>& set,
                    int& errorStart) const;

    int m_firstNumber;
};
