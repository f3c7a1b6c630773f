/*
 * Implements the entries shared by the simple fonts, and the matrix and key list of Type 3 fonts.
 * The class of the wrapper fixes the font's /Subtype, which is written on creation and tested on
 * checking. /FirstChar, /LastChar and /Widths form one range: the methods that add or remove
 * widths keep the three in step, while the plain setters of the two codes change one entry only.
 * Encoding and Unicode map are wrapped as children when asked for.
 */
#include "SimpleFontObjectImpl.h"

#include "EncodingDictImpl.h"
#include "FontNames.h"
#include "TypedKeys.h"
#include "UnicodeCMapObjectImpl.h"

namespace Pagewright
{

const CStringToEnumItem CSimpleFontObjectImpl::EncodingTable[] = {
    {"WinAnsiEncoding", EncodingWinAnsi},
    {"MacRomanEncoding", EncodingMacRoman},
    {"MacExpertEncoding", EncodingMacExpert},
    {nullptr, 0},
};

void CSimpleFontObjectImpl::FillRequiredFields()
{
    SetName(PdfNames::Type, PdfNames::Font);
    SetName(PdfNames::Subtype, SubtypeName());
}

ICompositeFontObject* CSimpleFontObjectImpl::AsCompositeFontObject()
{
    // This must not be reached for a simple font, so callers ask IsSimpleFontObject first.
    ORV_INTERNAL_ERROR();
}

void CSimpleFontObjectImpl::SetOtherType(TFontObjectType type)
{
    // Only the /Subtype entry changes. The C++ class stays, and with it the result of GetType. A
    // type without a name in the table leaves the entry untouched.
    const Orv::CString name =
        CStringToEnumFastConverter<TFontObjectType>::GetInstance(PdfNames::FontObjectTypeTable)
            ->GetStringByEnumItem(type);
    if (!name.IsEmpty())
        SetName(PdfNames::Subtype, name);
}

unsigned char CSimpleFontObjectImpl::GetFirstChar() const
{
    return static_cast<unsigned char>(TIntKey<PdfNames::FirstChar, 0>::Get(*this));
}

unsigned char CSimpleFontObjectImpl::GetLastChar() const
{
    return static_cast<unsigned char>(TIntKey<PdfNames::LastChar, 0>::Get(*this));
}

// The index counts from /FirstChar and is not a character code: with /FirstChar 32, the width of
// code 65 is at index 33. A result of 0 can be a real width, an index out of range or an item that
// is no number.
int CSimpleFontObjectImpl::GetWidthsItem(int index) const
{
    if (index < 0 || index >= GetArrayCount(PdfNames::Widths))
        return 0;
    const CPdfValue* value = GetArrayValue(PdfNames::Widths, index);
    if (value == nullptr)
        return 0;
    if (value->GetValueType() == pdfInt)
        return int(value->AsInt()->GetValue());
    return value->GetValueType() == pdfFloat ? value->GetAsInt() : 0;
}

void CSimpleFontObjectImpl::updateLastChar()
{
    const int count = GetArrayCount(PdfNames::Widths);
    if (count == 0)
    {
        // The last code of an empty range would lie before its first, so the entries are removed
        // instead.
        RemoveAllWidthsItems();
        return;
    }
    // With /FirstChar 32 and three widths this gives 34. /FirstChar must already be right when
    // this runs.
    SetInt(PdfNames::LastChar, GetFirstChar() + count - 1);
}

// Appends the width of the code after the last one. With /FirstChar 32 there is room for 224
// widths, codes 32 to 255; the next call finds 32 + 224 = 256 and raises the error.
void CSimpleFontObjectImpl::AddWidthsItem(int width)
{
    // Codes end at 255: a width past it would describe no code.
    if (GetFirstChar() + GetArrayCount(PdfNames::Widths) > 255)
        ORV_INTERNAL_ERROR();
    // Writes out the default of 0 if /FirstChar is missing, so that a font with widths states
    // where they begin.
    if (GetArrayCount(PdfNames::Widths) == 0)
        SetInt(PdfNames::FirstChar, GetFirstChar());
    AddArrayValue(PdfNames::Widths, GetValueCreator()->CreateInt(width));
    updateLastChar();
}

void CSimpleFontObjectImpl::RemoveWidthsItem(int index)
{
    if (GetArray(PdfNames::Widths) != nullptr)
        RemoveArrayItem(PdfNames::Widths, index);
    else
        DeleteValue(PdfNames::Widths);
    // Dropping the first width moves the start of the range: codes 32 to 34 become 33 to 34, and
    // the remaining widths keep their codes. This comes before updateLastChar, which counts from
    // /FirstChar.
    if (index == 0 && GetArrayCount(PdfNames::Widths) > 0)
        SetInt(PdfNames::FirstChar, GetFirstChar() + 1);
    updateLastChar();
}

// A font without widths has no code range either.
void CSimpleFontObjectImpl::RemoveAllWidthsItems()
{
    DeleteValue(PdfNames::Widths);
    DeleteValue(PdfNames::FirstChar);
    DeleteValue(PdfNames::LastChar);
}

TEncodingType CSimpleFontObjectImpl::GetEncodingType() const
{
    // /Encoding may be a name or a dictionary, so the name is tried first and the value's type is
    // looked at only when no listed name is found.
    const TEncodingType named = GetEnumName(PdfNames::Encoding, EncodingTable, EncodingNone);
    if (named != EncodingNone)
        return named;
    const CPdfValue* value = Keys().GetValue(PdfNames::Encoding);
    return value != nullptr && value->GetValueType() == pdfDict ? EncodingDictionary : EncodingNone;
}

void CSimpleFontObjectImpl::SetEncodingType(TEncodingType type)
{
    // EncodingTable names just the three predefined encodings. An encoding dictionary is made
    // through GetOrCreateEncoding.
    SetEnumName(PdfNames::Encoding, EncodingTable, type);
}

IEncodingDict* CSimpleFontObjectImpl::GetEncoding()
{
    return GetTypifiedDict<CEncodingDictImpl>(PdfNames::Encoding);
}

IEncodingDict* CSimpleFontObjectImpl::GetOrCreateEncoding()
{
    return &GetOrCreateTypifiedDict<CEncodingDictImpl>(PdfNames::Encoding);
}

IUnicodeCMapObject* CSimpleFontObjectImpl::GetToUnicode()
{
    // The map is a stream and so has to be an indirect object; an entry that is no reference gives
    // null.
    CPdfObjRef* ref = GetRef(PdfNames::ToUnicode);
    return ref != nullptr ? GetTypifiedObject<CUnicodeCMapObjectImpl>(ref->GetObjectW(Document())) : nullptr;
}

IUnicodeCMapObject* CSimpleFontObjectImpl::GetOrCreateToUnicode()
{
    return &GetOrCreateTypifiedObject<CUnicodeCMapObjectImpl>(PdfNames::ToUnicode);
}

void CSimpleFontObjectImpl::BuildTypifiedChildren()
{
    GetFontDescriptor();
    GetEncoding();
    GetToUnicode();
}

bool CSimpleFontObjectImpl::CheckTypifiedDict(const IPdfCheckingCallback& callback) const
{
    // SubtypeName is virtual, so a wrapper accepts only the /Subtype of its own class.
    return CheckClassName(callback, PdfNames::Type, PdfNames::Font) &&
           CheckClassName(callback, PdfNames::Subtype, SubtypeName());
}

const CKeyTable& CSimpleFontObjectImpl::AllowedKeys() const
{
    // The last column marks the required keys.
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, true},       {&PdfNames::Subtype, PdfVersion10, true},
        {&PdfNames::Name, PdfVersion10, false},      {&PdfNames::BaseFont, PdfVersion10, true},
        {&PdfNames::FirstChar, PdfVersion10, false}, {&PdfNames::LastChar, PdfVersion10, false},
        {&PdfNames::Widths, PdfVersion10, false},    {&PdfNames::FontDescriptor, PdfVersion10, false},
        {&PdfNames::Encoding, PdfVersion10, false},  {&PdfNames::ToUnicode, PdfVersion12, false},
    };
    static const CKeyTable table{rows};
    return table;
}

