/*
 * Holds the operands of PDF content operators as small objects that can be read, archived and, in
 * part, changed. The templates carry the storage and Serialize for operators of the same shape,
 * and the final classes add the accessors under the names their interfaces give them. Many items
 * with numeric operands also derive from CNumbersAsRead, which keeps the numbers as the stream
 * gave them; an inline setter that changes such a number therefore ends with
 * forgetNumbersAsRead(). Each concrete class can be built without arguments, so an object can be
 * made first and then filled by Serialize.
 */
#pragma once

// The content items, one class per content operator. Made by the content parser and the editing operations of
// the content lists.

#include "ContentArchive.h"
#include "IContentItems.h"
#include "NumbersAsRead.h"

namespace Pagewright
{

// The registered names of the content classes: the 37 items in registration order, then the text
// object and the path. Content records hold only these.
extern const wchar_t* const ContentClassNames[];
// Declared separately because the extern array above has no bound from which its length could be
// taken.
extern const int ContentClassCount;

// An item without fields of its own: q, Q, T*, EMC, the stream break and h, W, W*.
template <class I>
class CMarkItem final : public I
{
public:
    // With no fields to store, the record is only the version and the words; which operator it is
    // follows from the class alone.
    void Serialize(Orv::CArchive& archive) override
    {
        ContentArchive::Version(archive, 0);
        ContentArchive::Words(archive, *this);
    }
};

using CPushGraphicsState = CMarkItem<IPushGraphicsState>;
using CPopGraphicsState = CMarkItem<IPopGraphicsState>;
using CChangeTextMatrixByLeading = CMarkItem<IChangeTextMatrixByLeading>;
using CCloseMarkedCommand = CMarkItem<ICloseMarkedCommand>;
using CContentStreamBreak = CMarkItem<IContentStreamBreak>;
using CPathCloseSubpath = CMarkItem<IPathCloseSubpath>;
using CPathClipNonZeroWindingRule = CMarkItem<IPathClipNonZeroWindingRule>;
using CPathClipEvenOddRule = CMarkItem<IPathClipEvenOddRule>;

// An item of one number: Tc, Tw, Tz, TL, Ts and w.
template <class I>
class CFloatItem : public I, public CNumbersAsRead
{
public:
    // No default here: each derived class chooses its own, which is 0 for all but the horizontal
    // scaling.
    explicit CFloatItem(float value) : m_value(value) {}
    // The order of these calls is the layout of the record. Moving or adding one changes that
    // layout, and records written before would be read wrongly.
    void Serialize(Orv::CArchive& archive) override
    {
        ContentArchive::Version(archive, 0);
        ContentArchive::Field(archive, m_value);
        ContentArchive::Words(archive, *this);
    }

protected:
    // Protected because the getters live in the derived classes.
    float m_value;
};

// Like word spacing, scaling, leading and rise, this item has no setter. Another value takes a new
// item, so the number kept as read cannot go stale.
class CCharSpacing final : public CFloatItem<ICharSpacing>
{
public:
    explicit CCharSpacing(float spacing = 0) : CFloatItem(spacing) {}
    float GetCharSpacing() const override { return m_value; }
};

class CWordSpacing final : public CFloatItem<IWordSpacing>
{
public:
    explicit CWordSpacing(float spacing = 0) : CFloatItem(spacing) {}
    float GetWordSpacing() const override { return m_value; }
};

// Created by name with the PDF default of 100 percent; any scale a stream gives is kept.
class CHorzScaling final : public CFloatItem<IHorzScaling>
{
public:
    // A default of 0, as in the other one-number items, would give the text no width at all.
    explicit CHorzScaling(float scale = 100) : CFloatItem(scale) {}
    float GetScale() const override { return m_value; }
};

class CLeading final : public CFloatItem<ILeading>
{
public:
    explicit CLeading(float leading = 0) : CFloatItem(leading) {}
    float GetLeading() const override { return m_value; }
};

// A negative rise is valid and moves the text below the baseline; no range is enforced here.
class CTextRise final : public CFloatItem<ITextRise>
{
public:
    explicit CTextRise(float rise = 0) : CFloatItem(rise) {}
    float GetRise() const override { return m_value; }
};

class CLineWidthImpl final : public CFloatItem<ILineWidth>
{
public:
    // The default of 0 is the thinnest line a device can draw in PDF, not the initial line width
    // of PDF, which is 1.
    explicit CLineWidthImpl(float width = 0) : CFloatItem(width) {}
    float GetLineWidth() const override { return m_value; }
    // The only setter among the one-number items.
    void SetLineWidth(float width) override
    {
        m_value = width;
        // Without this the numbers kept from the stream would still describe the old width.
        this->forgetNumbersAsRead();
    }
};

// cm and Tm.
template <class I>
class CMatrixItem : public I, public CNumbersAsRead
{
public:
    explicit CMatrixItem(const CTransformationMatrix& matrix) : m_matrix(matrix) {}
    // The matrix takes the place of the single value in the record; version first and words last
    // are the same as in CFloatItem.
    void Serialize(Orv::CArchive& archive) override
    {
        ContentArchive::Version(archive, 0);
        ContentArchive::Matrix(archive, m_matrix);
        ContentArchive::Words(archive, *this);
    }

protected:
    CTransformationMatrix m_matrix;
};

// The matrix is stored as the operand gives it. Nothing is multiplied here, so the effect depends
// on the items before this one in the list.
class CConcatenateMatrixes final : public CMatrixItem<IConcatenateMatrixes>
{
public:
    explicit CConcatenateMatrixes(const CTransformationMatrix& matrix = {}) : CMatrixItem(matrix) {}
    // Hands out a copy: changing it does not touch the item until it is passed back through the
    // setter, which also drops the numbers as read.
    void GetAdditionalMatrix(CTransformationMatrix& out) const override { out = m_matrix; }
    void SetAdditionalMatrix(const CTransformationMatrix& matrix) override
    {
        m_matrix = matrix;
        forgetNumbersAsRead();
    }
};

// In contrast to cm, Tm replaces the text matrix instead of being multiplied into it, although
// both items store the same data.
class CSetTextMatrix final : public CMatrixItem<ISetTextMatrix>
{
public:
    explicit CSetTextMatrix(const CTransformationMatrix& matrix = {}) : CMatrixItem(matrix) {}
    void GetTransformationMatrix(CTransformationMatrix& out) const override { out = m_matrix; }
    void SetTransformationMatrix(const CTransformationMatrix& matrix) override
    {
        m_matrix = matrix;
        forgetNumbersAsRead();
    }
};

// The name is a key in the XObject resources, not the object itself, so the item means something
// only together with the resources of its content. It has no numeric operand and so no numbers as
// read.
class CDrawExternalObject final : public IDrawExternalObject
{
public:
    explicit CDrawExternalObject(const Orv::CString& name = {}) : m_name(name) {}
    Orv::CString GetObjectName() const override { return m_name; }
    void SetObjectName(const Orv::CString& name) override { m_name = name; }
    void Serialize(Orv::CArchive& archive) override;

private:
    // Kept and archived; no operation reads it.
    bool m_reserved = false;
    Orv::CString m_name;
};

// Refers by name to an entry of the ExtGState resources. Unlike the external object above it has
// no setter, so another name takes a new item.
class CExtGStateCommand final : public IExtGStateCommand
{
public:
    explicit CExtGStateCommand(const Orv::CString& name = {}) : m_name(name) {}
    Orv::CString GetObjectName() const override { return m_name; }
    void Serialize(Orv::CArchive& archive) override;

private:
    Orv::CString m_name;
};

// PDF has two operators that move to the next line by an offset, Td and TD, and TD also sets the
// leading. The flag lets one class stand for both.
class CChangeTextMatrix final : public IChangeTextMatrix, public CNumbersAsRead
{
public:
    explicit CChangeTextMatrix(float dx = 0, float dy = 0, bool setLeading = false)
        : m_dx(dx), m_dy(dy), m_setLeading(setLeading)
    {
    }
    void GetTransformDirection(float& dx, float& dy) const override;
    void SetTransformDirection(float dx, float dy) override;
    bool ShouldSetLeadingToDy() const override { return m_setLeading; }
    void Serialize(Orv::CArchive& archive) override;

private:
    float m_dx, m_dy;
    bool m_setLeading;
};

// PDF has one operator for the stroking color space and one for the other, CS and cs. The flag
// tells them apart, here and in the color items below.
class CColorSpaceCommand final : public IColorSpaceCommand
{
public:
    explicit CColorSpaceCommand(const Orv::CString& name = {}, bool stroking = false)
        : m_name(name), m_stroking(stroking)
    {
    }
    Orv::CString GetSpaceName() const override { return m_name; }
    bool IsForStroking() const override { return m_stroking; }
    void Serialize(Orv::CArchive& archive) override;

private:
    Orv::CString m_name;
    bool m_stroking;
};

// The color is held twice, as one unsigned value and as three floats, so a change to how colors
// are set has to consider both members.
class CColor final : public IColor, public CNumbersAsRead
{
public:
    explicit CColor(unsigned color = 0, bool stroking = false, bool rgb = false);
    unsigned GetColor() const override { return m_color; }
    void SetColor(unsigned color) override;
    bool IsForStroking() const override { return m_stroking; }
    // Keeps the numbers as read: the flag changes which operator is meant, not its operands.
    void SetIsForStroking(bool stroking) override { m_stroking = stroking; }
    bool IsRGB() const override { return m_rgb; }
    // Changes the flag alone; m_color and m_components are not converted. The numbers as read are
    // dropped because they belong to operands of the former kind.
    void SetIsRGB(bool rgb) override
    {
        m_rgb = rgb;
        forgetNumbersAsRead();
    }
    void GetComponents(float& red, float& green, float& blue) const override;
    void SetComponents(float red, float green, float blue) override;
    void Serialize(Orv::CArchive& archive) override;

private:
    unsigned m_color;
    bool m_stroking;
    bool m_rgb;
    float m_components[3];
};

// The four components are stored as given to the constructor, without clamping to the range 0 to
// 1.
class CCmykColor final : public ICmykColor, public CNumbersAsRead
{
public:
    explicit CCmykColor(float c = 0, float m = 0, float y = 0, float k = 0, bool stroking = false)
        : m_cmyk{c, m, y, k}, m_stroking(stroking)
    {
    }
    float GetCyan() const override { return m_cmyk[0]; }
    float GetMagneta() const override { return m_cmyk[1]; }
    float GetYellow() const override { return m_cmyk[2]; }
    float GetBlack() const override { return m_cmyk[3]; }
    void SetColor(float c, float m, float y, float k) override;
    // Takes all four components in one value; the overload with four floats above takes them one
    // by one.
    void SetColor(unsigned color) override;
    bool IsForStroking() const override { return m_stroking; }
    void Serialize(Orv::CArchive& archive) override;

private:
    // In the order cyan, magenta, yellow, black, on which the constructor and the getters rely.
    float m_cmyk[4];
    bool m_stroking;
};

// The number of components depends on the color space in force, which the item does not know, so
// the array may have any length and is not checked.
class CColorSC final : public IColorSC, public CNumbersAsRead
{
public:
    explicit CColorSC(const Orv::CArray<float>& components = {}, bool stroking = false)
        : m_components(components), m_stroking(stroking)
    {
    }
    void GetColorComponents(Orv::CArray<float>& out) const override { out = m_components; }
    bool IsForStroking() const override { return m_stroking; }
    void Serialize(Orv::CArchive& archive) override;

private:
    Orv::CArray<float> m_components;
    bool m_stroking;
};

// Differs from CColorSC by the pattern name. In PDF an uncolored tiling pattern has components as
// well as a name, so both members can be filled at once.
class CColorSCN final : public IColorSCN, public CNumbersAsRead
{
public:
    explicit CColorSCN(const Orv::CArray<float>& components = {}, const Orv::CString& pattern = {},
                       bool stroking = false)
        : m_components(components), m_pattern(pattern), m_stroking(stroking)
    {
    }
    // Replaces what the caller's array held; nothing is appended.
    void GetColorComponents(Orv::CArray<float>& out) const override { out = m_components; }
    Orv::CString GetPatternColorSpaceKeyName() const override { return m_pattern; }
    bool IsForStroking() const override { return m_stroking; }
    void Serialize(Orv::CArchive& archive) override;

private:
    Orv::CArray<float> m_components;
    Orv::CString m_pattern;
    bool m_stroking;
};

// Font name and size are the two operands of Tf, and only the size is a number.
class CFont final : public IFont, public CNumbersAsRead
{
public:
    explicit CFont(const Orv::CString& name = {}, float size = 0) : m_name(name), m_size(size) {}
    Orv::CString GetFontObjectName() const override { return m_name; }
    // The numbers as read stay, since a new name leaves the size as it was.
    void SetFontObjectName(const Orv::CString& name) override { m_name = name; }
    float GetSize() const override { return m_size; }
    void SetSize(float size) override
    {
        m_size = size;
        forgetNumbersAsRead();
    }
    void Serialize(Orv::CArchive& archive) override;

private:
    Orv::CString m_name;
    float m_size;
};

// Filling is also the initial text rendering mode of PDF, so a default item matches the state
// without any Tr.
class CRenderMode final : public IRenderMode
{
public:
    explicit CRenderMode(TTextRenderingMode mode = TextRenderFill) : m_mode(mode) {}
    TTextRenderingMode GetMode() const override { return m_mode; }
    void SetMode(TTextRenderingMode mode) override { m_mode = mode; }
    void Serialize(Orv::CArchive& archive) override;

private:
    TTextRenderingMode m_mode;
};

class COpenMarkedCommand final : public IOpenMarkedCommand
{
public:
    // The default of 0 is a valid MCID in PDF, so it cannot be used to tell that no identifier was
    // given.
    explicit COpenMarkedCommand(int mcid = 0, TStructureElementType type = TStructureElementType(0))
        : m_mcid(mcid), m_type(type)
    {
    }
    int GetMCID() const override { return m_mcid; }
    TStructureElementType GetType() const override { return m_type; }
    void Serialize(Orv::CArchive& archive) override;

private:
    int m_mcid;
    TStructureElementType m_type;
};

class COpenMarkedArtefact final : public IOpenMarkedArtefact
{
public:
    // Takes the type only. A subtype other than the header has to be set afterwards with
    // SetSubtype().
    explicit COpenMarkedArtefact(TMarkedArtefactType type = ArtefactPagination) : m_type(type) {}
    TMarkedArtefactType GetArtefactType() const override { return m_type; }
    TMarkedArtefaceSubtype GetSubtype() const override { return m_subtype; }
    void SetSubtype(TMarkedArtefaceSubtype subtype) override { m_subtype = subtype; }
    void Serialize(Orv::CArchive& archive) override;

private:
    TMarkedArtefactType m_type;
    // GetSubtype() returns the header until it is set, whatever the artefact type, so look at the
    // type first.
    TMarkedArtefaceSubtype m_subtype = ArtefactSubtypeHeader;
};

class CLineDashPatternImpl final : public ILineDashPattern
{
public:
    // An empty pattern with phase 0, the default, is a solid line in PDF.
    explicit CLineDashPatternImpl(const Orv::CArray<float>& pattern = {}, float phase = 0)
        : m_pattern(pattern), m_phase(phase)
    {
    }
    void GetDashPattern(Orv::CArray<float>& out) const override { out = m_pattern; }
    float GetPhase() const override { return m_phase; }
    void Serialize(Orv::CArchive& archive) override;

private:
    Orv::CArray<float> m_pattern;
    float m_phase;
};

// Holds source text instead of operands. The parser uses such items for what it could not turn
// into another item, so their text and their place in the list both matter.
class CUndefinedContentItem final : public IUndefinedContentItem
{
public:
    Orv::CString GetString() const override { return m_text; }
    void SetString(const Orv::CString& text) override { m_text = text; }
    void Serialize(Orv::CArchive& archive) override;

private:
    Orv::CString m_text;
};

// m and l.
template <class I>
class CPointItem : public I, public CNumbersAsRead
{
public:
    // Has no defaults, as the derived classes supply them; x comes before y here and in the
    // record.
    explicit CPointItem(float x, float y) : m_x(x), m_y(y) {}
    void Serialize(Orv::CArchive& archive) override
    {
        ContentArchive::Version(archive, 0);
        ContentArchive::Field(archive, m_x);
        ContentArchive::Field(archive, m_y);
        ContentArchive::Words(archive, *this);
    }

protected:
    float m_x, m_y;
};

// Starts a subpath and draws nothing by itself; the items after it continue from this point.
class CPathCurrentPointImpl final : public CPointItem<IPathCurrentPoint>
{
public:
    explicit CPathCurrentPointImpl(float x = 0, float y = 0) : CPointItem(x, y) {}
    void GetCurrentPoint(float& x, float& y) const override;
    void SetCurrentPoint(float x, float y) override;
};

// Only the end of the line is stored. It starts where the item before it ended, so changing or
// removing that item changes this line too.
class CPathLineToImpl final : public CPointItem<IPathLineTo>
{
public:
    explicit CPathLineToImpl(float x = 0, float y = 0) : CPointItem(x, y) {}
    void GetFinishPoint(float& x, float& y) const override;
    void SetFinishPoint(float x, float y) override;
};

class CRectanglePathImpl final : public IRectanglePath, public CNumbersAsRead
{
public:
    explicit CRectanglePathImpl(float x = 0, float y = 0, float width = 0, float height = 0)
        : m_rect{x, y, width, height}
    {
    }
    void GetRect(float& x, float& y, float& width, float& height) const override;
    void SetRect(float x, float y, float width, float height) override;
    void Serialize(Orv::CArchive& archive) override;

private:
    // Position, then width and height, not a second corner: 10 20 30 40 gives {10, 20, 30, 40},
    // whose opposite corner is (40, 60).
    float m_rect[4];
};

// c, v and y: the curves keep the points of their operands, c all three, v points 2 and 3, y points 1 and 3.
template <class I, int Count>
class CCurveItem : public I, public CNumbersAsRead
{
public:
    void Serialize(Orv::CArchive& archive) override
    {
        ContentArchive::Version(archive, 0);
        // Writes the points in index order and no count, so Count is part of the layout: three
        // points for c, two for v and y.
        for (CFloatPoint& point : m_points)
            ContentArchive::Point(archive, point);
        ContentArchive::Words(archive, *this);
    }

protected:
    // More points than Count do not compile, but fewer would leave the last ones at their default,
    // so each derived class passes exactly Count.
    template <class... Points>
    explicit CCurveItem(const Points&... points) : m_points{points...}
    {
    }
    // The index is the position in the array, not the number of the point in PDF, and is not
    // checked; it must be below Count.
    CFloatPoint point(int index) const { return m_points[index]; }
    // The points can be changed only through here, as the array is private, so no setter can
    // forget to drop the numbers as read.
    void setPoint(int index, const CFloatPoint& p)
    {
        m_points[index] = p;
        forgetNumbersAsRead();
    }

private:
    CFloatPoint m_points[Count];
};

// With all three points stored, point n is at index n - 1. This does not hold for the two classes
// below.
class CPathCubicBezierC final : public CCurveItem<IPathCubicBezierC, 3>
{
public:
    explicit CPathCubicBezierC(const CFloatPoint& p1 = {}, const CFloatPoint& p2 = {},
                               const CFloatPoint& p3 = {})
        : CCurveItem(p1, p2, p3)
    {
    }
    CFloatPoint GetPoint1() const override { return point(0); }
    CFloatPoint GetPoint2() const override { return point(1); }
    CFloatPoint GetPoint3() const override { return point(2); }
    void SetPoint1(const CFloatPoint& p) override { setPoint(0, p); }
    void SetPoint2(const CFloatPoint& p) override { setPoint(1, p); }
    void SetPoint3(const CFloatPoint& p) override { setPoint(2, p); }
};

// The first control point is the current point and is not stored, so the numbering shifts: for
// operands 1 2 3 4, point 2 is (1, 2) at index 0 and point 3 is (3, 4) at index 1.
class CPathCubicBezierV final : public CCurveItem<IPathCubicBezierV, 2>
{
public:
    explicit CPathCubicBezierV(const CFloatPoint& p2 = {}, const CFloatPoint& p3 = {}) : CCurveItem(p2, p3) {}
    CFloatPoint GetPoint2() const override { return point(0); }
    CFloatPoint GetPoint3() const override { return point(1); }
    void SetPoint2(const CFloatPoint& p) override { setPoint(0, p); }
    void SetPoint3(const CFloatPoint& p) override { setPoint(1, p); }
};

// The second control point coincides with the end point, so index 0 is point 1 and index 1 is
// point 3.
class CPathCubicBezierY final : public CCurveItem<IPathCubicBezierY, 2>
{
public:
    explicit CPathCubicBezierY(const CFloatPoint& p1 = {}, const CFloatPoint& p3 = {}) : CCurveItem(p1, p3) {}
    CFloatPoint GetPoint1() const override { return point(0); }
    CFloatPoint GetPoint3() const override { return point(1); }
    void SetPoint1(const CFloatPoint& p) override { setPoint(0, p); }
    void SetPoint3(const CFloatPoint& p) override { setPoint(1, p); }
};

} // namespace Pagewright
