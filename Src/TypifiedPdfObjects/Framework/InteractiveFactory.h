#pragma once

// How pages and the catalog reach the annotation and form wrappers of the layer above them.

#include "IAcroForm.h"
#include "IAnnotationObject.h"
#include "IPerms.h"
#include "PdfTypifiedItem.h"

namespace Pagewright
{

// Annotations and forms are wrapped in a layer above the pages and the catalog. That layer installs its
// factory here when the library loads, and the pages and the catalog reach those wrappers through it.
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
    // The interactive form under the catalog's /AcroForm, direct or indirect; null without a dictionary.
    virtual IAcroForm* GetAcroForm(CPdfTypifiedItem& catalog) = 0;
    // As GetAcroForm; without a dictionary, a new empty form object that /AcroForm references.
    virtual IAcroForm& GetOrCreateAcroForm(CPdfTypifiedItem& catalog) = 0;
    // The permissions dictionary under the catalog's /Perms; null without one.
    virtual IPerms* GetPermissions(CPdfTypifiedItem& catalog) = 0;

    // The installed factory; an internal error before one is installed.
    static IInteractiveFactory& Get();
    static void Install(IInteractiveFactory* factory);

protected:
    ~IInteractiveFactory() = default;
};

} // namespace Pagewright
