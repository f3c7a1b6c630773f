#pragma once

// Public interface of XObjects: images, forms, transparency groups and soft masks. Reached through
// IResourcesDict and from annotation appearances.

#include "IColorSpace.h"
#include "IContentItems.h"
#include "IPdfTypifiedItem.h"
#include "PdfFloatRect.h"

#include "Orv/Array.h"
#include "Orv/String.h"

namespace Pagewright
{

// The XObject kinds of /Subtype.
enum TXObjectType : int;
inline constexpr TXObjectType XObjectTypeImage = TXObjectType(0);
inline constexpr TXObjectType XObjectTypeForm = TXObjectType(1);
inline constexpr TXObjectType XObjectTypePS = TXObjectType(2);
// The group kinds of /S.
enum TGroupXObjectType : int;
inline constexpr TGroupXObjectType GroupXObjectTransparency = TGroupXObjectType(0);
// How a soft mask derives its values (/S).
enum TDerivingMaskMethodType : int;
inline constexpr TDerivingMaskMethodType MaskMethodAlpha = TDerivingMaskMethodType(0);
inline constexpr TDerivingMaskMethodType MaskMethodLuminosity = TDerivingMaskMethodType(1);

class IICCProfileObject;
class IImageObject;
class IOptionalContentGroup;
class IResourcesDict;
class ITransparencyGroupXObject;

// Every XObject: an image (0), a form (1) or a PostScript XObject (2).
class ORV_INTERFACE IXObjectObject : public IPdfTypifiedObject
{
public:
    virtual TXObjectType GetType() const = 0;
    ~IXObjectObject() override = default;
};

// The image operations shared by image XObjects and inline images. Getters answer -1, false, null or
// empty for an absent or malformed value.
class ORV_INTERFACE IPdfImage : public virtual Orv::IObject
{
public:
    // Empties the dictionary but for the keys of its kind; the data stay.
    virtual void Reset() = 0;
    // Integers only: /Width 100.0 reads 100, a fraction -1.
    virtual int GetWidth() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual int GetHeight() const = 0;
    virtual void SetHeight(int height) = 0;
    // The family of /ColorSpace: a name, or an array's first item; -1 for none or a resource name.
    virtual TColorSpaceType GetColorSpace() const = 0;
    // A view of /ColorSpace; null for none, a malformed space or a resource name (inline images).
    virtual Orv::CPtr<IColorSpace> GetColorSpaceView() = 0;
    // A family that needs parameters (ICCBased, Indexed, Separation, DeviceN, CalGray, CalRGB, Lab) is
    // an internal error: a bare name of such a family is no colour space.
    virtual void SetColorSpace(TColorSpaceType type) = 0;
    // An Indexed space: its base family (an ICC base as the family of its /N), highest index and lookup
    // table (a string or a stream); false when it is none or malformed.
    virtual bool GetColorSpaceAsIndexed(TColorSpaceType& base, int& highest,
                                        Orv::CArray<unsigned char>& lookup) const = 0;
    virtual IICCProfileObject* GetICCProfile() = 0;
    virtual IICCProfileObject* GetOrCreateICCProfile() = 0;
    // Null is an internal error.
    virtual void SetICCProfile(IICCProfileObject* profile) = 0;
    virtual int GetBitsPerComponent() const = 0;
    virtual void SetBitsPerComponent(int bits) = 0;
    virtual bool IsImageMask() const = 0;
    virtual void SetImageMask(bool mask) = 0;
    // The stencil mask or soft mask image; null for a colour-key array under /Mask.
    virtual IImageObject* GetMask() = 0;
    virtual IImageObject* GetOrCreateMask() = 0;
    virtual void SetMask(IImageObject* mask) = 0;
    virtual IImageObject* GetSMask() = 0;
    virtual IImageObject* GetOrCreateSMask() = 0;
    virtual void SetSMask(IImageObject* mask) = 0;
    virtual bool IsInterpolate() const = 0;
    virtual void SetInterpolate(bool interpolate) = 0;
    virtual void DeleteOPI() = 0;
    virtual void DeleteAlternates() = 0;
    virtual Orv::CString GetIntent() const = 0;
    virtual void SetIntent(const Orv::CString& intent) = 0;
    // An item that is neither a number nor null is a damaged file (check failure).
    virtual void GetDecode(Orv::CArray<float>& decode) const = 0;
    virtual void SetDecode(const Orv::CArray<float>& decode) = 0;
    // A one-line summary: the kind and sixteen fields, each followed by ";".
    virtual Orv::CUnicodeString DebugDump() const = 0;
    virtual IOptionalContentGroup* GetOC() = 0;
    // Only the library's own group wrappers; anything else (null too) is an internal error.
    virtual void SetOC(IOptionalContentGroup* group) = 0;
    ~IPdfImage() override = default;
};

class ORV_INTERFACE IImageObject : public IXObjectObject, public IPdfImage
{
public:
    ~IImageObject() override = default;
};

// A form XObject: self-contained content with its resources, bounding box and matrix.
class ORV_INTERFACE IFormObject : public IXObjectObject
{
public:
    // -1 when absent or not an integer.
    virtual int GetFormType() const = 0;
    virtual void SetFormType(int type) = 0;
    // Zeros where /BBox is absent or malformed.
    virtual CFloatRect GetBBox() const = 0;
    virtual void SetBBox(const CFloatRect& box) = 0;
    // The identity unless /Matrix holds exactly six numbers.
    virtual CTransformationMatrix GetMatrix() const = 0;
    virtual void SetMatrix(const CTransformationMatrix& matrix) = 0;
    virtual IResourcesDict* GetResources() = 0;
    virtual IResourcesDict* GetOrCreateResources() = 0;
    virtual void RemoveResources() = 0;
    // The /Group whose /S is Transparency; null otherwise.
    virtual ITransparencyGroupXObject* GetGroup() = 0;
    // The group of that kind, replacing a group of another kind; a kind other than Transparency removes
    // the group and answers null.
    virtual ITransparencyGroupXObject* GetOrCreateGroup(TGroupXObjectType type) = 0;
    virtual void DeleteGroup() = 0;
    virtual int GetStructParent() const = 0;
    virtual void SetStructParent(int key) = 0;
    virtual int GetStructParents() const = 0;
    virtual void SetStructParents(int key) = 0;
    virtual void RemoveOPI() = 0;
    virtual void RemoveSubtype2() = 0;
    ~IFormObject() override = default;
};

// A group XObject dictionary (/Group of a form or page).
class ORV_INTERFACE IGroupXObject : public IPdfTypifiedItem
{
public:
    virtual TGroupXObjectType GetType() const = 0;
    ~IGroupXObject() override = default;
};

class ORV_INTERFACE ITransparencyGroupXObject : public IGroupXObject
{
public:
    // The name under /CS; -1 for an array (such as [/ICCBased ref]), another kind or an unknown name.
    virtual TColorSpaceType GetCS() const = 0;
    virtual void SetCS(TColorSpaceType type) = 0;
    virtual bool GetI() const = 0;
    virtual void SetI(bool isolated) = 0;
    virtual bool GetK() const = 0;
    virtual void SetK(bool knockout) = 0;
    ~ITransparencyGroupXObject() override = default;
};

// A soft-mask dictionary of a graphics state.
class ORV_INTERFACE ISoftMask : public IPdfTypifiedItem
{
public:
    // The transparency group of the form under /G; null when /G is no such form.
    virtual ITransparencyGroupXObject* GetG() = 0;
    virtual TDerivingMaskMethodType GetS() const = 0;
    virtual void SetS(TDerivingMaskMethodType type) = 0;
    virtual void RemoveBC() = 0;
    virtual void RemoveTR() = 0;
    // The form under /G, whose content is drawn to make the mask; null when /G is no form.
    virtual IFormObject* GetGForm() = 0;
    ~ISoftMask() override = default;
};

} // namespace Pagewright
