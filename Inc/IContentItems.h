#pragma once

// Public interface of the content items, one interface per content operator (graphics state, text, paths,
// marked content, colours, XObjects), and the matrix and point types they use. The items of IContent lists.

#include "Orv/Array.h"
#include "Orv/BinaryAttributes.h"
#include "Orv/Object.h"
#include "Orv/String.h"

// An indexed list of counted items.
template <class T>
class IArray : public virtual Orv::IObject
{
public:
    virtual int Count() const = 0;
    // An index outside 0 to Count()-1 is an internal error.
    virtual T* Item(int index) = 0;
    virtual const T* Item(int index) const = 0;
    ~IArray() override = default;
};

namespace Pagewright
{

// The standard structure types (the structure-type table) and the artefact subtypes of the name tables.
enum TStructureElementType : int;
enum TMarkedArtefaceSubtype : int;
inline constexpr TMarkedArtefaceSubtype ArtefactSubtypeHeader = TMarkedArtefaceSubtype(0);
inline constexpr TMarkedArtefaceSubtype ArtefactSubtypeFooter = TMarkedArtefaceSubtype(1);
inline constexpr TMarkedArtefaceSubtype ArtefactSubtypeWatermark = TMarkedArtefaceSubtype(2);

enum TMarkedArtefactType : int
{
    ArtefactPagination = 0,
    ArtefactLayout = 1,
    ArtefactPage = 2,
};

// The text rendering modes of Tr, numbered as in PDF.
enum TTextRenderingMode : int
{
    TextRenderFill = 0,
    TextRenderStroke = 1,
    TextRenderFillStroke = 2,
    TextRenderInvisible = 3,
    TextRenderFillClip = 4,
    TextRenderStrokeClip = 5,
    TextRenderFillStrokeClip = 6,
    TextRenderClip = 7,
};

// Page-level item kinds.
enum TContentItemType : int
{
    ctUndefined = -1,
    ctStreamBreak = 0,
    ctConcatenateMatrixes = 1,
    ctPushGraphicsState = 2,
    ctPopGraphicsState = 3,
    ctColorSpace = 4,
    ctColor = 5,
    ctColorSC = 6,
    ctColorSCN = 7,
    ctCmykColor = 8,
    ctCharSpacing = 9,
    ctWordSpacing = 10,
    ctHorzScaling = 11,
    ctLeading = 12,
    ctFont = 13,
    ctRenderMode = 14,
    ctTextRise = 15,
    ctOpenMarkedCommand = 16,
    ctOpenMarkedArtefact = 17,
    ctCloseMarkedCommand = 18,
    ctTextContent = 19,
    ctDrawExternalObject = 20,
    ctExtGState = 21,
    ctPathConstruction = 22,
    ctLineWidth = 23,
    ctLineDashPattern = 24,
    ctInlineImage = 25,
};

// Text-level item kinds (the items between BT and ET).
enum TTextContentItemType : int
{
    tctUndefined = -1,
    tctStreamBreak = 0,
    tctColorSpace = 1,
    tctColor = 2,
    tctColorSC = 3,
    tctColorSCN = 4,
    tctCmykColor = 5,
    tctCharSpacing = 6,
    tctWordSpacing = 7,
    tctHorzScaling = 8,
    tctLeading = 9,
    tctFont = 10,
    tctRenderMode = 11,
    tctTextRise = 12,
    tctString = 13,
    tctSetTextMatrix = 14,
    tctChangeTextMatrix = 15,
    tctChangeTextMatrixByLeading = 16,
    tctOpenMarkedCommand = 17,
    tctOpenMarkedArtefact = 18,
    tctCloseMarkedCommand = 19,
    tctLineWidth = 20,
    tctLineDashPattern = 21,
    tctConcatenateMatrixes = 22,
};

// Path item kinds.
enum TPathConstructionType : int
{
    pctRectangle = 0,
    pctMoveTo = 1,
    pctLineTo = 2,
    pctCurveC = 3,
    pctCurveV = 4,
    pctCurveY = 5,
    pctClose = 6,
    pctClipNonZero = 7,
    pctClipEvenOdd = 8,
};

// The painting operator that ends a path: S s f F f* B B* b b* n; -1 writes none.
enum TPathPaintingType : int
{
    ppNone = -1,
    ppStroke = 0,
    ppCloseStroke = 1,
    ppFill = 2,
    ppFillOld = 3,
    ppFillEvenOdd = 4,
    ppFillStroke = 5,
    ppFillStrokeEvenOdd = 6,
    ppCloseFillStroke = 7,
    ppCloseFillStrokeEvenOdd = 8,
    ppEndPath = 9,
};

// The 3x2 matrix of PDF; a point transforms as [x y 1] x M, and A * B applies A first.
struct CTransformationMatrix
{
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    friend CTransformationMatrix operator*(const CTransformationMatrix& m, const CTransformationMatrix& n)
    {
        return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d,       m.c * n.a + m.d * n.c,
                m.c * n.b + m.d * n.d, m.e * n.a + m.f * n.c + n.e, m.e * n.b + m.f * n.d + n.f};
    }
    friend bool operator==(const CTransformationMatrix&, const CTransformationMatrix&) = default;
    // A matrix whose determinant is 0 is an internal error.
    CTransformationMatrix Inverted() const;
};

