#pragma once

#include "IAnnotationObject.h"
#include "PdfTypifiedItem.h"

namespace Pagewright
{

// Annotations are wrapped in a layer above the pages. That layer installs its factory here when the
// library loads, and the pages reach the annotation wrappers through it.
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

    // The installed factory; an internal error before one is installed.
    static IInteractiveFactory& Get();
    static void Install(IInteractiveFactory* factory);

protected:
    ~IInteractiveFactory() = default;
};

} // namespace Pagewright
