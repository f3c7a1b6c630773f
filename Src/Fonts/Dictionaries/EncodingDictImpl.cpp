/*
 * Translates between a simple font's encoding dictionary and a table of 256 characters. Reading
 * starts from the base encoding and lays /Differences over it; writing stores the base and lists
 * only what departs from it, so both sides must use the same base table. Glyph names are turned
 * into characters and back by a names object created through the registry. A second way of writing
 * takes glyph names directly and stores no base encoding.
 */
#include "EncodingDictImpl.h"

#include "AdobeSupport/PostscriptNames.h"

#include "Orv/Registry.h"

namespace Pagewright
{

namespace
{

#include "BaseEncodings.inc"

// Creates a new object on each call, so callers fetch it once before their loop. A class that is
// not registered ends in an internal error, not in a null result.
Orv::CPtr<AdobeSupport::IPostscriptNames> glyphNames()
{
    Orv::CPtr<AdobeSupport::IPostscriptNames> names = Orv::DynamicPtrCast<AdobeSupport::IPostscriptNames>(
        Orv::DoCreateObject(L"Export.AdobeSupport.PostscriptNamesClass"));
    if (names.Get() == nullptr)
        ORV_INTERNAL_ERROR();
    return names;
}

} // namespace

// StandardEncoding shares its value with a missing base encoding, and both lead to the standard
// table.
const CStringToEnumItem CEncodingDictImpl::BaseEncodingTable[] = {
    {"WinAnsiEncoding", EncodingWinAnsi},
    {"MacRomanEncoding", EncodingMacRoman},
    {"MacExpertEncoding", EncodingMacExpert},
    {"StandardEncoding", EncodingNone},
    {nullptr, 0},
};

const wchar_t* CEncodingDictImpl::BaseCharacters(TEncodingType type)
{
    switch (type)
    {
    case EncodingWinAnsi:
        return WinAnsiEncodingTable;
    case EncodingMacRoman:
        return MacRomanEncodingTable;
    case EncodingMacExpert:
        return MacExpertEncodingTable;
    // Takes EncodingNone and also EncodingDictionary, which GetBaseEncoding gives for an unknown
    // name, so the result is not null.
    default:
        return StandardEncodingTable;
    }
}

TEncodingType CEncodingDictImpl::GetBaseEncoding() const
{
    const Orv::CString name = GetName(PdfNames::BaseEncoding);
    return name.IsEmpty() ? EncodingNone
                          : CPdfKeyReader::EnumOfName(name, BaseEncodingTable, EncodingDictionary);
}

void CEncodingDictImpl::SetBaseEncoding(TEncodingType type)
{
    SetEnumName(PdfNames::BaseEncoding, BaseEncodingTable, type);
}

// /Differences is read whole: an integer sets the code, each name fills the code and the next, and
// codes outside 0 to 255 name nothing.
void CEncodingDictImpl::GetDifferences(CEncodingCharacters& characters) const
{
    const wchar_t* base = BaseCharacters(GetBaseEncoding());
    // Sized to 256 whatever the caller passed in, so each code has its base character even without
    // /Differences.
    characters.SetSize(256);
    for (int code = 0; code < 256; ++code)
        characters[code] = base[code];
    const CPdfArray* differences = GetArray(PdfNames::Differences);
    if (differences == nullptr)
        return;
    Orv::CPtr<AdobeSupport::IPostscriptNames> names = glyphNames();
    // Kept wide so that the range test sees the full integer; the narrowing to int comes after it.
    // With [65 /A /B 200 /C] the codes 65, 66 and 200 are filled.
    long long code = 0;
    for (int i = 0; i < differences->GetSize(); ++i)
    {
        const CPdfValue* item = differences->GetItem(i);
        if (item->GetValueType() == pdfInt)
            code = item->AsInt()->GetValue();
        else
        {
            if (item->GetValueType() == pdfName && code >= 0 && code <= 255)
                characters[int(code)] = names->GetUnicode(item->AsName()->GetName());
            // An item that is neither an integer nor a name still uses up a code, so the names
            // after it keep their places.
            ++code;
        }
    }
}

template <class NameOf>
void CEncodingDictImpl::writeDifferences(int count, NameOf nameOf)
{
    CPdfArray* differences = GetValueCreator()->CreateArray();
    // With -2 the code 0 does not look like a continuation, since last + 1 is -1, and it gets its
    // number written.
    int last = -2;
    for (int code = 0; code < count; ++code)
    {
        const Orv::CString name = nameOf(code);
        if (name.IsEmpty())
            continue;
        // A number is needed only after a gap: names at 65, 66 and 70 are written as 65, two
        // names, 70, one name.
        if (code != last + 1)
            differences->Add(GetValueCreator()->CreateInt(code));
        differences->Add(GetValueCreator()->CreateName(name));
        last = code;
    }
    // With nothing to list, an array left from an earlier call must go, or it would still be laid
    // over the base.
    if (differences->GetSize() == 0)
        DeleteValue(PdfNames::Differences);
    else
        SetArray(PdfNames::Differences, differences);
}

// A character of 0 counts as not set and is left out, so reading back gives the base character for
// that code.
void CEncodingDictImpl::SetDifferences(TEncodingType base, const CEncodingCharacters& characters)
{
    // The base tables have 256 characters, so a longer list would be read past their end.
    if (characters.GetSize() > 256)
        ORV_INTERNAL_ERROR();
    Orv::CPtr<AdobeSupport::IPostscriptNames> names = glyphNames();
    SetBaseEncoding(base);
    const wchar_t* baseCharacters = BaseCharacters(base);
    writeDifferences(characters.GetSize(),
                     [&](int code)
                     {
                         const wchar_t character = characters[code];
                         return character == 0 || character == baseCharacters[code]
                                    ? Orv::CString()
                                    : names->GetName(character);
                     });
}

void CEncodingDictImpl::SetGlyphNames(const Orv::CArray<Orv::CString>& names)
{
    if (names.GetSize() > 256)
        ORV_INTERNAL_ERROR();
    // The names stand on their own and are not compared with a base, so an earlier base encoding
    // must not stay behind.
    DeleteValue(PdfNames::BaseEncoding);
    writeDifferences(names.GetSize(), [&](int code) { return names[code]; });
}

const CKeyTable& CEncodingDictImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, false},
        {&PdfNames::BaseEncoding, PdfVersion10, false},
        {&PdfNames::Differences, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
