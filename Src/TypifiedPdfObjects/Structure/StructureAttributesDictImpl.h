/*
 * Gives typed access to the attribute dictionaries of structure elements, one class for each of
 * the owners Layout, List and Table and a general one for the rest. TStructureAttributesDictImpl
 * fixes the type and the /O name at compile time, and the three owner classes add getters and
 * setters over single keys. Keys with named values go through TNamedValueKey, which turns a name
 * into its position in a table of StructureAttributeNames and back. Nothing is cached in these
 * classes: a getter reads the dictionary again on each call.
 */
#pragma once

// The implementation of the attribute dictionaries of structure elements.

#include "IStructureAttributesDict.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"

#include <iterator>

namespace Pagewright
{

namespace StructureAttributeNames
{
// The order is part of the contract: a position is cast straight to TLayoutPlacementType, so
// "Inline" stands for value 1. Moving or inserting a name here without the same change in the enum
// would alter what is read and written. The same holds for the tables below.
inline constexpr const char* Placement[] = {"Block", "Inline", "Before", "Start", "End"};
inline constexpr const char* WritingMode[] = {"LrTb", "RlTb", "TbRl"};
inline constexpr const char* TextAlign[] = {"Start", "Center", "End", "Justify"};
inline constexpr const char* BlockAlign[] = {"Before", "Middle", "After", "Justify"};
inline constexpr const char* InlineAlign[] = {"Start", "Center", "End"};
// Only the named forms are listed; a numeric /LineHeight is read by GetLineHeight.
inline constexpr const char* LineHeight[] = {"Normal", "Auto"};
// PDF's own names: Disc, not Disk, and None for a list without labels.
inline constexpr const char* ListNumbering[] = {
    "Disc", "Circle", "Square", "Decimal", "UpperRoman", "LowerRoman", "UpperAlpha", "LowerAlpha", "None"};
} // namespace StructureAttributeNames

// A named value of an attribute key: the position of its name among Names; -1 when absent or no name,
// Unknown for a name outside them. Writing a value outside them is the caller's fault.
template <const Orv::CString& Key, auto& Names, class E, int Unknown = -1>
struct TNamedValueKey
{
    // Searches Names from the front and returns the first match. For TextAlign, /Justify gives 3
    // and an unlisted name gives -1, the default of Unknown.
    static E Get(const CPdfTypifiedItem& item)
    {
        const Orv::CString name = item.GetName(Key);
        for (size_t i = 0; i < std::size(Names); ++i)
            if (name == Names[i])
                return static_cast<E>(i);
        // An empty name gives -1 whatever Unknown is. A key that passes -2 can therefore tell an
        // absent value from an unlisted name, while with the default both read as -1.
        return static_cast<E>(name.IsEmpty() ? -1 : Unknown);
    }
    static void Set(CPdfTypifiedItem& item, E value)
    {
        // The negative test comes first, so the cast to size_t only sees values from 0 up. The
        // results -1 and -2 of Get are refused here, so a value that was read cannot be written
        // back without checking it.
        if (value < 0 || static_cast<size_t>(value) >= std::size(Names))
            ORV_INTERNAL_ERROR();
        item.SetName(Key, Names[value]);
    }
};

// The attribute dictionaries of the standard owners and the general one for any other owner. Named
// values are the positions of their names in a table of the class.
template <class Interface, TStructureAttributesType Type, const Orv::CString& Owner>
class TStructureAttributesDictImpl : public TPdfTypifiedDictImpl<Interface>
{
public:
    using TPdfTypifiedDictImpl<Interface>::TPdfTypifiedDictImpl;

    // Comes from the template argument, not from /O, so it stays the same even if the dictionary
    // names another owner; CheckTypifiedDict is what compares the two.
    TStructureAttributesType GetType() const override { return Type; }
    // Writes the name by which CStructureElementDictImpl::GetAttribs later picks the class again.
    // The this-> is needed because the base depends on a template parameter, and an unqualified
    // SetName would not be looked up there.
    void FillRequiredFields() override { this->SetName(PdfNames::O, Owner); }
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return this->CheckClassName(callback, PdfNames::O, Owner);
    }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }

protected:
    // An absent number reads as 0.0, so callers of the getters built on this cannot tell it from a
    // stored zero.
    double GetNumber(const Orv::CString& key) const { return this->GetFloatDefault(key, 0.0); }
};

