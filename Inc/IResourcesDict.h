#pragma once

#include "IPdfTypifiedItem.h"

#include "Orv/String.h"

namespace Pagewright
{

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

    // /ProcSet: a single name reads as a one-item list, and adding to it makes an array of both.
    virtual int GetProcSetCount() const = 0;
    // -1 for a name outside the five, an item that is no name, and an index past the end.
    virtual TProcSetEntry GetProcSetItem(int index) const = 0;
    virtual void RemoveProcSetItem(int index) = 0;
    virtual void RemoveAllProcSetItems() = 0;
    // A value outside the five is an internal error.
    virtual void AddProcSetItem(TProcSetEntry entry) = 0;

    // Copies (deeply) every top-level entry of the other dictionary into this one, replacing what a key
    // held: a category both hold ends as the other's. Null does nothing.
    virtual void MergeWith(const IResourcesDict* other) = 0;

    ~IResourcesDict() override = default;
};

} // namespace Pagewright
