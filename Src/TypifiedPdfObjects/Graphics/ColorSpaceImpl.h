#pragma once

// The implementation of the colour-space views. Made by the colour-space resources, images and inline images.

#include "ICCProfileObjectImpl.h"
#include "IColorSpace.h"
#include "PdfNames.h"
#include "PdfValues.h"
#include "TypifiedObjectsContainer.h"

namespace Pagewright
{

// The family of a colour-space value, followed through references: a name, or an array's first item;
// -1 for anything else.
TColorSpaceType getColorSpaceType(const CPdfValue* value, const IPdfReferenceResolver& document);

// A new view of a colour-space value (references followed); null for a value that is no colour space
// or does not have its family's form, and for spaces nested deeper than any file needs. Family names
// are read through the table (inline images abbreviate them).
Orv::CPtr<IColorSpace> createColorSpace(const CPdfValue* value, CTypifiedObjectsContainer& container,
                                        const CStringToEnumItem* table = PdfNames::ColorSpaceTypeTable,
                                        int depth = 0);

// The numbers of a parameter dictionary's array (one reference followed); false, the array untouched,
// when the entry is no array. Items that are no numbers are a damaged file (check failure).
bool getNumbersArray(const CPdfDictionary& dict, const Orv::CString& key,
                     const IPdfReferenceResolver& document, Orv::CArray<float>& numbers);

// The view classes share the family array (the value of the colour space, resolved) and the container.
template <class Interface, TColorSpaceType Type>
class TColorSpaceView : public Interface
{
public:
    TColorSpaceView(CPdfArray* array, CTypifiedObjectsContainer& container, const CStringToEnumItem* table,
                    int depth)
        : m_array(array), m_container(container), m_table(table), m_depth(depth)
    {
    }
    TColorSpaceType GetColorSpaceType() const override { return Type; }

protected:
    // Item i of the array, followed through references; null past the end.
    CPdfValue* item(int i) const;
    // The parameter dictionary of the Cal and Lab families (item 1).
    CPdfDictionary& parameters() const { return *item(1)->AsDict(); }
    const IPdfReferenceResolver& document() const { return *m_container.GetDocument(); }
    Orv::CPtr<IColorSpace> nested(int i) const
    {
        return createColorSpace(item(i), m_container, m_table, m_depth + 1);
    }

    CPdfArray* m_array;
    CTypifiedObjectsContainer& m_container;
    const CStringToEnumItem* m_table;
    int m_depth;
};

using CDeviceGrayColorSpaceImpl = TColorSpaceView<IDeviceGrayColorSpace, csDeviceGray>;
using CDeviceRgbColorSpaceImpl = TColorSpaceView<IDeviceRgbColorSpace, csDeviceRGB>;
using CDeviceCmykColorSpaceImpl = TColorSpaceView<IDeviceCmykColorSpace, csDeviceCMYK>;
using CPatternColorSpaceImpl = TColorSpaceView<IPatternColorSpace, csPattern>;

class CCalGrayColorSpaceImpl : public TColorSpaceView<ICalGrayColorSpace, csCalGray>
{
public:
    using TColorSpaceView::TColorSpaceView;
    bool GetWhitePoint(Orv::CArray<float>& point) const override;
    void GetBlackPoint(Orv::CArray<float>& point) const override;
    float GetGamma() const override;
};

class CCalRgbColorSpaceImpl : public TColorSpaceView<ICalRgbColorSpace, csCalRGB>
{
public:
    using TColorSpaceView::TColorSpaceView;
    bool GetWhitePoint(Orv::CArray<float>& point) const override;
    void GetBlackPoint(Orv::CArray<float>& point) const override;
    void GetGamma(Orv::CArray<float>& gamma) const override;
    void GetMatrix(Orv::CArray<float>& matrix) const override;
};

class CLabColorSpaceImpl : public TColorSpaceView<ILabColorSpace, csLab>
{
public:
    using TColorSpaceView::TColorSpaceView;
    bool GetWhitePoint(Orv::CArray<float>& point) const override;
    void GetBlackPoint(Orv::CArray<float>& point) const override;
    void GetRange(Orv::CArray<int>& range) const override;
};

class CIccBasedColorSpaceImpl : public TColorSpaceView<IIccBasedColorSpace, csICCBased>
{
public:
    CIccBasedColorSpaceImpl(CPdfArray* array, CTypifiedObjectsContainer& container,
                            const CStringToEnumItem* table, int depth,
                            Orv::CPtr<CICCProfileObjectImpl> profile)
        : TColorSpaceView(array, container, table, depth), m_profile(std::move(profile))
    {
    }
    IICCProfileObject* GetStream() const override { return m_profile.Get(); }

private:
    Orv::CPtr<CICCProfileObjectImpl> m_profile;
};

class CIndexedColorSpaceImpl : public TColorSpaceView<IIndexedColorSpace, csIndexed>
{
public:
    using TColorSpaceView::TColorSpaceView;
    IColorSpace* GetBase() const override;
    int GetHival() const override;
    bool GetLookup(Orv::CArray<unsigned char>& lookup) const override;

private:
    mutable Orv::CPtr<IColorSpace> m_base;
};

template <class Interface, TColorSpaceType Type>
class TColorantColorSpace : public TColorSpaceView<Interface, Type>
{
public:
    using TColorSpaceView<Interface, Type>::TColorSpaceView;
    IColorSpace* GetAlternateSpace() const override
    {
        if (m_alternate == nullptr)
            m_alternate = this->nested(2);
        return m_alternate.Get();
    }
    int GetTintTransformType() const override;
    IPdfObject* GetTintTransform() const override;

private:
    mutable Orv::CPtr<IColorSpace> m_alternate;
};

class CSeparationColorSpaceImpl : public TColorantColorSpace<ISeparationColorSpace, csSeparation>
{
public:
    using TColorantColorSpace::TColorantColorSpace;
    Orv::CString GetName() const override;
};

class CDeviceNColorSpaceImpl : public TColorantColorSpace<IDeviceNColorSpace, csDeviceN>
{
public:
    using TColorantColorSpace::TColorantColorSpace;
    void GetNames(Orv::CArray<Orv::CString>& names) const override;
};

} // namespace Pagewright
