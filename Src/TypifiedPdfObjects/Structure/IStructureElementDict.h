#pragma once

// The interfaces of structure elements and their marked-content and object references.

#include "IStructureTreeItem.h"
#include "StructureTypes.h"

#include "Orv/String.h"

namespace Pagewright
{

class ILinkAnnotationObject;
class IPageObject;
class IPdfObject;
class IPdfTypifiedObject;
class IStructureAttributesDict;

// The owners of the standard attribute dictionaries an element can add.
enum TStandardAttributeOwnerType : int
{
    AttributeOwnerLayout = 0,
    AttributeOwnerTable = 1,
    AttributeOwnerList = 2,
};

// A structure element (/Type /StructElem): its type, parent, page, language, children and attributes.
// A child of /K is an element, a marked-content reference, an object reference or a bare
// marked-content id; a child dictionary whose /Type is neither MCR nor OBJR is an element (the type is
// optional there).
class IStructureElementDict : public IStructureTreeItem
{
public:
    // The position of /S among the standard types; steNone without /S, steUnknown for another name
    // (a role-mapped type).
    virtual TStructureElementType GetType() const = 0;
    virtual void SetType(TStructureElementType type) = 0;
    // The root or the element /P leads to, or null.
    virtual IStructureTreeItem* GetParent() = 0;
    // The page /Pg references, or null.
    virtual IPageObject* GetPage() = 0;
    // A null page is an internal error.
    virtual void SetPage(IPageObject* page) = 0;
    // /Lang, a text string; empty when absent.
    virtual Orv::CUnicodeString GetLang() const = 0;
    virtual void SetLang(const Orv::CUnicodeString& language) = 0;

    // The /K entries (a single value that is no array counts as one).
    virtual int GetChildrenCount() const = 0;
    // The element, marked-content reference or object reference wrapper of a child; null for a bare
    // marked-content id and for anything else.
    virtual IStructureTreeItem* GetChildAsStructureTreeItem(int index) = 0;
    // A bare marked-content id; -1 for any other child.
    virtual int GetChildAsStructureID(int index) const = 0;
    // Removes a child that is a reference; direct dictionaries and ids stay.
    virtual void RemoveChild(int index) = 0;
    // Removes every reference; when other children remain, an internal error.
    virtual void RemoveAllChildren() = 0;
    // Appends a new child of the kind (element, marked-content or object reference), as an indirect
    // object or a direct dictionary. The element must be bound to its object and the kind one of the
    // three; otherwise an internal error that changes nothing. A new element gets /P.
    virtual IStructureTreeItem& AddChildAsStructureTreeItem(TStructureTreeItemType kind, bool indirect) = 0;
    virtual void AddStructureAsStructureID(int id) = 0;

    // The attribute dictionaries of /A, revision numbers not counted.
    virtual int GetAttribsCount() const = 0;
    // The attribute wrapper at the index, chosen by its /O (a reference followed), and the revision
    // number that follows it in /A (-1 for none); null, revision untouched, outside the count.
    virtual IStructureAttributesDict* GetAttribs(int index, int* revision) = 0;
    // Removes an /A entry (counted over all entries) that is a reference.
    virtual void RemoveAttribsItem(int index) = 0;
    virtual void RemoveAllAttribsItems() = 0;
    // Appends a new direct attribute dictionary of the owner, followed by the revision when given; an
    // owner outside the three is an internal error.
    virtual IStructureAttributesDict& AddAttribs(TStandardAttributeOwnerType owner, const int* revision) = 0;
    ~IStructureElementDict() override = default;
};

// A marked-content reference (/Type /MCR): a marked-content sequence by its id.
class IMarkedContentReferenceDict : public IStructureTreeItem
{
public:
    // -1 when absent or no integer.
    virtual int GetMCID() const = 0;
    virtual void SetMCID(int id) = 0;
    ~IMarkedContentReferenceDict() override = default;
};

// An object reference (/Type /OBJR): a whole object (an annotation, an XObject) by /Obj.
class IObjectReferenceDict : public IStructureTreeItem
{
public:
    // The object /Obj references, or null.
    virtual IPdfObject* GetObj() = 0;
    // Makes /Obj reference the item's object; an item without one is an internal error.
    virtual void SetObj(IPdfTypifiedObject& item) = 0;
    // The link annotation /Obj references, or null (no object, or no link).
    virtual ILinkAnnotationObject* GetLinkObject() = 0;
    // Makes /Obj reference the link's object; a link of another library, or one without an object, is
    // an internal error that changes nothing.
    virtual void SetLinkObject(ILinkAnnotationObject& link) = 0;
    ~IObjectReferenceDict() override = default;
};

} // namespace Pagewright
