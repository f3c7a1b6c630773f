#pragma once

// The implementation of form XObjects. Made by the resources and the annotation appearances.

#include "ChildSlot.h"
#include "IXObjectObject.h"
#include "StreamEngine.h"
#include "TypedKeys.h"

#include <map>

namespace Pagewright
{

// A form XObject. Every operation reads or writes the bound dictionary at once.
class CFormObjectImpl : public TPdfTypifiedObjectImpl<CFormObjectImpl, IFormObject, CStreamEngine>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;
    using TFormType = TInt32Key<PdfNames::FormType, -1>;
    using TStructParent = TInt32Key<PdfNames::StructParent, -1>;
    using TStructParents = TInt32Key<PdfNames::StructParents, -1>;

    void FillRequiredFields() override;
    const CKeyTable& AllowedKeys() const override;
    // A deep copy down the chain of XObjects: every XObject the form reaches through its resources is
    // copied once, however often it is named; everything else stays shared.
    Orv::CPtr<IPdfTypifiedObject> CreateCopy() override;
    TXObjectType GetType() const override { return static_cast<TXObjectType>(1); }

    int GetFormType() const override { return TFormType::Get(*this); }
    void SetFormType(int type) override { TFormType::Set(*this, type); }
    CFloatRect GetBBox() const override;
    void SetBBox(const CFloatRect& box) override { SetRect(PdfNames::BBox, box); }
    CTransformationMatrix GetMatrix() const override;
    void SetMatrix(const CTransformationMatrix& matrix) override;
    IResourcesDict* GetResources() override;
    IResourcesDict* GetOrCreateResources() override;
    void RemoveResources() override { DeleteValue(PdfNames::Resources); }
    ITransparencyGroupXObject* GetGroup() override;
    ITransparencyGroupXObject* GetOrCreateGroup(TGroupXObjectType type) override;
    void DeleteGroup() override { DeleteValue(PdfNames::Group); }
    int GetStructParent() const override { return TStructParent::Get(*this); }
    void SetStructParent(int key) override { TStructParent::Set(*this, key); }
    int GetStructParents() const override { return TStructParents::Get(*this); }
    void SetStructParents(int key) override { TStructParents::Set(*this, key); }
    void RemoveOPI() override { DeleteValue(PdfNames::OPI); }
    void RemoveSubtype2() override { DeleteValue(PdfNames::Subtype2); }

private:
    // The copies made so far, by the unique id of the object copied.
    using TCopies = std::map<long long, Orv::CPtr<IPdfTypifiedObject>>;
    Orv::CPtr<IPdfTypifiedObject> copyWith(TCopies& copies);
    // Gives the copy's dictionary a /Resources and an /XObject of its own where the source's were
    // reached through references, so that its edits never reach the source.
    void ownResources();
};

// The form XObject that the item's key references (an icon, an appearance ...); without one, a new form
// object with /Type, /Subtype, /BBox [0 0 0 0] and empty content, so that it is written as a stream.
template <const Orv::CString& Key>
CFormObjectImpl& GetOrCreateFormUnder(CPdfTypifiedItem& owner)
{
    CFormObjectImpl& form = TChildSlot<CFormObjectImpl, Key, ChildObject>::GetOrCreate(owner);
    if (form.GetStream() == nullptr)
        form.CreateStream();
    return form;
}

// A PostScript XObject: nothing beyond its kind.
class CPostscriptObjectImpl
    : public TPdfTypifiedObjectImpl<CPostscriptObjectImpl, IXObjectObject, CStreamEngine>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;

    void FillRequiredFields() override;
    const CKeyTable& AllowedKeys() const override;
    TXObjectType GetType() const override { return static_cast<TXObjectType>(2); }
};

// The XObject wrappers by /Subtype.
namespace XObjects
{
// The typed XObject of the object (image, form or PostScript); null for another subtype or an object
// that cannot be loaded.
IXObjectObject* Of(CPdfTypifiedItem& owner, CPdfObject* object);
// A new XObject of that type over the object, which gets a dictionary with its required keys; null for
// a type outside the three.
IXObjectObject* Create(CPdfTypifiedItem& owner, CPdfObject& object, TXObjectType type);
} // namespace XObjects

} // namespace Pagewright
