#pragma once

// The built-in encodings of Type 1 fonts. Used by the Type 1 parser.

#include "Orv/Array.h"
#include "Orv/String.h"

#include <span>

namespace Pagewright
{

// The built-in encodings of Type 1 fonts.
enum TPFBEncodingType : int
{
    PFBEncodingStandard = 0,
    PFBEncodingExpert = 1,
    PFBEncodingISOLatin1 = 2,
};

struct CPFBEncodingEntry
{
    int Code;
    const char* Name; // without a leading slash
};

// The entries of a built-in encoding in ascending code order; another type is an internal error.
std::span<const CPFBEncodingEntry> GetPFBEncoding(TPFBEncodingType type);

// Empties all 256 names and stores the encoding's names (without slash) at their codes.
void FillPFBEncoding(TPFBEncodingType type, Orv::CVector<Orv::CString, 256>& names);

} // namespace Pagewright
