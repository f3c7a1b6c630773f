#pragma once

#include "TypedTesting.h"

#include "CatalogObjectImpl.h"
#include "IStructureElementDict.h"
#include "IStructureTreeRootDict.h"

#include <string>

namespace StructureTesting
{

// A document whose catalog (object 1) names the structure tree root in object 2; the other objects
// come from the test.
class CTree
{
public:
    explicit CTree(const std::string& objects, int version = Pagewright::PdfVersion17)
        : m_image("1 0 obj\n<< /Type /Catalog /StructTreeRoot 2 0 R >>\nendobj\n" + objects, version),
          m_catalog(new Pagewright::CCatalogObjectImpl(Orv::CPtr<Pagewright::CPdfObject>(m_image.Object(1)),
                                                       m_image.Cache()))
    {
    }

    TypedTesting::CDocumentImage& Image() { return m_image; }
    Pagewright::CCatalogObjectImpl& Catalog() { return *m_catalog; }
    // The root bound to object 2.
    Pagewright::IStructureTreeRootDict& Root() { return m_catalog->GetOrCreateStructTreeRoot(); }
    std::string Body(int number) { return m_image.Body(number); }
    std::string Describe(Pagewright::IPdfTypifiedItem* item)
    {
        auto* typed = dynamic_cast<Pagewright::CPdfTypifiedItem*>(item);
        return typed == nullptr ? "<null>" : m_image.Describe(typed->Dict());
    }

private:
    TypedTesting::CDocumentImage m_image;
    Orv::CPtr<Pagewright::CCatalogObjectImpl> m_catalog;
};

// The element wrapper of a child (null for another kind).
inline Pagewright::IStructureElementDict* ElementChild(Pagewright::IStructureElementDict& parent, int index)
{
    return dynamic_cast<Pagewright::IStructureElementDict*>(parent.GetChildAsStructureTreeItem(index));
}

} // namespace StructureTesting