bool CType3FontObjectImpl::GetFontMatrix(Orv::CArray<float>& matrix) const
{
    // The caller passes an empty array. Numbers are added as they are read, so after false it may
    // hold the items before the one that failed.
    if (!matrix.IsEmpty())
        ORV_INTERNAL_ERROR();
    const CPdfArray* array = GetArray(PdfNames::FontMatrix);
    if (array == nullptr || array->GetSize() != 6)
        return false;
    for (int i = 0; i < 6; ++i)
    {
        double number = 0;
        if (!AsFloat(array->GetItem(i), number))
            return false;
        matrix.Add(float(number));
    }
    return true;
}

void CType3FontObjectImpl::SetFontMatrix(const Orv::CArray<float>& matrix)
{
    // Writes as many numbers as it is given, but GetFontMatrix reads back an array of exactly six.
    CPdfArray* array = GetValueCreator()->CreateArray();
    for (float number : matrix)
        array->Add(GetValueCreator()->CreateFloat(number));
    SetArray(PdfNames::FontMatrix, array);
}

// A Type 3 font has no /BaseFont of its own but its glyph procedures, box, matrix and resources.
const CKeyTable& CType3FontObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, true},       {&PdfNames::Subtype, PdfVersion10, true},
        {&PdfNames::Name, PdfVersion10, false},      {&PdfNames::BaseFont, PdfVersion10, false},
        {&PdfNames::FontBBox, PdfVersion10, true},   {&PdfNames::FontMatrix, PdfVersion10, true},
        {&FontNames::CharProcs, PdfVersion10, true}, {&PdfNames::Encoding, PdfVersion10, true},
        {&PdfNames::FirstChar, PdfVersion10, true},  {&PdfNames::LastChar, PdfVersion10, true},
        {&PdfNames::Widths, PdfVersion10, true},     {&PdfNames::FontDescriptor, PdfVersion10, false},
        {&PdfNames::Resources, PdfVersion12, false}, {&PdfNames::ToUnicode, PdfVersion12, false},
    };
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
