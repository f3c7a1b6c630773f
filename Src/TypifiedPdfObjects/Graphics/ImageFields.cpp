/*
 * Reads the values that image XObjects and inline images have in common: whole numbers,
 * colour-space families, indexed palettes, decoded stream data and number arrays. The functions
 * keep no state; callers pass in the value, the name table and, where references must be followed,
 * the document. Indexed builds on the others, using Family for the base, WholeNumber for the
 * highest index and DecodedData for a lookup table held in a stream. Most malformed input is
 * reported by a return value, while Numbers raises an invalid-file error.
 */
#include "ImageFields.h"

#include "IPdfObjectStream.h"
#include "InvalidFileReport.h"
#include "PdfKeyReader.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfReferenceResolver.h"

#include "Orv/Format.h"

#include <climits>
#include <cmath>

namespace Pagewright
{

namespace ImageFields
{

// On false the number is left untouched, so callers can preset their own default.
bool WholeNumber(const CPdfValue* value, int& number)
{
    if (value == nullptr)
        return false;
    if (value->GetValueType() == pdfInt)
    {
        const long long whole = value->AsInt()->GetValue();
        // The check runs on the 64-bit value before the cast, as narrowing first would turn a
        // large number into a wrong small one.
        if (whole < INT_MIN || whole > INT_MAX)
            return false;
        number = int(whole);
        return true;
    }
    if (value->GetValueType() != pdfFloat)
        return false;
    const double real = value->AsFloat()->GetValue();
    // 100.0 passes and 100.5 fails. NaN fails too, as it is unequal to itself, and infinities fail
    // the range tests, so the cast below gets only values that fit.
    if (real != std::floor(real) || real < INT_MIN || real > INT_MAX)
        return false;
    number = int(real);
    return true;
}

int WholeNumberOr(const CPdfValue* value)
{
    int number = -1;
    return WholeNumber(value, number) ? number : -1;
}

TColorSpaceType Family(const CPdfValue* value, const CStringToEnumItem* table)
{
    const TColorSpaceType none = static_cast<TColorSpaceType>(-1);
    if (value != nullptr && value->GetValueType() == pdfArray)
    {
        // From here the array's first item stands in for the value: [/ICCBased ref] is handled
        // like the bare name /ICCBased. An empty array becomes null and gives -1. The item is not
        // resolved, so a reference in first place gives -1 as well.
        const CPdfArray& array = *value->AsArray();
        value = array.GetSize() > 0 ? array.GetItem(0) : nullptr;
    }
    if (value == nullptr || value->GetValueType() != pdfName)
        return none;
    return CPdfKeyReader::EnumOfName(value->AsName()->GetName(), table, none);
}

namespace
{
CPdfValue* resolved(CPdfValue* value, const IPdfReferenceResolver& document)
{
    return value != nullptr ? value->ResolveValue(&document) : nullptr;
}

// An ICC base counts as the device family of its number of components.
bool iccFamily(CPdfArray& base, const IPdfReferenceResolver& document, TColorSpaceType& family)
{
    // The profile stream is the second item of the base array. Its /N must be stored as a direct
    // integer; with /N 3 the base counts as csDeviceRGB, and any count other than 1, 3 or 4 makes
    // the lookup fail.
    CPdfValue* stream = base.GetSize() >= 2 ? resolved(base.GetItem(1), document) : nullptr;
    const CPdfValue* n = stream != nullptr && stream->GetValueType() == pdfDict
                             ? stream->AsDict()->GetValue(PdfNames::N)
                             : nullptr;
    if (n == nullptr || n->GetValueType() != pdfInt)
        return false;
    switch (n->AsInt()->GetValue())
    {
    case 1:
        family = csDeviceGray;
        return true;
    case 3:
        family = csDeviceRGB;
        return true;
    case 4:
        family = csDeviceCMYK;
        return true;
    default:
        return false;
    }
}
} // namespace

bool DecodedData(CPdfObject& object, Orv::CArray<unsigned char>& data)
{
    IPdfObjectStream* stream = object.GetStream();
    if (stream == nullptr)
        return false;
    // Must precede GetSize, since the buffer is sized for the decoded bytes and not the stored
    // ones. The state is not put back afterwards.
    stream->ChangeState(StreamStateDecoded);
    const long long size = stream->GetSize();
    // The array is sized by an int, so a size that is negative or beyond INT_MAX is refused before
    // the cast.
    if (size < 0 || size > INT_MAX)
        return false;
    data.SetSize(int(size));
    int done = 0;
    while (done < int(size))
    {
        // One read may deliver only part of the data, so each continues where the last stopped.
        // With 10 bytes and a first read of 6, the next asks for 4 at offset 6. A result of 0 or
        // less ends the loop.
        const int read = stream->Read(done, data.GetData() + done, int(size) - done);
        if (read <= 0)
            break;
        done += read;
    }
    // Cuts off the part that was never filled when reading stopped early; such a short result
    // still returns true.
    data.SetSize(done);
    return true;
}

// The outputs are written as the parts are read, so after false the base and the highest index may
// already be set; use them only after true.
bool Indexed(CPdfValue* space, const IPdfReferenceResolver& document, const CStringToEnumItem* table,
             TColorSpaceType& base, int& highest, Orv::CArray<unsigned char>& lookup)
{
    CPdfArray* array = space != nullptr && space->GetValueType() == pdfArray ? space->AsArray() : nullptr;
    if (array == nullptr || array->GetSize() != 4)
        return false;
    CPdfValue* baseValue = resolved(array->GetItem(1), document);
    if (baseValue == nullptr)
        return false;
    // A base name missing from the table is no failure: the base becomes -1 and reading goes on.
    if (baseValue->GetValueType() == pdfName)
        base = Family(baseValue, table);
    else if (baseValue->GetValueType() == pdfArray)
    {
        CPdfArray& baseArray = *baseValue->AsArray();
        if (baseArray.GetSize() < 1 || baseArray.GetItem(0)->GetValueType() != pdfName)
            return false;
        base = Family(&baseArray, table);
        // An ICC base is replaced by the device family with the same number of components, so that
        // callers can interpret the palette entries without opening the profile.
        if (base == csICCBased && !iccFamily(baseArray, document, base))
            return false;
    }
    else
        return false;
    const CPdfValue* hival = resolved(array->GetItem(2), document);
    int number = -1;
    if (!WholeNumber(hival, number) || number < 0)
        return false;
    highest = number;
    CPdfValue* table3 = array->GetItem(3);
    if (table3 != nullptr && table3->GetValueType() == pdfRef)
    {
        CPdfObject* object = table3->AsRef()->GetObjectW(&document);
        if (object == nullptr)
            return false;
        // A stream is tried first, because its body is a dictionary and would fail the string test
        // below. An object without a stream is unwrapped to its body, which must then be a string.
        if (object->GetStream() != nullptr)
            return DecodedData(*object, lookup);
        table3 = document.GetObjectBody(*object);
    }
    if (table3 == nullptr || table3->GetValueType() != pdfString)
        return false;
    table3->AsString()->GetText(lookup);
    return true;
}

void Numbers(const CPdfValue* array, Orv::CArray<float>& numbers)
{
    // Cleared before the check, so a missing value or one that is not an array leaves an empty
    // result and no leftovers from the caller.
    numbers.RemoveAll();
    if (array == nullptr || array->GetValueType() != pdfArray)
        return;
    const CPdfArray& items = *array->AsArray();
    for (int i = 0; i < items.GetSize(); ++i)
    {
        const CPdfValue* item = items.GetItem(i);
        double number = 0;
        // A null item keeps its place as 0, which holds the later numbers at their positions: [1
        // null 0] gives 1, 0, 0.
        if (item != nullptr && item->GetValueType() != pdfNull && !CPdfKeyReader::AsFloat(item, number))
            ThrowInvalidFile();
        numbers.Add(float(number));
    }
}

// Writes 14 fields in a fixed order, and a missing key still writes its ";". An image with only
// /BitsPerComponent 8 therefore gives "8" followed by 14 semicolons, and a reader can go by
// position.
Orv::CString SummaryTail(const IPdfImage& image, const TValueOf& valueOf)
{
    Orv::CString text;
    auto field = [&text](const Orv::CString& value)
    {
        text += value;
        text += ";";
    };
    // Presence is asked through the caller's valueOf, as the getters alone cannot tell a missing
    // key from a default, such as false for /ImageMask.
    auto present = [&valueOf](const Orv::CString& key) { return valueOf(key) != nullptr; };
    auto mark = [&present](const Orv::CString& key) { return present(key) ? "true" : ""; };

    field(present(PdfNames::BitsPerComponent) ? Orv::Str(image.GetBitsPerComponent()) : "");
    field(present(PdfNames::Intent) ? image.GetIntent() : "");
    field(present(PdfNames::ImageMask) ? Orv::Str(image.IsImageMask()) : "");
    field(mark(PdfNames::Mask));
    Orv::CString decode;
    if (present(PdfNames::Decode))
    {
        Orv::CArray<float> numbers;
        image.GetDecode(numbers);
        // An empty or unusable /Decode leaves the field blank, just like a missing one.
        if (numbers.GetSize() > 0)
        {
            decode = "[";
            for (int i = 0; i < numbers.GetSize(); ++i)
                decode += " " + Orv::Str(double(numbers[i]));
            decode += "]";
        }
    }
    field(decode);
    const CPdfValue* interpolate = valueOf(PdfNames::Interpolate);
    field(interpolate != nullptr && interpolate->GetValueType() == pdfBool
              ? Orv::Str(interpolate->AsBool()->GetValue())
              : "");
    const CPdfValue* alternates = valueOf(PdfNames::Alternates);
    // Gives the number of alternates, not their contents.
    field(alternates != nullptr && alternates->GetValueType() == pdfArray
              ? Orv::Str(alternates->AsArray()->GetSize())
              : "");
    field(mark(PdfNames::SMask));
    const CPdfValue* inData = valueOf(PdfNames::SMaskInData);
    field(inData != nullptr && inData->GetValueType() == pdfInt ? Orv::Str(inData->AsInt()->GetValue()) : "");
    for (const Orv::CString* key :
         {&PdfNames::OPI, &PdfNames::OC, &PdfNames::AF, &PdfNames::Measure, &PdfNames::PtData})
        field(mark(*key));
    return text;
}

} // namespace ImageFields

} // namespace Pagewright
