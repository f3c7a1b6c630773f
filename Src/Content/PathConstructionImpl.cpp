#include "PathConstructionImpl.h"

#include "ClassRegistration.h"
#include "ContentItems.h"

namespace Pagewright
{

void CPathConstructionImpl::AddRectPath(float x, float y, float width, float height)
{
    m_items.Add(new CRectanglePathImpl(x, y, width, height));
}

void CPathConstructionImpl::SetStartPathPoint(float x, float y)
{
    m_items.Add(new CPathCurrentPointImpl(x, y));
}

void CPathConstructionImpl::AddLineToPathToPoint(float x, float y)
{
    m_items.Add(new CPathLineToImpl(x, y));
}

void CPathConstructionImpl::AddCubicBezierCPath(const CFloatPoint& p1, const CFloatPoint& p2,
                                                const CFloatPoint& p3)
{
    m_items.Add(new CPathCubicBezierC(p1, p2, p3));
}

void CPathConstructionImpl::AddCubicBezierVPath(const CFloatPoint& p2, const CFloatPoint& p3)
{
    m_items.Add(new CPathCubicBezierV(p2, p3));
}

void CPathConstructionImpl::AddCubicBezierYPath(const CFloatPoint& p1, const CFloatPoint& p3)
{
    m_items.Add(new CPathCubicBezierY(p1, p3));
}

void CPathConstructionImpl::AddClippingNonzeroWindingNumberRule()
{
    m_items.Add(new CPathClipNonZeroWindingRule);
}

void CPathConstructionImpl::AddClippingEvenOddRule()
{
    m_items.Add(new CPathClipEvenOddRule);
}

void CPathConstructionImpl::CloseSubpath()
{
    m_items.Add(new CPathCloseSubpath);
}

void CPathConstructionImpl::Serialize(Orv::CArchive& archive)
{
    using namespace ContentArchive;
    // Version 1 adds the matrix.
    const int version = Version(archive, 1);
    Items(archive, m_items.Items());
    Small(archive, m_painting);
    Words(archive, *this);
    if (version >= 1)
        Matrix(archive, m_matrix);
}

} // namespace Pagewright

PAGEWRIGHT_REGISTER_CLASS(Pagewright::CPathConstructionImpl, L"Pagewright.IPathConstruction");
