#pragma once

// Public interface of the document's trailer: catalog, information dictionary, identifier and version.
// Reached through IPdfDocument::GetTypifiedTrailer.

#include "ICatalogObject.h"
#include "IDocumentInfoObject.h"
#include "IPdfTypifiedItem.h"
#include "PdfCryptionInfo.h"

namespace Pagewright
{

// The document's trailer: catalog, information dictionary, file identifier and version.
class ORV_INTERFACE IPdfTypifiedTrailer : public virtual Orv::IObject
{
public:
    // The catalog; internal error for a document that has none yet.
    virtual ICatalogObject* GetRoot() = 0;
    virtual IDocumentInfoObject* GetInfoDict() = 0;
    // The information dictionary, made as a new object with an empty dictionary when there is none.
    virtual IDocumentInfoObject* GetOrCreateInfoDict() = 0;
    // The two /ID strings when the identifier has exactly two; otherwise both stay untouched.
    virtual void GetId(TCryptBytes& first, TCryptBytes& second) const = 0;
    // -1 until set; 0 to 7 for PDF 1.0 to 1.7, 8 for later versions.
    virtual TPdfFileVersion GetVersion() const = 0;
    ~IPdfTypifiedTrailer() override = default;
};

} // namespace Pagewright
