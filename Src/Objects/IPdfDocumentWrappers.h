#pragma once

// How the document reaches its pages, catalog and typed wrappers, which the layers above it make.
// Implemented by CPdfDocumentWrappers; used by CPdfDocument.

#include "Orv/Array.h"

namespace Pagewright
{

class CPdfArray;
class CPdfDocument;
class CPdfObject;
class CPdfValue;
class CTypifiedObjectsContainer;
class IPageObject;
class IPagesObject;
class IPdfObject;
class IPdfTypifiedTrailer;
class IResourcesDict;

// The document's side that stands on typed wrappers: the wrapper cache with the trailer's values, the
// catalog, the page list and the placeholder resources. The document-level dictionaries sit above the
// objects, so the layer that wraps them makes this for each document it creates (CPdfDocumentWrappers)
// and hands it down; the document forwards its page operations here.
class IPdfDocumentWrappers
{
public:
    virtual ~IPdfDocumentWrappers() = default;

    virtual CTypifiedObjectsContainer& GetTypifiedContainer() = 0;
    virtual IPdfTypifiedTrailer* GetTypifiedTrailer() = 0;
    // The trailer's /Root and /Info references and its /ID array, null when absent.
    virtual const CPdfValue* GetRootRef() const = 0;
    virtual const CPdfValue* GetInfoRef() const = 0;
    virtual const CPdfArray* GetId() const = 0;

    virtual void CreateCatalog() = 0;
    virtual IPagesObject* FindPagesRoot() = 0;
    virtual IPagesObject& GetOrCreatePagesRoot() = 0;
    virtual void MendMissingPagesRoot() = 0;
    virtual bool YieldsPage() = 0;
    virtual void InvalidatePagesCache() = 0;
    virtual int GetPagesCount() = 0;
    virtual void GetAllPagesPdfObjects(Orv::CArray<IPdfObject*>& pages) = 0;
    virtual IPageObject* GetPage(int index) = 0;
    // The index of the page whose object has the object's unique id, -1 when none.
    virtual int GetPageIndexByObject(const IPdfObject& object) = 0;
    virtual IPageObject* AddPage() = 0;
    virtual void SwapPages(int first, int second) = 0;
    virtual void RenumberPages(const Orv::CArray<int>& order) = 0;
    virtual void RemovePage(int index) = 0;
    virtual IResourcesDict& GetOrCreateFakeResources() = 0;
    virtual IResourcesDict* GetFakeResources() const = 0;

    // Copies the page at the index of this document, with what it uses, into the target (see
    // CPdfDocument::CopyObjectsFromPage) and answers the page's copy.
    virtual CPdfObject* CopyPageInto(CPdfDocument& target, int index, bool withCatalogEntries) = 0;
};

} // namespace Pagewright
