#pragma once

// The interface of the attribute dictionaries of structure elements.

#include "IPdfTypifiedItem.h"
#include "PdfFloatRect.h"

namespace Pagewright
{

// The kind of an attribute dictionary (/O): the three standard owners, or any other.
enum TStructureAttributesType : int
{
    StructureAttributesLayout = 0,
    StructureAttributesList = 1,
    StructureAttributesTable = 2,
    StructureAttributesGeneral = -2,
};

// An attribute dictionary of a structure element's /A.
class IStructureAttributesDict : public IPdfTypifiedItem
{
public:
    virtual TStructureAttributesType GetType() const = 0;
    ~IStructureAttributesDict() override = default;
};

enum TLayoutPlacementType : int
{
    PlacementBlock = 0,
    PlacementInline,
    PlacementBefore,
    PlacementStart,
    PlacementEnd,
};

enum TWritingModeType : int
{
    WritingModeLrTb = 0,
    WritingModeRlTb,
    WritingModeTbRl,
};

enum TTextAlignType : int
{
    TextAlignStart = 0,
    TextAlignCenter,
    TextAlignEnd,
    TextAlignJustify,
};

enum TBlockAlignType : int
{
    BlockAlignBefore = 0,
    BlockAlignMiddle,
    BlockAlignAfter,
    BlockAlignJustify,
};

enum TInlineAlignType : int
{
    InlineAlignStart = 0,
    InlineAlignCenter,
    InlineAlignEnd,
};

enum TLineHeightType : int
{
    LineHeightNormal = 0,
    LineHeightAuto,
};

enum TListNumberingType : int
{
    ListNumberingDisc = 0,
    ListNumberingCircle,
    ListNumberingSquare,
    ListNumberingDecimal,
    ListNumberingUpperRoman,
    ListNumberingLowerRoman,
    ListNumberingUpperAlpha,
    ListNumberingLowerAlpha,
    ListNumberingNone,
};

// Named values read as their enumeration value, -1 when absent, no name or (for most keys) a name
// outside the values; line height and list numbering answer -2 for an unknown name. Numbers read 0.0
// when absent and are written as reals.
class IStructureLayoutAttributesDict : public IStructureAttributesDict
{
public:
    virtual TLayoutPlacementType GetPlacement() const = 0;
    virtual void SetPlacement(TLayoutPlacementType value) = 0;
    virtual TWritingModeType GetWritingMode() const = 0;
    virtual void SetWritingMode(TWritingModeType value) = 0;
    virtual double GetSpaceBefore() const = 0;
    virtual void SetSpaceBefore(const double& value) = 0;
    virtual double GetSpaceAfter() const = 0;
    virtual void SetSpaceAfter(const double& value) = 0;
    virtual double GetStartIndent() const = 0;
    virtual void SetStartIndent(const double& value) = 0;
    virtual double GetEndIndent() const = 0;
    virtual void SetEndIndent(const double& value) = 0;
    virtual double GetTextIndent() const = 0;
    virtual void SetTextIndent(const double& value) = 0;
    virtual TTextAlignType GetTextAlign() const = 0;
    virtual void SetTextAlign(TTextAlignType value) = 0;
    virtual bool GetBBox(CFloatRect& rect) const = 0;
    virtual void SetBBox(const CFloatRect& rect) = 0;
    virtual TBlockAlignType GetBlockAlign() const = 0;
    virtual void SetBlockAlign(TBlockAlignType value) = 0;
    virtual TInlineAlignType GetInlineAlign() const = 0;
    virtual void SetInlineAlign(TInlineAlignType value) = 0;
    virtual double GetBaselineShift() const = 0;
    virtual void SetBaselineShift(const double& value) = 0;
    virtual double GetLineHeight() const = 0;
    virtual void SetLineHeight(const double& value) = 0;
    virtual TLineHeightType GetLineHeightType() const = 0;
    virtual void SetLineHeightType(TLineHeightType value) = 0;
    virtual double GetHeight() const = 0;
    virtual void SetHeight(const double& value) = 0;
    virtual double GetWidth() const = 0;
    virtual void SetWidth(const double& value) = 0;
    ~IStructureLayoutAttributesDict() override = default;
};

class IStructureListAttributesDict : public IStructureAttributesDict
{
public:
    virtual TListNumberingType GetListNumbering() const = 0;
    virtual void SetListNumbering(TListNumberingType value) = 0;
    ~IStructureListAttributesDict() override = default;
};

// Row and column spans read 1 when absent.
class IStructureTableAttributesDict : public IStructureAttributesDict
{
public:
    virtual int GetRowSpan() const = 0;
    virtual void SetRowSpan(int span) = 0;
    virtual int GetColSpan() const = 0;
    virtual void SetColSpan(int span) = 0;
    ~IStructureTableAttributesDict() override = default;
};

} // namespace Pagewright
