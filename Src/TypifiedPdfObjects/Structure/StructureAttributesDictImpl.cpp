/*
 * Supplies the key tables of the layout, list and table attribute dictionaries and the two span
 * getters of the table one. A row pairs a key with a PDF version and a flag, and the flag is true
 * only for /O, the key FillRequiredFields writes. A table is built on the first call and then
 * shared by all objects of its class, so it must not depend on the state of one dictionary.
 */
#include "StructureAttributesDictImpl.h"

#include "PdfNames.h"
#include "TypedKeys.h"

namespace Pagewright
{

const CKeyTable& CStructureLayoutAttributesDictImpl::AllowedKeys() const
{
    // The rows can be constexpr because they hold addresses of PdfNames constants, which have
    // static storage. Being static themselves, they live as long as the table made from them.
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::O, PdfVersion10, true},
        {&PdfNames::Placement, PdfVersion10, false},
        {&PdfNames::WritingMode, PdfVersion10, false},
        {&PdfNames::BackgroundColor, PdfVersion15, false},
        {&PdfNames::BorderColor, PdfVersion15, false},
        {&PdfNames::BorderStyle, PdfVersion15, false},
        {&PdfNames::BorderThickness, PdfVersion15, false},
        {&PdfNames::Padding, PdfVersion15, false},
        {&PdfNames::Color, PdfVersion15, false},
        {&PdfNames::SpaceBefore, PdfVersion10, false},
        {&PdfNames::SpaceAfter, PdfVersion10, false},
        {&PdfNames::StartIndent, PdfVersion10, false},
        {&PdfNames::EndIndent, PdfVersion10, false},
        {&PdfNames::TextIndent, PdfVersion10, false},
        {&PdfNames::TextAlign, PdfVersion10, false},
        {&PdfNames::BBox, PdfVersion10, false},
        {&PdfNames::Width, PdfVersion10, false},
        {&PdfNames::Height, PdfVersion10, false},
        {&PdfNames::BlockAlign, PdfVersion10, false},
        {&PdfNames::InlineAlign, PdfVersion10, false},
        {&PdfNames::TBorderStyle, PdfVersion15, false},
        {&PdfNames::TPadding, PdfVersion15, false},
        {&PdfNames::BaselineShift, PdfVersion10, false},
        {&PdfNames::LineHeight, PdfVersion10, false},
        {&PdfNames::TextDecorationColor, PdfVersion15, false},
        {&PdfNames::TextDecorationThickness, PdfVersion15, false},
        {&PdfNames::TextDecorationType, PdfVersion10, false},
        {&PdfNames::RubyAlign, PdfVersion15, false},
        {&PdfNames::RubyPosition, PdfVersion15, false},
        {&PdfNames::GlyphOrientationVertical, PdfVersion15, false},
        {&PdfNames::ColumnCount, PdfVersion16, false},
        {&PdfNames::ColumnGap, PdfVersion16, false},
        {&PdfNames::ColumnWidths, PdfVersion16, false},
    };
    // Initialised once, on the first call, even when several threads arrive together; later calls
    // return the same reference.
    static const CKeyTable table{rows};
    return table;
}

const CKeyTable& CStructureListAttributesDictImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::O, PdfVersion10, true},
        {&PdfNames::ListNumbering, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

const CKeyTable& CStructureTableAttributesDictImpl::AllowedKeys() const
{
    // Versions differ within one table: the spans date from PdfVersion10, /Headers and /Scope from
    // PdfVersion15 and /Summary from PdfVersion17, so a new row needs its own version.
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::O, PdfVersion10, true},        {&PdfNames::RowSpan, PdfVersion10, false},
        {&PdfNames::ColSpan, PdfVersion10, false}, {&PdfNames::Headers, PdfVersion15, false},
        {&PdfNames::Scope, PdfVersion15, false},   {&PdfNames::Summary, PdfVersion17, false},
    };
    static const CKeyTable table{rows};
    return table;
}

int CStructureTableAttributesDictImpl::GetRowSpan() const
{
    // The 1 passed to the key type is the span PDF gives a cell without /RowSpan.
    return TInt32Key<PdfNames::RowSpan, 1>::Get(*this);
}

int CStructureTableAttributesDictImpl::GetColSpan() const
{
    return TInt32Key<PdfNames::ColSpan, 1>::Get(*this);
}

} // namespace Pagewright
