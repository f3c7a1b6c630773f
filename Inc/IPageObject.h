#pragma once

// Public interface of the page tree: its nodes and pages, with their inheritable attributes, resources,
// content streams and annotations. Clients reach pages through IPdfDocument.

#include "IAnnotationObject.h"
#include "IFileSpecification.h"
#include "IMetadataObject.h"
#include "IPdfTypifiedItem.h"
#include "IResourcesDict.h"
#include "IStreamObject.h"
#include "PdfFloatRect.h"

#include "Orv/Array.h"

namespace Pagewright
{

class IImageObject;
class ITransparencyGroupXObject;

class IPagesObject;

// The kind of a page-tree item.
enum TPagesTreeItemType : int
{
    PagesTreeNode = 0, // /Type /Pages
    PagesTreePage = 1, // /Type /Page
};

// What the nodes and the pages of the page tree share. Inheritable attributes (/MediaBox, /CropBox,
// /Rotate, /Resources) are read through the ancestors on every call and never written into the item
// by a read; CopyInheretedProperties writes them into the item before it moves.
class ORV_INTERFACE IPagesTreeItem : public IPdfTypifiedObject
{
public:
    virtual TPagesTreeItemType GetType() const = 0;
    // The node named by /Parent, or null.
    virtual IPagesObject* GetParent() = 0;
    // The item's position among its parent's kids; internal error without parent or when the parent
    // does not hold it.
    virtual int FindItemIndexInParentPages() const = 0;
    // The item's /MediaBox, else the nearest ancestor's; false when none has one.
    virtual bool GetMediaBox(CFloatRect& rect) const = 0;
    virtual void SetMediaBox(const CFloatRect& rect) = 0;
    // The item's /CropBox, else the nearest ancestor's (no fall-back to the media box).
    virtual bool GetCropBox(CFloatRect& rect) const = 0;
    virtual void SetCropBox(const CFloatRect& rect) = 0;
    // The item's /Resources, else the nearest ancestor's (shared: a resource added through it is seen
    // by every item that inherits it); null when none has one. Nothing is written into the item.
    virtual IResourcesDict* GetResources() = 0;
    // As GetResources; without any, a new empty dictionary of the item's own.
    virtual IResourcesDict& GetOrCreateResources() = 0;
    // The dictionary itself goes under /Resources (shared with where it came from); null stores an
    // empty one.
    virtual void SetResources(IResourcesDict* resources) = 0;
    // The item's /Rotate, else the nearest ancestor's, else 0; the value as written (not normalised).
    virtual int GetRotate() const = 0;
    virtual void SetRotate(int degrees) = 0;
    // Writes into the item the boxes, rotation and resources it takes from its ancestors, so that it
    // keeps them under another parent or in another document.
    virtual void CopyInheretedProperties() = 0;
    ~IPagesTreeItem() override = default;
};

// A node of the page tree (/Type /Pages). /Count is kept by the operations that change the kids: a
// change of n pages below a node changes its /Count and every ancestor's by n.
class ORV_INTERFACE IPagesObject : public IPagesTreeItem
{
public:
    // Entries of /Kids, also those that are no page or node.
    virtual int GetKidsCount() const = 0;
    // The kid's wrapper, null for an index outside /Kids or an entry that is no page or node.
    virtual IPagesTreeItem* GetKidsItem(int index) = 0;
    // The first kid bound to the item's object, or -1.
    virtual int GetKidsItemIndex(IPagesTreeItem* item) const = 0;
    // Takes the kid out of /Kids (its object stays) and the pages below it out of the counts.
    virtual void RemoveKidsItem(int index) = 0;
    // As RemoveKidsItem; a node left without pages then leaves its own parent the same way.
    virtual void DeleteKidsItem(int index) = 0;
    // Adds the item as a kid (see AddKidsItem) at the position, 0 to GetKidsCount.
    virtual void InsertItem(IPagesTreeItem* item, int index) = 0;
    virtual void RemoveAllKidsItems() = 0;
    virtual void SwapKidsItems(int first, int second) = 0;
    // Puts kid j at position order[j]; order is a permutation of the kids' positions.
    virtual void RenumberKids(const Orv::CArray<int>& order) = 0;
    // A new page or node object as the last kid.
    virtual IPagesTreeItem* AddKidsItem(TPagesTreeItemType type) = 0;
    // An existing item (of this or, once copied, of another document) as the last kid. The item takes
    // its inherited attributes along and its /Parent names this node; the old parent still lists it.
    virtual IPagesTreeItem* AddKidsItem(IPagesTreeItem* item) = 0;
    // /Count as stored, 0 when it is no integer.
    virtual int GetCount() const = 0;
    ~IPagesObject() override = default;
};

// A page (/Type /Page).
class ORV_INTERFACE IPageObject : public IPagesTreeItem
{
public:
    // Entries of /Contents (a single stream counts 1).
    virtual int GetContentsCount() const = 0;
    // The content stream of the entry, null for an entry that is no stream object.
    virtual IStreamObject* GetContentsItem(int index) = 0;
    // Takes the stream out of /Contents; the stream object stays in the document.
    virtual void RemoveContentsItem(int index) = 0;
    virtual void RemoveAllContentsItems() = 0;
    // A new stream object (empty dictionary, no data yet) at the position of /Contents; a position
    // past the end puts it last, a negative one is an internal error.
    virtual IStreamObject& AddContentsItemAt(int index) = 0;
    // The metadata stream /Metadata references, or null.
    virtual IMetadataObject* GetMetadata() = 0;
    // As GetMetadata; without one, a new metadata object becomes /Metadata.
    virtual IMetadataObject& GetOrCreateMetadata() = 0;
    // /StructParents, -1 when absent.
    virtual int GetStructParents() const = 0;
    virtual void SetStructParents(int key) = 0;
    // The page's associated files (/AF, see CAssociatedFiles).
    virtual int GetAFCount() const = 0;
    virtual IFileSpecification* GetAF(int index) = 0;
    virtual void AddAF(IFileSpecification* file) = 0;
    // The thumbnail image (/Thumb, a reference); the get-or-create form makes an empty image object.
    virtual IImageObject* GetThumb() = 0;
    virtual IImageObject& GetOrCreateThumb() = 0;
    // The page's /Group when its /S is Transparency; null otherwise.
    virtual ITransparencyGroupXObject* GetGroup() = 0;
    // Entries of /Annots.
    virtual int GetAnnotsCount() const = 0;
    // The annotation of the entry in the wrapper of its subtype; null for an entry that is no
    // reference to an annotation dictionary (PDF keeps annotations in objects of their own).
    virtual IAnnotationObject* GetAnnotsItem(int index) = 0;
    // A new annotation of the type as the last entry; /P names the page.
    virtual IAnnotationObject& AddAnnotsItem(TAnnotationType type) = 0;
    // An existing annotation as the last entry, or at the position (0 to GetAnnotsCount).
    virtual IAnnotationObject& AddAnnotsItem(IAnnotationObject& annotation) = 0;
    virtual IAnnotationObject& InsertAnnotsItem(IAnnotationObject& annotation, int index) = 0;
    // Takes the entry out of /Annots; its object stays in the document.
    virtual void RemoveAnnotsItem(int index) = 0;
    // The page's own /BleedBox, /TrimBox or /ArtBox (they are not inherited); false when it has none.
    virtual bool GetBleedBox(CFloatRect& rect) const = 0;
    virtual bool GetTrimBox(CFloatRect& rect) const = 0;
    virtual bool GetArtBox(CFloatRect& rect) const = 0;
    ~IPageObject() override = default;
};

} // namespace Pagewright