struct CFloatPoint
{
    float x = 0, y = 0;
    friend bool operator==(const CFloatPoint&, const CFloatPoint&) = default;
};

class IContentItem : public IBinaryAttributes
{
public:
    virtual TContentItemType GetContentItemType() const = 0;
    ~IContentItem() override = default;
};

class ITextContentItem : public IBinaryAttributes
{
public:
    virtual TTextContentItemType GetTextContentItemType() const = 0;
    ~ITextContentItem() override = default;
};

class IPathConstructionItem : public IBinaryAttributes
{
public:
    virtual TPathConstructionType GetPathConstructionType() const = 0;
    ~IPathConstructionItem() override = default;
};

// The attribute word of one level of an item. Bit 0 is the deletion mark: the content writer leaves out
// an item whose word at the level it stands on has it set; the other bits belong to clients. An item of
// both levels has a word for each.
template <class Level>
class CAttributeWord : public Level
{
public:
    unsigned GetAllAttributes() const override { return m_word; }
    void ChangeAttributes(unsigned mask, unsigned value) override { m_word = (m_word & ~mask) | value; }

private:
    unsigned m_word = 0;
};

// Items of both levels: the kind operations return the constant of the interface.
template <TContentItemType Page, TTextContentItemType Text>
class IDualContentItem : public CAttributeWord<IContentItem>, public CAttributeWord<ITextContentItem>
{
public:
    TContentItemType GetContentItemType() const final { return Page; }
    TTextContentItemType GetTextContentItemType() const final { return Text; }
};

template <TContentItemType Page>
class IPageContentItem : public CAttributeWord<IContentItem>
{
public:
    TContentItemType GetContentItemType() const final { return Page; }
};

template <TTextContentItemType Text>
class ITextLevelItem : public CAttributeWord<ITextContentItem>
{
public:
    TTextContentItemType GetTextContentItemType() const final { return Text; }
};

template <TPathConstructionType Path>
class IPathItem : public CAttributeWord<IPathConstructionItem>
{
public:
    TPathConstructionType GetPathConstructionType() const final { return Path; }
};

class IConcatenateMatrixes : public IDualContentItem<ctConcatenateMatrixes, tctConcatenateMatrixes>
{
public:
    virtual void GetAdditionalMatrix(CTransformationMatrix& out) const = 0;
    virtual void SetAdditionalMatrix(const CTransformationMatrix& matrix) = 0;
};

class IPushGraphicsState : public IPageContentItem<ctPushGraphicsState>
{
};
class IPopGraphicsState : public IPageContentItem<ctPopGraphicsState>
{
};
class IChangeTextMatrixByLeading : public ITextLevelItem<tctChangeTextMatrixByLeading>
{
};
class ICloseMarkedCommand : public IDualContentItem<ctCloseMarkedCommand, tctCloseMarkedCommand>
{
};
// Where the content goes on in its next content stream.
class IContentStreamBreak : public IDualContentItem<ctStreamBreak, tctStreamBreak>
{
};

