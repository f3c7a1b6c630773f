/*
 * Implements form and PostScript XObjects over their PDF dictionaries, and picks the wrapper class
 * for an XObject from its /Subtype. Reads and writes go straight to the dictionary, so the
 * wrappers hold no copy of its values. Copying a form is the involved part: CreateCopy starts an
 * empty map of copies, copyWith walks the XObjects named in the resources and calls itself for
 * nested forms, and ownResources must detach the copy's dictionaries before the new entries are
 * written into them.
 */
#include "FormObjectImpl.h"

#include "GroupXObjectImpl.h"
#include "ImageObjectImpl.h"
#include "PdfValueCreator.h"
#include "ResourcesDictImpl.h"

namespace Pagewright
{

// Sets both keys that the table below marks as required, /Subtype and /BBox. The box starts as a
// zeroed rectangle, so the caller still has to give the form its real bounds.
void CFormObjectImpl::FillRequiredFields()
{
    SetName(PdfNames::Type, PdfNames::XObject);
    SetName(PdfNames::Subtype, PdfNames::Form);
    SetRect(PdfNames::BBox, CFloatRect{});
}

const CKeyTable& CFormObjectImpl::AllowedKeys() const
{
    // Each row holds a key, a version and whether the key is required. The rows and the table are
    // static because callers receive a reference that has to outlive the call.
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, false},
        {&PdfNames::Subtype, PdfVersion10, true},
        {&PdfNames::FormType, PdfVersion10, false},
        {&PdfNames::BBox, PdfVersion10, true},
        {&PdfNames::Matrix, PdfVersion10, false},
        {&PdfNames::Resources, PdfVersion12, false},
        {&PdfNames::Group, PdfVersion14, false},
        {&PdfNames::Ref, PdfVersion14, false},
        {&PdfNames::Metadata, PdfVersion14, false},
        {&PdfNames::PieceInfo, PdfVersion13, false},
        {&PdfNames::LastModified, PdfVersion13, false},
        {&PdfNames::StructParent, PdfVersion13, false},
        {&PdfNames::StructParents, PdfVersion13, false},
        {&PdfNames::OPI, PdfVersion12, false},
        {&PdfNames::OC, PdfVersion15, false},
        {&PdfNames::Name, PdfVersion10, false},
        {&PdfNames::AF, PdfVersionLater, false},
        {&PdfNames::Measure, PdfVersionLater, false},
        {&PdfNames::PtData, PdfVersionLater, false},
    };
    static const CKeyTable table{StreamKeys, rows};
    return table;
}

CFloatRect CFormObjectImpl::GetBBox() const
{
    // The box is zeroed first, so that a /BBox from which GetRect stores nothing yields an empty
    // rectangle and not indeterminate numbers.
    CFloatRect box{};
    GetRect(PdfNames::BBox, box);
    return box;
}

CTransformationMatrix CFormObjectImpl::GetMatrix() const
{
    // Only an array of exactly six items counts as a matrix; a missing, shorter or longer one
    // gives the default-constructed matrix.
    if (GetArrayCount(PdfNames::Matrix) != 6)
        return {};
    float n[6];
    for (int i = 0; i < 6; ++i)
        n[i] = GetArrayFloat(PdfNames::Matrix, i);
    return {n[0], n[1], n[2], n[3], n[4], n[5]};
}

void CFormObjectImpl::SetMatrix(const CTransformationMatrix& m)
{
    // The numbers go in the order a, b, c, d, e, f, the same order in which GetMatrix reads them
    // back by index.
    CPdfArray* array = GetValueCreator()->CreateArray();
    for (float n : {m.a, m.b, m.c, m.d, m.e, m.f})
        array->Add(GetValueCreator()->CreateFloat(n));
    SetArray(PdfNames::Matrix, array);
}

IResourcesDict* CFormObjectImpl::GetResources()
{
    return GetTypifiedDict<CResourcesDictImpl>(PdfNames::Resources);
}

IResourcesDict* CFormObjectImpl::GetOrCreateResources()
{
    return &GetOrCreateTypifiedDict<CResourcesDictImpl>(PdfNames::Resources);
}

ITransparencyGroupXObject* CFormObjectImpl::GetGroup()
{
    return CTransparencyGroupXObject::GroupUnder(*this);
}

ITransparencyGroupXObject* CFormObjectImpl::GetOrCreateGroup(TGroupXObjectType type)
{
    ITransparencyGroupXObject* group = GetGroup();
    if (group != nullptr && group->GetType() == type)
        return group;
    // Reached when there is no group of the wanted type. A /Group that GetGroup rejected, such as
    // one with another /S, is removed so that creation starts without its entries. For a type
    // other than 0 the removal is the whole effect, and the result is null.
    DeleteGroup();
    if (type != 0)
        return nullptr;
    return &GetOrCreateTypifiedDict<CTransparencyGroupXObject>(PdfNames::Group);
}

Orv::CPtr<IPdfTypifiedObject> CFormObjectImpl::CreateCopy()
{
    // The map lives for one copy operation, so two calls of CreateCopy give two independent sets
    // of copies.
    TCopies copies;
    return copyWith(copies);
}

