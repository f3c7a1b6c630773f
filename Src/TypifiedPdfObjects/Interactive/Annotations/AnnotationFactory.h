#pragma once

// The choice of an annotation's wrapper class by its /Subtype, among the classes of this layer. Used by
// the interactive factory (which adds the widget) and, through the document's factory, by the annotation
// wrappers.

#include "IAnnotationObject.h"
#include "PdfTypifiedItem.h"

namespace Pagewright
{

// Chooses the wrapper class of an annotation by its /Subtype: Text, Link, FreeText, the four text
// markups, Stamp, Caret, Ink, Popup, FileAttachment and Redact have their own; the other comments (Line,
// Square, Circle, Polygon, PolyLine, Sound) the generic markup class; every other subtype, and none, the
// base class. Widgets are the forms' (CInteractiveFactoryImpl), so everybody else reaches annotations
// through the document's interactive factory. Reading writes nothing into the dictionary.
class CAnnotations
{
public:
    // The annotation the owner references under the key, as the document's interactive factory wraps
    // it; null when the key holds no reference or it leads to no dictionary.
    static IAnnotationObject* Get(CPdfTypifiedItem& owner, const Orv::CString& key);

    // The subtype of the annotation object (of the copy); unknown for a missing object or no dictionary.
    static TAnnotationType TypeOf(const CPdfTypifiedItem& owner, CPdfObject* object);
    static TAnnotationType TypeOfCopy(CPdfObject& copy, CTypifiedObjectsContainer& cache);
    // The cached wrapper of the annotation object; null when the object is missing or no dictionary.
    static IAnnotationObject* Wrap(CPdfTypifiedItem& owner, CPdfObject* object);
    // A new annotation of the type in the object: a new dictionary gets /Type, /Subtype and /Rect. A
    // type outside the table is an internal error.
    static IAnnotationObject& Create(CPdfTypifiedItem& owner, CPdfObject& object, TAnnotationType type);
    // A wrapper of the copy's subtype; not cached.
    static Orv::CPtr<IPdfTypifiedObject> WrapCopy(Orv::CPtr<CPdfObject> copy,
                                                  CTypifiedObjectsContainer& cache);

    // As Create, with the wrapper class T (of a layer above).
    template <class T>
    static T& CreateAs(CPdfTypifiedItem& owner, CPdfObject& object, TAnnotationType type)
    {
        const bool created = giveDictionary(owner, object, type);
        T& annotation = owner.GetOrCreateTypifiedObject<T>(&object);
        if (created)
            annotation.FillRequiredFields();
        return annotation;
    }

private:
    // Gives an object without a dictionary a new one of /Type /Annot and the type's /Subtype; whether it
    // did. A class of several subtypes (the generic markup, the base) learns its subtype from it, before
    // the class fills the rest.
    static bool giveDictionary(CPdfTypifiedItem& owner, CPdfObject& object, TAnnotationType type);
};

} // namespace Pagewright