class IDrawExternalObject : public IPageContentItem<ctDrawExternalObject>
{
public:
    virtual Orv::CString GetObjectName() const = 0;
    virtual void SetObjectName(const Orv::CString& name) = 0;
    bool IsMarkAsDeleted() const { return (GetAllAttributes() & 1) != 0; }
    void MarkAsDeleted(bool deleted) { ChangeAttributes(deleted ? 0 : 1, deleted ? 1 : 0); }
};

class IExtGStateCommand : public IPageContentItem<ctExtGState>
{
public:
    virtual Orv::CString GetObjectName() const = 0;
};

class ISetTextMatrix : public ITextLevelItem<tctSetTextMatrix>
{
public:
    virtual void GetTransformationMatrix(CTransformationMatrix& out) const = 0;
    virtual void SetTransformationMatrix(const CTransformationMatrix& matrix) = 0;
};

// Td, or TD when the leading is set to -dy as well.
class IChangeTextMatrix : public ITextLevelItem<tctChangeTextMatrix>
{
public:
    virtual void GetTransformDirection(float& dx, float& dy) const = 0;
    virtual void SetTransformDirection(float dx, float dy) = 0;
    virtual bool ShouldSetLeadingToDy() const = 0;
};

class IColorSpaceCommand : public IDualContentItem<ctColorSpace, tctColorSpace>
{
public:
    virtual Orv::CString GetSpaceName() const = 0;
    virtual bool IsForStroking() const = 0;
};

// G/g or RG/rg. The colour value has red in bits 0-7, green in 8-15 and blue in 16-23; the components
// keep what the operator gave, clamped to 0..1, so parsed colours survive a rewrite.
class IColor : public IDualContentItem<ctColor, tctColor>
{
public:
    virtual unsigned GetColor() const = 0;
    // The components become the value's bytes divided by 255.
    virtual void SetColor(unsigned color) = 0;
    virtual bool IsForStroking() const = 0;
    virtual void SetIsForStroking(bool stroking) = 0;
    // RG/rg even when the three components are equal.
    virtual bool IsRGB() const = 0;
    virtual void SetIsRGB(bool rgb) = 0;
    virtual void GetComponents(float& red, float& green, float& blue) const = 0;
    // Clamps each to 0..1 and sets the colour value from them, rounded to the nearest byte.
    virtual void SetComponents(float red, float green, float blue) = 0;
};

class ICmykColor : public IDualContentItem<ctCmykColor, tctCmykColor>
{
public:
    virtual float GetCyan() const = 0;
    virtual float GetMagneta() const = 0;
    virtual float GetYellow() const = 0;
    virtual float GetBlack() const = 0;
    virtual void SetColor(float c, float m, float y, float k) = 0;
    // From an RGB colour value; black gives 0 0 0 1.
    virtual void SetColor(unsigned color) = 0;
    virtual bool IsForStroking() const = 0;
};

class IColorSC : public IDualContentItem<ctColorSC, tctColorSC>
{
public:
    virtual void GetColorComponents(Orv::CArray<float>& out) const = 0;
    virtual bool IsForStroking() const = 0;
};

class IColorSCN : public IDualContentItem<ctColorSCN, tctColorSCN>
{
public:
    virtual void GetColorComponents(Orv::CArray<float>& out) const = 0;
    // The pattern resource name; empty when the operator has none.
    virtual Orv::CString GetPatternColorSpaceKeyName() const = 0;
    virtual bool IsForStroking() const = 0;
};

class ICharSpacing : public IDualContentItem<ctCharSpacing, tctCharSpacing>
{
public:
    virtual float GetCharSpacing() const = 0;
};
class IWordSpacing : public IDualContentItem<ctWordSpacing, tctWordSpacing>
{
public:
    virtual float GetWordSpacing() const = 0;
};
// Tz, in percent.
class IHorzScaling : public IDualContentItem<ctHorzScaling, tctHorzScaling>
{
public:
    virtual float GetScale() const = 0;
};
class ILeading : public IDualContentItem<ctLeading, tctLeading>
{
public:
    virtual float GetLeading() const = 0;
};

class IFont : public IDualContentItem<ctFont, tctFont>
{
public:
    virtual Orv::CString GetFontObjectName() const = 0;
    virtual void SetFontObjectName(const Orv::CString& name) = 0;
    virtual float GetSize() const = 0;
    virtual void SetSize(float size) = 0;
};

