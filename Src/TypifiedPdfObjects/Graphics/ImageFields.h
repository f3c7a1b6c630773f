#pragma once

// What image XObjects and inline images read alike. Used by the image wrappers and inline images.

#include "IXObjectObject.h"
#include "PdfNames.h"
#include "PdfValues.h"

#include "Orv/Array.h"
#include "Orv/String.h"

#include <functional>

namespace Pagewright
{

class IPdfReferenceResolver;

// What image XObjects and inline images read alike. Inline images abbreviate keys and family names,
// so the callers give the value of a key (either spelling, one reference followed) and the name table.
namespace ImageFields
{

using TValueOf = std::function<CPdfValue*(const Orv::CString& key)>;

// An integer, or a real with no fraction (/Width 100.0); false for anything else and beyond 32 bits.
bool WholeNumber(const CPdfValue* value, int& number);
// -1 when the value is no whole number.
int WholeNumberOr(const CPdfValue* value);

// The family of a colour-space value: a name, or the first item of an array; -1 otherwise.
TColorSpaceType Family(const CPdfValue* value, const CStringToEnumItem* table);

// [/Indexed base hival lookup], every item followed through references: the base family (an ICC base
// as the family its /N gives), the highest index (0 or more) and the lookup bytes (a string, or a
// stream's decoded data). False at the first part that is malformed.
bool Indexed(CPdfValue* space, const IPdfReferenceResolver& document, const CStringToEnumItem* table,
             TColorSpaceType& base, int& highest, Orv::CArray<unsigned char>& lookup);

// The stream's decoded data, whole; false when the object has no stream.
bool DecodedData(CPdfObject& object, Orv::CArray<unsigned char>& data);

// Every item of an array as a float (null as 0); another item is a damaged file (check failure).
void Numbers(const CPdfValue* array, Orv::CArray<float>& numbers);

// The summary's fields from bits per component on, each followed by ";".
Orv::CString SummaryTail(const IPdfImage& image, const TValueOf& valueOf);

} // namespace ImageFields

} // namespace Pagewright
