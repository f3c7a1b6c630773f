#pragma once

// The implementation of a path: its construction and painting items. Registered for clients to create.

#include "IContent.h"
#include "ItemList.h"

namespace Pagewright
{

class CPathConstructionImpl final : public IPathConstruction
{
public:
    int Count() const override { return m_items.Count(); }
    IPathConstructionItem* Item(int index) override { return m_items.At(index); }
    const IPathConstructionItem* Item(int index) const override { return m_items.At(index); }
    TPathPaintingType GetPathPaintingType() const override { return m_painting; }
    void SetPathPaintingType(TPathPaintingType type) override { m_painting = type; }
    void GetMatrix(CTransformationMatrix& out) const override { out = m_matrix; }
    void SetMatrix(const CTransformationMatrix& matrix) override { m_matrix = matrix; }
    void AddRectPath(float x, float y, float width, float height) override;
    void SetStartPathPoint(float x, float y) override;
    void AddLineToPathToPoint(float x, float y) override;
    void AddCubicBezierCPath(const CFloatPoint& p1, const CFloatPoint& p2, const CFloatPoint& p3) override;
    void AddCubicBezierVPath(const CFloatPoint& p2, const CFloatPoint& p3) override;
    void AddCubicBezierYPath(const CFloatPoint& p1, const CFloatPoint& p3) override;
    void AddClippingNonzeroWindingNumberRule() override;
    void AddClippingEvenOddRule() override;
    void CloseSubpath() override;
    void Serialize(Orv::CArchive& archive) override;

private:
    CItemList<IPathConstructionItem> m_items;
    TPathPaintingType m_painting = ppFill;
    CTransformationMatrix m_matrix;
};

} // namespace Pagewright
