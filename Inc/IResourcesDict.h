#pragma once

// Public interface of resource dictionaries: the fonts, XObjects, colour spaces, graphics states and other
// resources a content stream names. Reached from pages, form XObjects and the interactive form's default
// resources.

#include "IPdfTypifiedItem.h"
#include "IXObjectObject.h"

#include "Orv/Array.h"
#include "Orv/String.h"

namespace Pagewright
{

class IColorSpacesDict;
class IExtGState;
class IFontsDict;
class IPropertiesDict;
template <class I>
class IPdfTypifiedDictDict;

// The procedure sets of /ProcSet; -1 stands for a name that is none of them.
enum TProcSetEntry : int
{
    ProcSetPDF = 0,
    ProcSetText = 1,
    ProcSetImageB = 2,
    ProcSetImageC = 3,
    ProcSetImageI = 4,
};

// A resource dictionary: the names a content stream uses for XObjects, fonts, colour spaces, graphics
// states, properties, patterns and shadings, and its procedure sets.
class ORV_INTERFACE IResourcesDict : public IPdfTypifiedItem
{
public:
    // The entries of /XObject (a reference followed), walked by position: a position is valid only while
    // /XObject is unchanged, -1 meaning none.
    virtual int GetXObjectsCount() const = 0;
    virtual int GetXObjectFirstPosition() const = 0;
    virtual int GetXObjectNextPosition(int position) const = 0;
    // The name at a position; without /XObject an internal error.
    virtual Orv::CString GetXObjectKey(int position) const = 0;
    // The resources of the form XObject at a position; null for another XObject or a form without any.
    virtual IResourcesDict* GetXObjectResources(int position) = 0;
    // The resources of the tiling patterns of /Pattern (a reference followed), in the order of their
    // positions; shading patterns, and tiling patterns without resources, add none.
    virtual void GetPatternResources(Orv::CArray<IResourcesDict*>& resources) = 0;
    // The XObject of the reference under the name (or at a position), typed by its /Subtype (image, form
    // or PostScript); null for anything else.
    virtual IXObjectObject* GetXObject(const Orv::CString& name) = 0;
    virtual IXObjectObject* GetXObject(int position) = 0;
    // The XObject of that type under the name; a missing one, or one of another type, is replaced by a
    // new object of the type (with no data yet). A type outside the three removes the name and answers
    // null.
    virtual IXObjectObject* GetOrCreateXObject(const Orv::CString& name, TXObjectType type) = 0;
    // Makes the name refer to the XObject's object (not a copy); null removes the name.
    virtual void SetXObject(const Orv::CString& name, IXObjectObject* xobject) = 0;

    // /ProcSet: a single name reads as a one-item list, and adding to it makes an array of both.
    virtual int GetProcSetCount() const = 0;
    // -1 for a name outside the five, an item that is no name, and an index past the end.
    virtual TProcSetEntry GetProcSetItem(int index) const = 0;
    virtual void RemoveProcSetItem(int index) = 0;
    virtual void RemoveAllProcSetItems() = 0;
    // A value outside the five is an internal error.
    virtual void AddProcSetItem(TProcSetEntry entry) = 0;

    // The sub-dictionaries; the getters answer null when the key holds no dictionary, the get-or-create
    // forms store a new empty one first. Fonts may live in an object of their own: asObject moves a
    // direct fonts dictionary into one.
    virtual IFontsDict* GetFonts() = 0;
    virtual IFontsDict* GetOrCreateFonts(bool asObject) = 0;
    // Stores the fonts wrapper's dictionary under /Font; another implementation is an internal error.
    virtual IFontsDict* SetFonts(IFontsDict* fonts) = 0;
    virtual IColorSpacesDict* GetColorSpaces() = 0;
    virtual IColorSpacesDict* GetOrCreateColorSpaces() = 0;
    virtual IPdfTypifiedDictDict<IExtGState>* GetExtGState() = 0;
    virtual IPdfTypifiedDictDict<IExtGState>* GetOrCreateExtGState() = 0;
    virtual IPropertiesDict* GetProperties() = 0;
    virtual IPropertiesDict* GetOrCreateProperties() = 0;

    // Copies (deeply) every top-level entry of the other dictionary into this one, replacing what a key
    // held: a category both hold ends as the other's. Null does nothing.
    virtual void MergeWith(const IResourcesDict* other) = 0;

    ~IResourcesDict() override = default;
};

} // namespace Pagewright
