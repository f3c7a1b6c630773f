#pragma once

// The place (object and offset) a reader is at, for damage reports to name. Set by the reader and the objects
// as they read; read by the reports of InvalidFileReport.h.

#include "Orv/String.h"

namespace Pagewright
{

// Where the library was reading when it found damage, so that reports name the object and the byte
// offset as far as they are known. Readers mark what they read with a scope; the damage reports
// (InvalidFileReport.h) carry the innermost place as the second parameter of their error.
class CDamagePlace
{
public:
    // The object (number -1 when none is known) whose text starts at the offset (-1 when not known).
    CDamagePlace(int number, int generation, long long offset);
    explicit CDamagePlace(long long offset) : CDamagePlace(-1, 0, offset) {}
    ~CDamagePlace();
    CDamagePlace(const CDamagePlace&) = delete;
    CDamagePlace& operator=(const CDamagePlace&) = delete;

    // The innermost place as the text of its message (object and offset, the object or the offset
    // alone); empty outside every scope.
    static Orv::CUnicodeString Describe();
    // The text of a place given as a scope gives it: number -1 for no object, offset -1 for none.
    static Orv::CUnicodeString Describe(int number, int generation, long long offset);

private:
    int m_number;
    int m_generation;
    long long m_offset;
    CDamagePlace* m_outer;
};

} // namespace Pagewright
