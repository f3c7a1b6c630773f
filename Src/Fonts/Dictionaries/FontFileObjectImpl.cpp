/*
 * Reads the entries that describe an embedded font program's stream and lists the keys it may
 * have, with one class serving all three kinds of font file.
 */
#include "FontFileObjectImpl.h"

#include "TypedKeys.h"

namespace Pagewright
{

const CStringToEnumItem CFontFileObjectImpl::TypeTable[] = {
    {"Type1C", FontFile3Type1C},
    {"CIDFontType0C", FontFile3CIDFontType0C},
    {"OpenType", FontFile3OpenType},
    {nullptr, 0},
};

int CFontFileObjectImpl::GetLength1() const
{
    // The default of -1 keeps a missing length apart from a real length of 0.
    return TInt32Key<PdfNames::Length1, -1>::Get(*this);
}

int CFontFileObjectImpl::GetLength2() const
{
    return TInt32Key<PdfNames::Length2, -1>::Get(*this);
}

int CFontFileObjectImpl::GetLength3() const
{
    return TInt32Key<PdfNames::Length3, -1>::Get(*this);
}

TFontFile3Type CFontFileObjectImpl::GetType() const
{
    // Without a listed /Subtype the result is -1, which matches no row of TypeTable.
    return GetEnumName(PdfNames::Subtype, TypeTable, static_cast<TFontFile3Type>(-1));
}

const CKeyTable& CFontFileObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Subtype, PdfVersion12, false},  {&PdfNames::Length1, PdfVersion10, false},
        {&PdfNames::Length2, PdfVersion10, false},  {&PdfNames::Length3, PdfVersion10, false},
        {&PdfNames::Metadata, PdfVersion14, false},
    };
    // StreamKeys joins in the general stream keys, so the rows hold only the additional ones.
    static const CKeyTable table{rows, StreamKeys};
    return table;
}

} // namespace Pagewright