class IRenderMode : public IDualContentItem<ctRenderMode, tctRenderMode>
{
public:
    virtual TTextRenderingMode GetMode() const = 0;
    virtual void SetMode(TTextRenderingMode mode) = 0;
};

class ITextRise : public IDualContentItem<ctTextRise, tctTextRise>
{
public:
    virtual float GetRise() const = 0;
};

// BDC of a structure element with a marked-content id.
class IOpenMarkedCommand : public IDualContentItem<ctOpenMarkedCommand, tctOpenMarkedCommand>
{
public:
    virtual int GetMCID() const = 0;
    virtual TStructureElementType GetType() const = 0;
};

// BDC of an artifact; the subtype is used with Pagination only.
class IOpenMarkedArtefact : public IDualContentItem<ctOpenMarkedArtefact, tctOpenMarkedArtefact>
{
public:
    virtual TMarkedArtefactType GetArtefactType() const = 0;
    virtual TMarkedArtefaceSubtype GetSubtype() const = 0;
    virtual void SetSubtype(TMarkedArtefaceSubtype subtype) = 0;
};

class ILineWidth : public IDualContentItem<ctLineWidth, tctLineWidth>
{
public:
    virtual float GetLineWidth() const = 0;
    virtual void SetLineWidth(float width) = 0;
};

class ILineDashPattern : public IDualContentItem<ctLineDashPattern, tctLineDashPattern>
{
public:
    virtual void GetDashPattern(Orv::CArray<float>& out) const = 0;
    virtual float GetPhase() const = 0;
};

// Any operator without a class of its own: its operands and operator as PDF text, written back as is.
class IUndefinedContentItem : public IDualContentItem<ctUndefined, tctUndefined>
{
public:
    virtual Orv::CString GetString() const = 0;
    virtual void SetString(const Orv::CString& text) = 0;
};

class IRectanglePath : public IPathItem<pctRectangle>
{
public:
    virtual void GetRect(float& x, float& y, float& width, float& height) const = 0;
    virtual void SetRect(float x, float y, float width, float height) = 0;
};

class IPathCurrentPoint : public IPathItem<pctMoveTo>
{
public:
    virtual void GetCurrentPoint(float& x, float& y) const = 0;
    virtual void SetCurrentPoint(float x, float y) = 0;
};

class IPathLineTo : public IPathItem<pctLineTo>
{
public:
    virtual void GetFinishPoint(float& x, float& y) const = 0;
    virtual void SetFinishPoint(float x, float y) = 0;
};

// c: two control points and the end point.
class IPathCubicBezierC : public IPathItem<pctCurveC>
{
public:
    virtual CFloatPoint GetPoint1() const = 0;
    virtual CFloatPoint GetPoint2() const = 0;
    virtual CFloatPoint GetPoint3() const = 0;
    virtual void SetPoint1(const CFloatPoint& p) = 0;
    virtual void SetPoint2(const CFloatPoint& p) = 0;
    virtual void SetPoint3(const CFloatPoint& p) = 0;
};

// v: the first control point is the current point.
class IPathCubicBezierV : public IPathItem<pctCurveV>
{
public:
    virtual CFloatPoint GetPoint2() const = 0;
    virtual CFloatPoint GetPoint3() const = 0;
    virtual void SetPoint2(const CFloatPoint& p) = 0;
    virtual void SetPoint3(const CFloatPoint& p) = 0;
};

// y: the end point doubles as the second control point.
class IPathCubicBezierY : public IPathItem<pctCurveY>
{
public:
    virtual CFloatPoint GetPoint1() const = 0;
    virtual CFloatPoint GetPoint3() const = 0;
    virtual void SetPoint1(const CFloatPoint& p) = 0;
    virtual void SetPoint3(const CFloatPoint& p) = 0;
};

class IPathCloseSubpath : public IPathItem<pctClose>
{
};
class IPathClipNonZeroWindingRule : public IPathItem<pctClipNonZero>
{
};
class IPathClipEvenOddRule : public IPathItem<pctClipEvenOdd>
{
};

} // namespace Pagewright
