#pragma once

// What pages and page-tree nodes share: inherited attributes, resources and the tree links.

#include "IPageObject.h"
#include "PdfNames.h"
#include "PdfTypifiedObject.h"

#include <array>
#include <utility>
#include <vector>

namespace Pagewright
{

class CPagesObjectImpl;

// Deeper page trees are damaged (a /Parent or /Kids cycle); walks stop there.
inline constexpr int MaxPageTreeDepth = 256;

// The work that nodes and pages share, on the item's wrapper.
class CPagesTreeItemImpl
{
public:
    // The keys a page takes from its ancestors when it has none of its own.
    static const std::array<const Orv::CString*, 4> InheritableKeys;
    // Whether a kid's dictionary is a node: /Type /Pages, or, for a kid whose /Type is neither Pages
    // nor Page, a /Kids entry (viewers show such kids).
    static bool IsNode(const CPdfDictionary& dict, const IPdfReferenceResolver* document);
    // The node /Parent references, or null.
    static CPagesObjectImpl* Parent(const CPdfTypifiedObject& item);
    // The item's parent, its parent's parent and so on, each once, at most MaxPageTreeDepth.
    static std::vector<CPagesObjectImpl*> Ancestors(const CPdfTypifiedObject& item);
    // The nearest of the item and its ancestors that holds a usable value under an inheritable key
    // (a rectangle for the boxes, an integer for /Rotate, a dictionary for /Resources), or null.
    static const CPdfTypifiedItem* Holder(const CPdfTypifiedObject& item, const Orv::CString& key);
    // The keys the item takes from an ancestor, with that ancestor's values as stored.
    using TInherited = std::vector<std::pair<const Orv::CString*, const CPdfValue*>>;
    static TInherited InheritedValues(const CPdfTypifiedObject& item);
    // What the item must hold of its own to look and turn the same under any parent, made in the
    // creator: clones of the inherited values (references stay references), and where nothing is
    // inherited the defaults a new parent's values would otherwise replace (/Rotate 0, empty
    // /Resources, the media box as crop box). Keys the item holds usably itself are left out.
    using TCarried = std::vector<std::pair<const Orv::CString*, CPdfValue*>>;
    static TCarried CarriedValues(const CPdfTypifiedObject& item, CPdfValueCreator& creator);
    static bool GetBox(const CPdfTypifiedObject& item, const Orv::CString& key, CFloatRect& rect);
    static int GetRotate(const CPdfTypifiedObject& item);
    static int FindItemIndexInParentPages(const CPdfTypifiedObject& item);
    static void CopyInheretedProperties(CPdfTypifiedObject& item);
    static IResourcesDict* GetResources(CPdfTypifiedObject& item);
    static IResourcesDict& GetOrCreateResources(CPdfTypifiedObject& item);
    static void SetResources(CPdfTypifiedObject& item, IResourcesDict* resources);
    // /Parent now references the node.
    static void SetParentObject(CPdfTypifiedObject& item, CPdfTypifiedObject& node);
};

// The IPagesTreeItem operations of a node or page wrapper; Derived is the wrapper class.
template <class Derived, class Interface>
class TPagesTreeItemImpl : public TPdfTypifiedObjectImpl<Derived, Interface>
{
public:
    using TPdfTypifiedObjectImpl<Derived, Interface>::TPdfTypifiedObjectImpl;

    IPagesObject* GetParent() override;
    int FindItemIndexInParentPages() const override
    {
        return CPagesTreeItemImpl::FindItemIndexInParentPages(*this);
    }
    bool GetMediaBox(CFloatRect& rect) const override
    {
        return CPagesTreeItemImpl::GetBox(*this, PdfNames::MediaBox, rect);
    }
    void SetMediaBox(const CFloatRect& rect) override { this->SetRect(PdfNames::MediaBox, rect); }
    bool GetCropBox(CFloatRect& rect) const override
    {
        return CPagesTreeItemImpl::GetBox(*this, PdfNames::CropBox, rect);
    }
    void SetCropBox(const CFloatRect& rect) override { this->SetRect(PdfNames::CropBox, rect); }
    IResourcesDict* GetResources() override { return CPagesTreeItemImpl::GetResources(*this); }
    IResourcesDict& GetOrCreateResources() override
    {
        return CPagesTreeItemImpl::GetOrCreateResources(*this);
    }
    void SetResources(IResourcesDict* resources) override
    {
        CPagesTreeItemImpl::SetResources(*this, resources);
    }
    int GetRotate() const override { return CPagesTreeItemImpl::GetRotate(*this); }
    void SetRotate(int degrees) override { this->SetInt(PdfNames::Rotate, degrees); }
    void CopyInheretedProperties() override { CPagesTreeItemImpl::CopyInheretedProperties(*this); }
};

} // namespace Pagewright
