#pragma once

// The choice of an annotation's wrapper class by its /Subtype. Used by the annotation wrappers and by the
// interactive factory, through which pages and the catalog hand out annotations.

#include "IAnnotationObject.h"
#include "PdfTypifiedItem.h"

namespace Pagewright
{

// Chooses the wrapper class of an annotation by its /Subtype: Text, Link, FreeText, the four text
// markups, Stamp, Caret, Ink, Popup, FileAttachment, Redact and Widget have their own; the other
// comments (Line, Square, Circle, Polygon, PolyLine, Sound) the generic markup class; every other
// subtype, and none, the base class. Reading writes nothing into the dictionary.
class CAnnotations
{
public:
    // The annotation the owner references under the key; null when the key holds no reference or it
    // leads to no dictionary.
    static IAnnotationObject* Get(CPdfTypifiedItem& owner, const Orv::CString& key);
    // The cached wrapper of the annotation object; null when the object is missing or no dictionary.
    static IAnnotationObject* Wrap(CPdfTypifiedItem& owner, CPdfObject* object);
    // A new annotation of the type in the object: a new dictionary gets /Type, /Subtype and /Rect. A
    // type outside the table is an internal error.
    static IAnnotationObject& Create(CPdfTypifiedItem& owner, CPdfObject& object, TAnnotationType type);
    // A wrapper of the copy's subtype; not cached.
    static Orv::CPtr<IPdfTypifiedObject> WrapCopy(Orv::CPtr<CPdfObject> copy,
                                                  CTypifiedObjectsContainer& cache);
};

} // namespace Pagewright
