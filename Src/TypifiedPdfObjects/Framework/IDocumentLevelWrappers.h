#pragma once

// How the framework and the dictionaries beside the pages reach the catalog, information and page
// wrappers. Implemented by CPdfDocumentWrappers; used by the wrapper cache, destinations and structure
// elements.

#include "ICatalogObject.h"
#include "IDocumentInfoObject.h"
#include "IPageObject.h"

#include "Orv/Object.h"

namespace Pagewright
{

class CPdfObject;
class CPdfTypifiedItem;
class CTypifiedObjectsContainer;

// Makes the wrappers of the document-level dictionaries that the framework and the dictionaries beside
// them reach: the trailer's catalog and information dictionary, and the pages that destinations and
// structure elements name. Those wrappers belong to the layer above them; the document's wrappers hand
// one of these to its container.
class IDocumentLevelWrappers
{
public:
    virtual Orv::CPtr<ICatalogObject> MakeCatalog(CPdfObject& object,
                                                  CTypifiedObjectsContainer& container) = 0;
    virtual Orv::CPtr<IDocumentInfoObject> MakeInfoDict(CPdfObject& object,
                                                        CTypifiedObjectsContainer& container) = 0;
    // The owner's page wrapper of the object, as CPdfTypifiedItem::GetTypifiedObject gives it: null when
    // the object is missing or has no dictionary.
    virtual IPageObject* PageOf(CPdfTypifiedItem& owner, CPdfObject* object) = 0;
    // The same made when missing, over an empty dictionary when the object has none.
    virtual IPageObject& GetOrCreatePageOf(CPdfTypifiedItem& owner, CPdfObject& object) = 0;

protected:
    ~IDocumentLevelWrappers() = default;
};

} // namespace Pagewright
