#pragma once

// Public interface of colour-space values: a read-only view for each family (device, CIE-based, ICC, indexed,
// separation, DeviceN, pattern). Handed out by the colour-space resources and by images.

#include "Orv/Array.h"
#include "Orv/Object.h"
#include "Orv/String.h"
#include "PdfColorSpaceType.h"

namespace Pagewright
{

class IICCProfileObject;
class IPdfObject;

// A read-only view of a colour-space value (a family name, or an array of the family and its
// parameters). Views point into the document's values and must not outlive it. Entries a view reads are
// followed through references; missing or malformed parameters give the defaults named below.
class ORV_INTERFACE IColorSpace : public virtual Orv::IObject
{
public:
    virtual TColorSpaceType GetColorSpaceType() const = 0;
    ~IColorSpace() override = default;
};

class ORV_INTERFACE IDeviceGrayColorSpace : public IColorSpace
{
};
class ORV_INTERFACE IDeviceRgbColorSpace : public IColorSpace
{
};
class ORV_INTERFACE IDeviceCmykColorSpace : public IColorSpace
{
};
// The underlying space of an uncoloured pattern space is not read.
class ORV_INTERFACE IPatternColorSpace : public IColorSpace
{
};

class ORV_INTERFACE ICalGrayColorSpace : public IColorSpace
{
public:
    // False, the array untouched, without a /WhitePoint array.
    virtual bool GetWhitePoint(Orv::CArray<float>& point) const = 0;
    // [0 0 0] by default.
    virtual void GetBlackPoint(Orv::CArray<float>& point) const = 0;
    // 1 by default.
    virtual float GetGamma() const = 0;
};

class ORV_INTERFACE ICalRgbColorSpace : public IColorSpace
{
public:
    virtual bool GetWhitePoint(Orv::CArray<float>& point) const = 0;
    virtual void GetBlackPoint(Orv::CArray<float>& point) const = 0;
    // [1 1 1] by default.
    virtual void GetGamma(Orv::CArray<float>& gamma) const = 0;
    // The nine numbers XA YA ZA XB YB ZB XC YC ZC; the identity unless /Matrix holds nine numbers.
    virtual void GetMatrix(Orv::CArray<float>& matrix) const = 0;
};

class ORV_INTERFACE ILabColorSpace : public IColorSpace
{
public:
    virtual bool GetWhitePoint(Orv::CArray<float>& point) const = 0;
    // [0 0 0] unless /BlackPoint holds three numbers.
    virtual void GetBlackPoint(Orv::CArray<float>& point) const = 0;
    // [-100 100 -100 100] unless /Range holds four numbers.
    virtual void GetRange(Orv::CArray<int>& range) const = 0;
};

class ORV_INTERFACE IIccBasedColorSpace : public IColorSpace
{
public:
    // The profile stream's wrapper, owned by the view.
    virtual IICCProfileObject* GetStream() const = 0;
};

class ORV_INTERFACE IIndexedColorSpace : public IColorSpace
{
public:
    // The base space, made on the first call and owned by the view; null when it is malformed.
    virtual IColorSpace* GetBase() const = 0;
    // The highest index (0 allowed); -1 when it is no integer.
    virtual int GetHival() const = 0;
    // The lookup table from a string or a stream (decoded); false when it is neither.
    virtual bool GetLookup(Orv::CArray<unsigned char>& lookup) const = 0;
};

// What Separation and DeviceN spaces share: the alternate space and the tint transform.
class ORV_INTERFACE IColorantColorSpace : public IColorSpace
{
public:
    // Made on the first call and owned by the view; null when it is malformed.
    virtual IColorSpace* GetAlternateSpace() const = 0;
    // The /FunctionType of the tint transform (0, 2, 3 or 4); -1 when it is no function dictionary.
    virtual int GetTintTransformType() const = 0;
    // The tint transform's object; null for a direct function dictionary.
    virtual IPdfObject* GetTintTransform() const = 0;
};

class ORV_INTERFACE ISeparationColorSpace : public IColorantColorSpace
{
public:
    // The colorant's name, without its slash.
    virtual Orv::CString GetName() const = 0;
};

class ORV_INTERFACE IDeviceNColorSpace : public IColorantColorSpace
{
public:
    // The colorants' names; a single name where an array belongs counts as one.
    virtual void GetNames(Orv::CArray<Orv::CString>& names) const = 0;
};

} // namespace Pagewright
