/*
 * Holds the archive formats, value conversions and registrations of the content items. Each
 * Serialize serves loading and saving alike, so the order of its calls is the format, and the
 * version taken first decides which later fields are present. Setters that change numbers first
 * call forgetNumbersAsRead, because the digits kept from parsing would no longer match the new
 * values. The registrations at the end tie each class to the name under which the registry creates
 * it, and ContentClassNames lists those names.
 */
#include "ContentItems.h"

#include "ClassRegistration.h"
#include "TextContentString.h"

#include <algorithm>
#include <cmath>

namespace Pagewright
{

using namespace ContentArchive;

// The spelling has to agree with the registrations at the end of the file, which cover all but the
// last two names; the text content and the path construction are not registered here.
const wchar_t* const ContentClassNames[] = {
    L"Pagewright.IConcatenateMatrixes",
    L"Pagewright.IPushGraphicsState",
    L"Pagewright.IPopGraphicsState",
    L"Pagewright.IChangeTextMatrixByLeading",
    L"Pagewright.ICloseMarkedCommand",
    L"Pagewright.IContentStreamBreak",
    L"Pagewright.IDrawExternalObject",
    L"Pagewright.IExtGStateCommand",
    L"Pagewright.ITextContentString",
    L"Pagewright.ISetTextMatrix",
    L"Pagewright.IChangeTextMatrix",
    L"Pagewright.IColorSpace",
    L"Pagewright.IColor",
    L"Pagewright.ICmykColor",
    L"Pagewright.IColorSC",
    L"Pagewright.IColorSCN",
    L"Pagewright.ICharSpacing",
    L"Pagewright.IWordSpacing",
    L"Pagewright.IHorzScaling",
    L"Pagewright.ILeading",
    L"Pagewright.IFont",
    L"Pagewright.IRenderMode",
    L"Pagewright.ITextRise",
    L"Pagewright.IOpenMarkedCommand",
    L"Pagewright.IOpenMarkedArtefact",
    L"Pagewright.ILineWidth",
    L"Pagewright.ILineDashPattern",
    L"Pagewright.IPathCurrentPoint",
    L"Pagewright.IPathLineTo",
    L"Pagewright.IPathCubicBezierC",
    L"Pagewright.IPathCubicBezierV",
    L"Pagewright.IPathCubicBezierY",
    L"Pagewright.IRectanglePath",
    L"Pagewright.IPathCloseSubpath",
    L"Pagewright.IPathClipNonZeroWindingRule",
    L"Pagewright.IPathClipEvenOddRule",
    L"Pagewright.IUndefinedContentItem",
    L"RirevoVuzuvad.Pagewright.TextContentClass",
    L"Pagewright.IPathConstruction",
};
// Taken from the array itself, so that it follows when a name is added.
const int ContentClassCount = static_cast<int>(std::size(ContentClassNames));

namespace
{

// Limits a component to 0..1: 1.5 becomes 1 and -0.2 becomes 0. SetComponents depends on it, since
// a larger value would spill into the next component's byte of the packed colour.
float clampUnit(float value)
{
    // NaN compares false both ways and becomes 0.
    return value > 1 ? 1 : (value >= 0 ? value : 0);
}

} // namespace

void CDrawExternalObject::Serialize(Orv::CArchive& archive)
{
    const int version = Version(archive, 1);
    Field(archive, m_name);
    // An archive of version 0 goes straight from the name to the words; reading the reserved field
    // there would shift everything after it.
    if (version >= 1)
        Field(archive, m_reserved);
    Words(archive, *this);
}

void CExtGStateCommand::Serialize(Orv::CArchive& archive)
{
    Version(archive, 0);
    Field(archive, m_name);
    Words(archive, *this);
}

void CChangeTextMatrix::GetTransformDirection(float& dx, float& dy) const
{
    dx = m_dx;
    dy = m_dy;
}

void CChangeTextMatrix::SetTransformDirection(float dx, float dy)
{
    // The kept digits belong to the old direction, so they go before the new one is stored.
    forgetNumbersAsRead();
    m_dx = dx;
    m_dy = dy;
}

void CChangeTextMatrix::Serialize(Orv::CArchive& archive)
{
    Version(archive, 0);
    Field(archive, m_dx);
    Field(archive, m_dy);
    Field(archive, m_setLeading);
    Words(archive, *this);
}

void CColorSpaceCommand::Serialize(Orv::CArchive& archive)
{
    Version(archive, 0);
    Field(archive, m_name);
    Field(archive, m_stroking);
    Words(archive, *this);
}

CColor::CColor(unsigned color, bool stroking, bool rgb) : m_stroking(stroking), m_rgb(rgb)
{
    // Through the setter, so that the components agree with the packed value from the start.
    SetColor(color);
}

// Red is in the lowest byte. 0x804020 gives red 0x20 / 255 = 0.125, green 0x40 / 255 = 0.251 and
// blue 0x80 / 255 = 0.502.
void CColor::SetColor(unsigned color)
{
    forgetNumbersAsRead();
    m_color = color;
    for (int i = 0; i < 3; ++i)
        m_components[i] = static_cast<float>((color >> (8 * i)) & 0xFF) / 255.0f;
}

void CColor::GetComponents(float& red, float& green, float& blue) const
{
    red = m_components[0];
    green = m_components[1];
    blue = m_components[2];
}

// The reverse of SetColor, but the components keep their full precision and only the packed value
// is rounded. 0.5 for all three gives lround(127.5) = 128 each, so 0x808080, while GetComponents
// still returns 0.5.
void CColor::SetComponents(float red, float green, float blue)
{
    forgetNumbersAsRead();
    m_components[0] = clampUnit(red);
    m_components[1] = clampUnit(green);
    m_components[2] = clampUnit(blue);
    m_color = 0;
    for (int i = 0; i < 3; ++i)
        m_color |= static_cast<unsigned>(std::lround(m_components[i] * 255.0f)) << (8 * i);
}

void CColor::Serialize(Orv::CArchive& archive)
{
    // Version 1 adds the RGB flag and the components.
    const int version = Version(archive, 1);
    Field(archive, m_color);
    Field(archive, m_stroking);
    Words(archive, *this);
    // A version 0 archive holds just the packed value, so on loading the components are worked out
    // from it. The RGB flag is not in the archive and keeps its value.
    if (version == 0)
    {
        if (archive.IsLoading())
            SetColor(m_color);
        return;
    }
    // The version 1 fields follow the words, which leaves the part shared with version 0 the same
    // in both.
    Field(archive, m_rgb);
    for (float& component : m_components)
        Field(archive, component);
}

// The values are stored as given, without the limiting that CColor applies.
void CCmykColor::SetColor(float c, float m, float y, float k)
{
    forgetNumbersAsRead();
    m_cmyk[0] = c;
    m_cmyk[1] = m;
    m_cmyk[2] = y;
    m_cmyk[3] = k;
}

// Converts a packed RGB value, red in the lowest byte. The strongest component sets the black, and
// the others are measured against it: 0x000080 has r = 0.502 and g = b = 0, so c = 0, m = y = 1
// and k = 0.498.
void CCmykColor::SetColor(unsigned color)
{
    forgetNumbersAsRead();
    const float r = static_cast<float>(color & 0xFF) / 255.0f;
    const float g = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    const float white = std::max({r, g, b});
    // Pure black would divide by zero below, so it is set directly as black ink alone.
    if (white == 0)
    {
        SetColor(0, 0, 0, 1);
        return;
    }
    SetColor((white - r) / white, (white - g) / white, (white - b) / white, 1 - white);
}

void CCmykColor::Serialize(Orv::CArchive& archive)
{
    Version(archive, 0);
    for (float& value : m_cmyk)
        Field(archive, value);
    Field(archive, m_stroking);
    Words(archive, *this);
}

void CColorSC::Serialize(Orv::CArchive& archive)
{
    // Version 1 adds the attribute words, so a deleted item stays deleted.
    const int version = Version(archive, 1);
    Floats(archive, m_components);
    Field(archive, m_stroking);
    // A version 0 archive ends with the stroking flag; asking it for the words would read into the
    // next object.
    if (version >= 1)
        Words(archive, *this);
}

void CColorSCN::Serialize(Orv::CArchive& archive)
{
    // Laid out as CColorSC with the pattern name between the components and the flag; the words
    // again come only from version 1 on.
    const int version = Version(archive, 1);
    Floats(archive, m_components);
    Field(archive, m_pattern);
    Field(archive, m_stroking);
    if (version >= 1)
        Words(archive, *this);
}

void CFont::Serialize(Orv::CArchive& archive)
{
    Version(archive, 0);
    Field(archive, m_name);
    Field(archive, m_size);
    Words(archive, *this);
}

void CRenderMode::Serialize(Orv::CArchive& archive)
{
    Version(archive, 0);
    Small(archive, m_mode);
    Words(archive, *this);
}

void COpenMarkedCommand::Serialize(Orv::CArchive& archive)
{
    Version(archive, 0);
    Field(archive, m_mcid);
    Small(archive, m_type);
    Words(archive, *this);
}

void COpenMarkedArtefact::Serialize(Orv::CArchive& archive)
{
    const int version = Version(archive, 1);
    Small(archive, m_type);
    // From a version 0 archive the subtype is not read and keeps the value the object was created
    // with.
    if (version >= 1)
        Small(archive, m_subtype);
    Words(archive, *this);
}

void CLineDashPatternImpl::Serialize(Orv::CArchive& archive)
{
    Version(archive, 0);
    Floats(archive, m_pattern);
    Field(archive, m_phase);
    Words(archive, *this);
}

void CUndefinedContentItem::Serialize(Orv::CArchive& archive)
{
    Version(archive, 0);
    Field(archive, m_text);
    Words(archive, *this);
}

void CPathCurrentPointImpl::GetCurrentPoint(float& x, float& y) const
{
    x = m_x;
    y = m_y;
}

void CPathCurrentPointImpl::SetCurrentPoint(float x, float y)
{
    forgetNumbersAsRead();
    m_x = x;
    m_y = y;
}

void CPathLineToImpl::GetFinishPoint(float& x, float& y) const
{
    x = m_x;
    y = m_y;
}

void CPathLineToImpl::SetFinishPoint(float x, float y)
{
    forgetNumbersAsRead();
    m_x = x;
    m_y = y;
}

void CRectanglePathImpl::GetRect(float& x, float& y, float& width, float& height) const
{
    x = m_rect[0];
    y = m_rect[1];
    width = m_rect[2];
    height = m_rect[3];
}

// A corner with a width and a height, not two corners, stored in the order of the operands of re.
// The sizes are not normalised, so a negative one is kept.
void CRectanglePathImpl::SetRect(float x, float y, float width, float height)
{
    forgetNumbersAsRead();
    m_rect[0] = x;
    m_rect[1] = y;
    m_rect[2] = width;
    m_rect[3] = height;
}

void CRectanglePathImpl::Serialize(Orv::CArchive& archive)
{
    Version(archive, 0);
    for (float& value : m_rect)
        Field(archive, value);
    Words(archive, *this);
}

// Undoes x' = a*x + c*y + e, y' = b*x + d*y + f. For {2, 0, 0, 4, 10, 20} det is 8 and the result
// is {0.5, 0, 0, 0.25, -5, -5}, which takes (12, 24) back to (1, 1).
CTransformationMatrix CTransformationMatrix::Inverted() const
{
    const float det = a * d - b * c;
    // A matrix that flattens the plane has no inverse, so callers must not pass one. The
    // comparison is exact: a tiny determinant gets through and gives very large values.
    if (det == 0)
        ORV_INTERNAL_ERROR();
    return {d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
}

} // namespace Pagewright

using namespace Pagewright;

PAGEWRIGHT_REGISTER_CLASS(CConcatenateMatrixes, L"Pagewright.IConcatenateMatrixes");
// CContentImpl creates the pair that isolates content by this name and the next, so a change here
// has to be made there as well.
PAGEWRIGHT_REGISTER_CLASS(CPushGraphicsState, L"Pagewright.IPushGraphicsState");
PAGEWRIGHT_REGISTER_CLASS(CPopGraphicsState, L"Pagewright.IPopGraphicsState");
PAGEWRIGHT_REGISTER_CLASS(CChangeTextMatrixByLeading, L"Pagewright.IChangeTextMatrixByLeading");
PAGEWRIGHT_REGISTER_CLASS(CCloseMarkedCommand, L"Pagewright.ICloseMarkedCommand");
PAGEWRIGHT_REGISTER_CLASS(CContentStreamBreak, L"Pagewright.IContentStreamBreak");
PAGEWRIGHT_REGISTER_CLASS(CDrawExternalObject, L"Pagewright.IDrawExternalObject");
PAGEWRIGHT_REGISTER_CLASS(CExtGStateCommand, L"Pagewright.IExtGStateCommand");
PAGEWRIGHT_REGISTER_CLASS(CTextContentString, L"Pagewright.ITextContentString");
PAGEWRIGHT_REGISTER_CLASS(CSetTextMatrix, L"Pagewright.ISetTextMatrix");
PAGEWRIGHT_REGISTER_CLASS(CChangeTextMatrix, L"Pagewright.IChangeTextMatrix");
// The registered name does not always follow from the class name: CColorSpaceCommand is
// IColorSpace, and the classes ending in Impl drop that ending.
PAGEWRIGHT_REGISTER_CLASS(CColorSpaceCommand, L"Pagewright.IColorSpace");
PAGEWRIGHT_REGISTER_CLASS(CColor, L"Pagewright.IColor");
PAGEWRIGHT_REGISTER_CLASS(CCmykColor, L"Pagewright.ICmykColor");
PAGEWRIGHT_REGISTER_CLASS(CColorSC, L"Pagewright.IColorSC");
PAGEWRIGHT_REGISTER_CLASS(CColorSCN, L"Pagewright.IColorSCN");
PAGEWRIGHT_REGISTER_CLASS(CCharSpacing, L"Pagewright.ICharSpacing");
PAGEWRIGHT_REGISTER_CLASS(CWordSpacing, L"Pagewright.IWordSpacing");
PAGEWRIGHT_REGISTER_CLASS(CHorzScaling, L"Pagewright.IHorzScaling");
PAGEWRIGHT_REGISTER_CLASS(CLeading, L"Pagewright.ILeading");
PAGEWRIGHT_REGISTER_CLASS(CFont, L"Pagewright.IFont");
PAGEWRIGHT_REGISTER_CLASS(CRenderMode, L"Pagewright.IRenderMode");
PAGEWRIGHT_REGISTER_CLASS(CTextRise, L"Pagewright.ITextRise");
PAGEWRIGHT_REGISTER_CLASS(COpenMarkedCommand, L"Pagewright.IOpenMarkedCommand");
PAGEWRIGHT_REGISTER_CLASS(COpenMarkedArtefact, L"Pagewright.IOpenMarkedArtefact");
PAGEWRIGHT_REGISTER_CLASS(CLineWidthImpl, L"Pagewright.ILineWidth");
PAGEWRIGHT_REGISTER_CLASS(CLineDashPatternImpl, L"Pagewright.ILineDashPattern");
PAGEWRIGHT_REGISTER_CLASS(CPathCurrentPointImpl, L"Pagewright.IPathCurrentPoint");
PAGEWRIGHT_REGISTER_CLASS(CPathLineToImpl, L"Pagewright.IPathLineTo");
PAGEWRIGHT_REGISTER_CLASS(CPathCubicBezierC, L"Pagewright.IPathCubicBezierC");
PAGEWRIGHT_REGISTER_CLASS(CPathCubicBezierV, L"Pagewright.IPathCubicBezierV");
PAGEWRIGHT_REGISTER_CLASS(CPathCubicBezierY, L"Pagewright.IPathCubicBezierY");
PAGEWRIGHT_REGISTER_CLASS(CRectanglePathImpl, L"Pagewright.IRectanglePath");
PAGEWRIGHT_REGISTER_CLASS(CPathCloseSubpath, L"Pagewright.IPathCloseSubpath");
PAGEWRIGHT_REGISTER_CLASS(CPathClipNonZeroWindingRule, L"Pagewright.IPathClipNonZeroWindingRule");
PAGEWRIGHT_REGISTER_CLASS(CPathClipEvenOddRule, L"Pagewright.IPathClipEvenOddRule");
PAGEWRIGHT_REGISTER_CLASS(CUndefinedContentItem, L"Pagewright.IUndefinedContentItem");