Orv::CPtr<IPdfTypifiedObject> CFormObjectImpl::copyWith(TCopies& copies)
{
    Orv::CPtr<CFormObjectImpl> copy = CreateObjectCopy<CFormObjectImpl>();
    // The copy is registered before its XObjects are visited. If form A names B and B names A, the
    // visit to B finds A's copy here and links to it; registered later, the recursion would not
    // end.
    copies[Object()->GetUniqueId()] = Orv::CPtr<IPdfTypifiedObject>(copy.Get());
    IResourcesDict* resources = GetResources();
    if (resources == nullptr || resources->GetXObjectsCount() == 0)
        return copy;
    // This has to come before any SetXObject below: while /Resources or /XObject is still a shared
    // reference, a new entry would also change the source form.
    copy->ownResources();
    IResourcesDict* copyResources = copy->GetResources();
    if (copyResources == nullptr)
        ORV_INTERNAL_ERROR();
    // The loop walks the source's resources and writes only to the copy's, so the positions are
    // not disturbed by the edits.
    for (int position = resources->GetXObjectFirstPosition(); position != -1;
         position = resources->GetXObjectNextPosition(position))
    {
        IXObjectObject* xobject = resources->GetXObject(position);
        if (xobject == nullptr)
            continue;
        CPdfObject& source = TypifiedDetail::ObjectOf(*xobject);
        // A reference into the map is held across the recursive call, which may add entries. That
        // works because std::map insertions leave references to existing elements valid. An
        // XObject met for the first time gets a null entry here, which the next test detects.
        Orv::CPtr<IPdfTypifiedObject>& copied = copies[source.GetUniqueId()];
        if (copied == nullptr)
        {
            auto* form = dynamic_cast<CFormObjectImpl*>(xobject);
            // Nested forms share this map; other XObjects use their own CreateCopy, as they are
            // not followed further here.
            copied = form != nullptr ? form->copyWith(copies) : xobject->CreateCopy();
        }
        auto* copiedXObject = dynamic_cast<IXObjectObject*>(copied.Get());
        if (copiedXObject == nullptr)
            ORV_INTERNAL_ERROR();
        // The copy is stored under the source's resource name, so the names used in the content
        // stream still find their XObjects.
        copyResources->SetXObject(resources->GetXObjectKey(position), copiedXObject);
    }
    return copy;
}

void CFormObjectImpl::ownResources()
{
    CPdfDictionary& dict = WritableDict();
    const CPdfValue* raw = dict.GetValue(PdfNames::Resources);
    // Only a reference needs replacing, as a direct dictionary already belongs to the copy. One
    // that leads to no dictionary is overwritten with null.
    if (raw != nullptr && raw->GetValueType() == pdfRef)
    {
        CPdfDictionary* shared = GetDictionary(PdfNames::Resources);
        dict.SetValue(PdfNames::Resources, shared != nullptr ? GetValueCreator()->Clone(shared) : nullptr);
    }
    // Read again, since the step above may have replaced the dictionary. The same is then done one
    // level down, because a /Resources of its own can still hold a shared /XObject reference.
    CPdfDictionary* resources = GetDictionary(PdfNames::Resources);
    const CPdfValue* xobjects = resources != nullptr ? resources->GetValue(PdfNames::XObject) : nullptr;
    if (xobjects != nullptr && xobjects->GetValueType() == pdfRef)
    {
        CPdfDictionary* shared = const_cast<CPdfValue*>(xobjects)->AsDict(Document());
        resources->SetValue(PdfNames::XObject,
                            shared != nullptr ? GetValueCreator()->Clone(shared) : nullptr);
    }
}

void CPostscriptObjectImpl::FillRequiredFields()
{
    SetName(PdfNames::Type, PdfNames::XObject);
    SetName(PdfNames::Subtype, PdfNames::PS);
}

const CKeyTable& CPostscriptObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, false},
        {&PdfNames::Subtype, PdfVersion10, true},
    };
    static const CKeyTable table{StreamKeys, rows};
    return table;
}

namespace XObjects
{

IXObjectObject* Of(CPdfTypifiedItem& owner, CPdfObject* object)
{
    // The cases are plain numbers matching what the wrappers return from GetType, 1 for a form and
    // 2 for PostScript. A /Subtype not in the name table becomes -1 and ends in the default case.
    switch (int(CPdfKeyReader::EnumOfName(owner.GetObjectName(object, PdfNames::Subtype),
                                          PdfNames::XObjectTypeTable, static_cast<TXObjectType>(-1))))
    {
    case 0:
        return owner.GetTypifiedObject<CImageObjectImpl>(object);
    case 1:
        return owner.GetTypifiedObject<CFormObjectImpl>(object);
    case 2:
        return owner.GetTypifiedObject<CPostscriptObjectImpl>(object);
    default:
        return nullptr;
    }
}

IXObjectObject* Create(CPdfTypifiedItem& owner, CPdfObject& object, TXObjectType type)
{
    // The type alone decides the wrapper here; whatever /Subtype the object already has is not
    // consulted.
    switch (int(type))
    {
    case 0:
        return &owner.GetOrCreateTypifiedObject<CImageObjectImpl>(&object);
    case 1:
        return &owner.GetOrCreateTypifiedObject<CFormObjectImpl>(&object);
    case 2:
        return &owner.GetOrCreateTypifiedObject<CPostscriptObjectImpl>(&object);
    default:
        return nullptr;
    }
}

} // namespace XObjects

} // namespace Pagewright
