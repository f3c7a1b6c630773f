#pragma once

// Arrays of numbers under a key of a typed wrapper, read and written as floats. Used by the annotation
// and form wrappers (colours, positions, dash patterns, callout lines).

#include "PdfTypifiedItem.h"

#include "Orv/Array.h"

namespace Pagewright
{

// Reads the numbers of an array key into floats, emptying the array first; a non-number other than
// null is the invalid-file check failure.
void ReadFloats(const CPdfTypifiedItem& item, const Orv::CString& key, Orv::CArray<float>& numbers);
void WriteFloats(CPdfTypifiedItem& item, const Orv::CString& key, const Orv::CArray<float>& numbers);

} // namespace Pagewright
