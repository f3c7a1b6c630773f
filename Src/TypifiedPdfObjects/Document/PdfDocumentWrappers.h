#pragma once

// The document's pages, catalog and wrapper cache, and the maker of whole documents. Made with each
// document; used through the document by every layer above the objects.

#include "IDocumentLevelWrappers.h"
#include "IPdfDocumentWrappers.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Object.h"

#include <vector>

namespace Pagewright
{

class CPageObjectImpl;
class CPagesObjectImpl;
class CPdfDictionary;
class CPdfDocument;
class IResourcesDict;

// The document's wrappers: its wrapper cache, whose catalog and information wrappers it makes, the
// catalog and the page list over the page tree, and the placeholder resources. Every document the
// library works on through typed wrappers is made by CreateDocument, which gives it its wrappers; those
// hand out annotations and forms through the interactive factory the document is made with.
class CPdfDocumentWrappers final : public IPdfDocumentWrappers, private IDocumentLevelWrappers
{
public:
    // A new document with its wrappers and no catalog yet (CreateCatalog, or the file reader, gives it
    // one). Without an interactive factory (a document that never wraps annotations or forms), asking it
    // for an annotation or a form is an internal error; CInteractiveFactoryImpl::CreateDocument makes
    // documents with one.
    static Orv::CPtr<CPdfDocument> CreateDocument(IInteractiveFactory* interactive);

    CPdfDocumentWrappers(CPdfDocument& document, IInteractiveFactory* interactive);
    CPdfDocumentWrappers(const CPdfDocumentWrappers&) = delete;
    CPdfDocumentWrappers& operator=(const CPdfDocumentWrappers&) = delete;
    ~CPdfDocumentWrappers() override;

    CTypifiedObjectsContainer& GetTypifiedContainer() override { return m_container; }
    IPdfTypifiedTrailer* GetTypifiedTrailer() override { return &m_container; }
    const CPdfValue* GetRootRef() const override { return m_container.GetRootRef(); }
    const CPdfValue* GetInfoRef() const override { return m_container.GetInfoRef(); }
    const CPdfArray* GetId() const override { return m_container.GetId(); }

    // The page operations as CPdfDocument describes them.
    void CreateCatalog() override;
    IPagesObject* FindPagesRoot() override;
    IPagesObject& GetOrCreatePagesRoot() override;
    void MendMissingPagesRoot() override;
    bool YieldsPage() override;
    void InvalidatePagesCache() override { m_pagesListed = false; }
    int GetPagesCount() override;
    void GetAllPagesPdfObjects(Orv::CArray<IPdfObject*>& pages) override;
    IPageObject* GetPage(int index) override;
    int GetPageIndexByObject(const IPdfObject& object) override;
    IPageObject* AddPage() override;
    void SwapPages(int first, int second) override;
    void RenumberPages(const Orv::CArray<int>& order) override;
    void RemovePage(int index) override;
    IResourcesDict& GetOrCreateFakeResources() override;
    IResourcesDict* GetFakeResources() const override { return m_fakeResources.Get(); }

    // The page keeps out the other pages and page-tree nodes, and carries the attributes it inherits
    // here; with the catalog entries, those of this catalog but /Pages and /Outlines go along.
    CPdfObject* CopyPageInto(CPdfDocument& target, int index, bool withCatalogEntries) override;

private:
    // A listed page: its object, the node whose /Kids lists it, and its wrapper once asked for.
    struct CListedPage
    {
        CPdfObject* object;
        CPdfObject* parent;
        CPageObjectImpl* page;
    };

    Orv::CPtr<ICatalogObject> MakeCatalog(CPdfObject& object, CTypifiedObjectsContainer& container) override;
    Orv::CPtr<IDocumentInfoObject> MakeInfoDict(CPdfObject& object,
                                                CTypifiedObjectsContainer& container) override;
    IPageObject* PageOf(CPdfTypifiedItem& owner, CPdfObject* object) override;
    IPageObject& GetOrCreatePageOf(CPdfTypifiedItem& owner, CPdfObject& object) override;

    CPdfObject* addObject();
    // The page-tree root, null when the document has none.
    CPagesObjectImpl* pagesRoot();
    // The topmost node above the page-tree item through /Parent; the item itself when none is above it.
    CPdfObject* topNode(CPdfObject& item);
    void listPages();
    // Whether an object of the document is a dictionary of /Type /Page (this loads every object).
    bool holdsPageObject();
    CListedPage& listedPage(int index);
    CPageObjectImpl& pageOf(CListedPage& entry);
    // The node that lists the page and the page's position in its /Kids; internal error when it no
    // longer lists it (the tree changed behind the document's back without InvalidatePagesCache).
    CPagesObjectImpl& parentOf(CListedPage& entry, int& position);

    CPdfDocument& m_document;
    CTypifiedObjectsContainer m_container;
    Orv::CPtr<IResourcesDict> m_fakeResources;
    CPagesObjectImpl* m_pagesRoot = nullptr;
    std::vector<CListedPage> m_pageList;
    bool m_pagesListed = false;
};

} // namespace Pagewright