// Layout attributes. Lengths go through GetNumber and SetFloat, named values through the key types
// declared next to their accessors. /LineHeight is the one key here with both forms, and so has
// two pairs of accessors.
class CStructureLayoutAttributesDictImpl
    : public TStructureAttributesDictImpl<IStructureLayoutAttributesDict, StructureAttributesLayout,
                                          PdfNames::Layout>
{
public:
    using TStructureAttributesDictImpl::TStructureAttributesDictImpl;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"StructureLayoutAttributes"; }

    using TPlacementKey =
        TNamedValueKey<PdfNames::Placement, StructureAttributeNames::Placement, TLayoutPlacementType>;
    // An absent /Placement gives -1 rather than the default of the PDF standard; the caller has to
    // apply that.
    TLayoutPlacementType GetPlacement() const override { return TPlacementKey::Get(*this); }
    void SetPlacement(TLayoutPlacementType value) override { TPlacementKey::Set(*this, value); }
    using TWritingModeKey =
        TNamedValueKey<PdfNames::WritingMode, StructureAttributeNames::WritingMode, TWritingModeType>;
    TWritingModeType GetWritingMode() const override { return TWritingModeKey::Get(*this); }
    void SetWritingMode(TWritingModeType value) override { TWritingModeKey::Set(*this, value); }
    double GetSpaceBefore() const override { return GetNumber(PdfNames::SpaceBefore); }
    void SetSpaceBefore(const double& value) override { SetFloat(PdfNames::SpaceBefore, value); }
    double GetSpaceAfter() const override { return GetNumber(PdfNames::SpaceAfter); }
    void SetSpaceAfter(const double& value) override { SetFloat(PdfNames::SpaceAfter, value); }
    double GetStartIndent() const override { return GetNumber(PdfNames::StartIndent); }
    void SetStartIndent(const double& value) override { SetFloat(PdfNames::StartIndent, value); }
    double GetEndIndent() const override { return GetNumber(PdfNames::EndIndent); }
    void SetEndIndent(const double& value) override { SetFloat(PdfNames::EndIndent, value); }
    double GetTextIndent() const override { return GetNumber(PdfNames::TextIndent); }
    void SetTextIndent(const double& value) override { SetFloat(PdfNames::TextIndent, value); }
    using TTextAlignKey =
        TNamedValueKey<PdfNames::TextAlign, StructureAttributeNames::TextAlign, TTextAlignType>;
    TTextAlignType GetTextAlign() const override { return TTextAlignKey::Get(*this); }
    void SetTextAlign(TTextAlignType value) override { TTextAlignKey::Set(*this, value); }
    bool GetBBox(CFloatRect& rect) const override { return GetRect(PdfNames::BBox, rect); }
    void SetBBox(const CFloatRect& rect) override { SetRect(PdfNames::BBox, rect); }
    using TBlockAlignKey =
        TNamedValueKey<PdfNames::BlockAlign, StructureAttributeNames::BlockAlign, TBlockAlignType>;
    TBlockAlignType GetBlockAlign() const override { return TBlockAlignKey::Get(*this); }
    void SetBlockAlign(TBlockAlignType value) override { TBlockAlignKey::Set(*this, value); }
    using TInlineAlignKey =
        TNamedValueKey<PdfNames::InlineAlign, StructureAttributeNames::InlineAlign, TInlineAlignType>;
    TInlineAlignType GetInlineAlign() const override { return TInlineAlignKey::Get(*this); }
    void SetInlineAlign(TInlineAlignType value) override { TInlineAlignKey::Set(*this, value); }
    double GetBaselineShift() const override { return GetNumber(PdfNames::BaselineShift); }
    void SetBaselineShift(const double& value) override { SetFloat(PdfNames::BaselineShift, value); }
    // Meaningful when /LineHeight holds a number. It shares the key with GetLineHeightType, so
    // whichever of the two setters runs last replaces what the other wrote.
    double GetLineHeight() const override { return GetNumber(PdfNames::LineHeight); }
    void SetLineHeight(const double& value) override { SetFloat(PdfNames::LineHeight, value); }
    using TLineHeightTypeKey =
        TNamedValueKey<PdfNames::LineHeight, StructureAttributeNames::LineHeight, TLineHeightType, -2>;
    // Tells the forms of the key apart: /Normal gives 0, /Auto gives 1, an unlisted name gives -2,
    // and a number or an absent key gives -1. On -1, GetLineHeight has the number, or 0.0 when
    // there is none.
    TLineHeightType GetLineHeightType() const override { return TLineHeightTypeKey::Get(*this); }
    void SetLineHeightType(TLineHeightType value) override { TLineHeightTypeKey::Set(*this, value); }
    double GetHeight() const override { return GetNumber(PdfNames::Height); }
    void SetHeight(const double& value) override { SetFloat(PdfNames::Height, value); }
    double GetWidth() const override { return GetNumber(PdfNames::Width); }
    void SetWidth(const double& value) override { SetFloat(PdfNames::Width, value); }
};

// List attributes: beside /O, the only key is /ListNumbering.
class CStructureListAttributesDictImpl
    : public TStructureAttributesDictImpl<IStructureListAttributesDict, StructureAttributesList,
                                          PdfNames::List>
{
public:
    using TStructureAttributesDictImpl::TStructureAttributesDictImpl;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"StructureListAttributes"; }

    using TListNumberingKey = TNamedValueKey<PdfNames::ListNumbering, StructureAttributeNames::ListNumbering,
                                             TListNumberingType, -2>;
    // "Disc" gives 0, "Decimal" 3 and "None" 8. An absent key gives -1, which is distinct from an
    // explicit "None", and an unlisted name gives -2.
    TListNumberingType GetListNumbering() const override { return TListNumberingKey::Get(*this); }
    void SetListNumbering(TListNumberingType value) override { TListNumberingKey::Set(*this, value); }
};

// Table attributes. Only the two spans have accessors in this class; /Headers, /Scope and /Summary
// are allowed by the key table and have to be reached through the general dictionary methods.
class CStructureTableAttributesDictImpl
    : public TStructureAttributesDictImpl<IStructureTableAttributesDict, StructureAttributesTable,
                                          PdfNames::Table>
{
public:
    using TStructureAttributesDictImpl::TStructureAttributesDictImpl;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"StructureTableAttributes"; }

    // Defined in the source file, which includes TypedKeys.h for the key type that carries the
    // default of 1.
    int GetRowSpan() const override;
    // Stores the span as given, with no range test in this method, and writes the key even for 1,
    // the value its absence already means.
    void SetRowSpan(int span) override { SetInt(PdfNames::RowSpan, span); }
    int GetColSpan() const override;
    void SetColSpan(int span) override { SetInt(PdfNames::ColSpan, span); }
};

// The attributes of any other owner: every key allowed, nothing written or checked.
class CStructureGeneralAttributesDictImpl : public TPdfTypifiedDictImpl<IStructureAttributesDict>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    // Stands for every owner without a class of its own, so the owner's name itself has to be read
    // from /O.
    TStructureAttributesType GetType() const override { return StructureAttributesGeneral; }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"StructureGeneralAttributes"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }
};

} // namespace Pagewright
