#pragma once

#include "ICatalogObject.h"
#include "IDocumentInfoObject.h"

#include "Orv/Object.h"

namespace Pagewright
{

class CPdfObject;
class CTypifiedObjectsContainer;

// Makes the wrappers of the trailer's catalog and information dictionary, which belong to the
// document-level dictionaries above the framework: the document's wrappers hand one to its container.
class ITrailerWrappers
{
public:
    virtual Orv::CPtr<ICatalogObject> MakeCatalog(CPdfObject& object,
                                                  CTypifiedObjectsContainer& container) = 0;
    virtual Orv::CPtr<IDocumentInfoObject> MakeInfoDict(CPdfObject& object,
                                                        CTypifiedObjectsContainer& container) = 0;

protected:
    ~ITrailerWrappers() = default;
};

} // namespace Pagewright
