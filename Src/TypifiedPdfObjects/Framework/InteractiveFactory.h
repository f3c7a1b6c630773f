#pragma once

// How pages, the catalog and structure references reach the annotation and form wrappers of the layers
// above them. Implemented by CInteractiveFactoryImpl; each document's wrapper cache holds one.

#include "IAcroForm.h"
#include "IAnnotationObject.h"
#include "IPdfTypifiedItem.h"
#include "IPerms.h"

#include "Orv/Object.h"

namespace Pagewright
{

class CPdfObject;
class CPdfTypifiedItem;
class CTypifiedObjectsContainer;

// Annotations and forms are wrapped in layers above the pages and the catalog. The document is made with
// the factory of those layers, which its wrapper cache hands to the pages and the catalog.
class IInteractiveFactory
{
public:
    // The wrapper of the annotation object, of its subtype's class; null when the object is missing or
    // has no dictionary.
    virtual IAnnotationObject* GetAnnotation(CPdfTypifiedItem& owner, CPdfObject* object) = 0;
    // The wrapper of a new annotation of the type in the object (which gets a filled dictionary when it
    // has none); a type outside the table is an internal error.
    virtual IAnnotationObject& CreateAnnotation(CPdfTypifiedItem& owner, CPdfObject& object,
                                                TAnnotationType type) = 0;
    // A wrapper of the copy's subtype, bound to the copy and not cached (an annotation's CreateCopy).
    virtual Orv::CPtr<IPdfTypifiedObject> WrapCopy(Orv::CPtr<CPdfObject> copy,
                                                   CTypifiedObjectsContainer& cache) = 0;
    // The interactive form under the catalog's /AcroForm, direct or indirect; null without a dictionary.
    virtual IAcroForm* GetAcroForm(CPdfTypifiedItem& catalog) = 0;
    // As GetAcroForm; without a dictionary, a new empty form object that /AcroForm references.
    virtual IAcroForm& GetOrCreateAcroForm(CPdfTypifiedItem& catalog) = 0;
    // The permissions dictionary under the catalog's /Perms; null without one.
    virtual IPerms* GetPermissions(CPdfTypifiedItem& catalog) = 0;

protected:
    ~IInteractiveFactory() = default;
};

} // namespace Pagewright
