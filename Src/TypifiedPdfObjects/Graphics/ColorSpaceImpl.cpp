/*
 * Turns a colour-space value into a view object of its family and answers questions about that
 * family's parameters. createColorSpace follows references, finds the family through the given
 * name table, checks the array's form and only then builds the view. The views read the array anew
 * on each question and rely on that check, so several dereference item 1 without testing it.
 * Nested spaces are built on first request by calling createColorSpace again one level deeper with
 * the same table. Missing or misshapen optional parameters get their default values, while a
 * missing white point is reported as false.
 */
#include "ColorSpaceImpl.h"

#include "GraphicsNames.h"
#include "ImageFields.h"
#include "PdfKeyReader.h"
#include "PdfObject.h"
#include "PdfTypifiedItem.h"

namespace Pagewright
{

namespace
{
// Spaces nest only through Indexed bases and colorant alternates: a few levels at most.
constexpr int MaxDepth = 8;

// Passes null through, so it can be applied directly to a missing entry or item and the result
// tested once.
CPdfValue* resolved(const CPdfValue* value, const IPdfReferenceResolver& document)
{
    return value != nullptr ? const_cast<CPdfValue*>(value)->ResolveValue(&document) : nullptr;
}

// The array's item count fits the family, and item 1 (when it must) is of the kind it needs.
bool hasFamilyForm(TColorSpaceType type, CPdfArray& array, const IPdfReferenceResolver& document)
{
    const int size = array.GetSize();
    // An index past the end counts as a missing item, so isA answers false for it instead of
    // reading outside the array.
    auto kind = [&](int i) { return i < size ? resolved(array.GetItem(i), document) : nullptr; };
    auto isA = [&](int i, TPdfValueType type)
    { return kind(i) != nullptr && kind(i)->GetValueType() == type; };
    switch (type)
    {
    case csCalGray:
    case csCalRGB:
    case csLab:
        return size == 2 && isA(1, pdfDict);
    case csICCBased:
        // Tested on the raw item, not the resolved one: createColorSpace calls AsRef on it to
        // reach the profile's object, so a direct value cannot be used.
        return size == 2 && array.GetItem(1)->GetValueType() == pdfRef;
    case csIndexed:
        // Only the count is checked here; the kinds of the base, highest index and lookup items
        // are left to the methods that read them.
        return size == 4;
    case csSeparation:
        return size == 4 && isA(1, pdfName);
    case csDeviceN:
        // The fifth item, the attributes dictionary, is optional. A single name in place of the
        // names array is accepted too, and GetNames handles both forms.
        return (size == 4 || size == 5) && (isA(1, pdfArray) || isA(1, pdfName));
    default:
        return true;
    }
}

// Serves the families whose view needs nothing beyond the four shared arguments. The array is null
// when the space was given as a bare name.
template <class T>
Orv::CPtr<IColorSpace> make(CPdfArray* array, CTypifiedObjectsContainer& container,
                            const CStringToEnumItem* table, int depth)
{
    return Orv::CPtr<IColorSpace>(new T(array, container, table, depth));
}

void fill(Orv::CArray<float>& out, std::initializer_list<float> numbers)
{
    // Clears first because a caller may already have read an array of the wrong length into the
    // same output: a matrix of 6 numbers must end up as the 9 defaults, not as 15.
    out.RemoveAll();
    for (float n : numbers)
        out.Add(n);
}
} // namespace

TColorSpaceType getColorSpaceType(const CPdfValue* value, const IPdfReferenceResolver& document)
{
    return ImageFields::Family(resolved(value, document), PdfNames::ColorSpaceTypeTable);
}

Orv::CPtr<IColorSpace> createColorSpace(const CPdfValue* value, CTypifiedObjectsContainer& container,
                                        const CStringToEnumItem* table, int depth)
{
    const IPdfReferenceResolver& document = *container.GetDocument();
    CPdfValue* space = resolved(value, document);
    const TColorSpaceType type = ImageFields::Family(space, table);
    // Must come before the lines below, which dereference the value. The depth limit also ends a
    // space that names itself as its base: the outermost view has depth 0, views down to depth 8
    // are built, and depth 9 yields null.
    if (int(type) < 0 || depth > MaxDepth)
        return nullptr;
    CPdfArray* array = space->GetValueType() == pdfArray ? space->AsArray() : nullptr;
    // These four families may be a bare name, so they go on with a null array; every other family
    // keeps its parameters in the array and is refused without one.
    const bool parameters =
        type != csDeviceGray && type != csDeviceRGB && type != csDeviceCMYK && type != csPattern;
    if (parameters && (array == nullptr || !hasFamilyForm(type, *array, document)))
        return nullptr;
    switch (type)
    {
    case csDeviceGray:
        return make<CDeviceGrayColorSpaceImpl>(array, container, table, depth);
    case csDeviceRGB:
        return make<CDeviceRgbColorSpaceImpl>(array, container, table, depth);
    case csDeviceCMYK:
        return make<CDeviceCmykColorSpaceImpl>(array, container, table, depth);
    case csPattern:
        return make<CPatternColorSpaceImpl>(array, container, table, depth);
    case csCalGray:
        return make<CCalGrayColorSpaceImpl>(array, container, table, depth);
    case csCalRGB:
        return make<CCalRgbColorSpaceImpl>(array, container, table, depth);
    case csLab:
        return make<CLabColorSpaceImpl>(array, container, table, depth);
    case csICCBased:
    {
        CPdfObject* object = array->GetItem(1)->AsRef()->GetObjectW(&document);
        // A reference whose object has no dictionary cannot be a profile stream, so the whole
        // space is refused rather than given a view without a profile.
        if (CPdfTypifiedItem::LoadedDict(object) == nullptr)
            return nullptr;
        // A fresh wrapper is made for each view, which keeps it in its own member; GetStream hands
        // out a plain pointer to it.
        Orv::CPtr<CICCProfileObjectImpl> profile(
            new CICCProfileObjectImpl(Orv::CPtr<CPdfObject>(object), container));
        return Orv::CPtr<IColorSpace>(
            new CIccBasedColorSpaceImpl(array, container, table, depth, std::move(profile)));
    }
    case csIndexed:
        return make<CIndexedColorSpaceImpl>(array, container, table, depth);
    case csSeparation:
        return make<CSeparationColorSpaceImpl>(array, container, table, depth);
    case csDeviceN:
        return make<CDeviceNColorSpaceImpl>(array, container, table, depth);
    default:
        ORV_INTERNAL_ERROR();
    }
}

bool getNumbersArray(const CPdfDictionary& dict, const Orv::CString& key,
                     const IPdfReferenceResolver& document, Orv::CArray<float>& numbers)
{
    const CPdfValue* value = resolved(dict.GetValue(key), document);
    if (value == nullptr || value->GetValueType() != pdfArray)
        return false;
    // Returning true says only that the entry is an array, not how long it is; callers that need a
    // certain length compare the size themselves.
    ImageFields::Numbers(value, numbers);
    return true;
}

template <class Interface, TColorSpaceType Type>
CPdfValue* TColorSpaceView<Interface, Type>::item(int i) const
{
    // The array is null for a space given as a bare name, which therefore has no items at all.
    return m_array != nullptr && i < m_array->GetSize() ? resolved(m_array->GetItem(i), document()) : nullptr;
}

bool CCalGrayColorSpaceImpl::GetWhitePoint(Orv::CArray<float>& point) const
{
    return getNumbersArray(parameters(), PdfNames::WhitePoint, document(), point);
}

void CCalGrayColorSpaceImpl::GetBlackPoint(Orv::CArray<float>& point) const
{
    if (!getNumbersArray(parameters(), PdfNames::BlackPoint, document(), point))
        fill(point, {0, 0, 0});
}

float CCalGrayColorSpaceImpl::GetGamma() const
{
    // Preset to PDF's default of 1, which stands unless the reader stores a number.
    double gamma = 1;
    CPdfKeyReader(&parameters(), &document()).GetFloat(PdfNames::Gamma, gamma);
    return float(gamma);
}

bool CCalRgbColorSpaceImpl::GetWhitePoint(Orv::CArray<float>& point) const
{
    return getNumbersArray(parameters(), PdfNames::WhitePoint, document(), point);
}

void CCalRgbColorSpaceImpl::GetBlackPoint(Orv::CArray<float>& point) const
{
    if (!getNumbersArray(parameters(), PdfNames::BlackPoint, document(), point))
        fill(point, {0, 0, 0});
}

void CCalRgbColorSpaceImpl::GetGamma(Orv::CArray<float>& gamma) const
{
    if (!getNumbersArray(parameters(), PdfNames::Gamma, document(), gamma))
        fill(gamma, {1, 1, 1});
}

void CCalRgbColorSpaceImpl::GetMatrix(Orv::CArray<float>& matrix) const
{
    // An array that is not exactly 9 numbers long is replaced as a whole by the identity matrix,
    // never padded or cut.
    if (!getNumbersArray(parameters(), PdfNames::Matrix, document(), matrix) || matrix.GetSize() != 9)
        fill(matrix, {1, 0, 0, 0, 1, 0, 0, 0, 1});
}

bool CLabColorSpaceImpl::GetWhitePoint(Orv::CArray<float>& point) const
{
    return getNumbersArray(parameters(), PdfNames::WhitePoint, document(), point);
}

void CLabColorSpaceImpl::GetBlackPoint(Orv::CArray<float>& point) const
{
    if (!getNumbersArray(parameters(), PdfNames::BlackPoint, document(), point) || point.GetSize() != 3)
        fill(point, {0, 0, 0});
}

void CLabColorSpaceImpl::GetRange(Orv::CArray<int>& range) const
{
    Orv::CArray<float> numbers;
    range.RemoveAll();
    if (getNumbersArray(parameters(), PdfNames::Range, document(), numbers) && numbers.GetSize() == 4)
    {
        // Rounded half away from zero, as the array's integer reading does.
        for (float n : numbers)
            range.Add(int(n < 0 ? n - 0.5f : n + 0.5f));
        return;
    }
    for (int n : {-100, 100, -100, 100})
        range.Add(n);
}

IColorSpace* CIndexedColorSpaceImpl::GetBase() const
{
    // Built on the first call and kept, so the returned pointer belongs to this view. A base that
    // cannot be built stays null and is tried again on the next call.
    if (m_base == nullptr)
        m_base = nested(1);
    return m_base.Get();
}

int CIndexedColorSpaceImpl::GetHival() const
{
    return ImageFields::WholeNumberOr(item(2));
}

bool CIndexedColorSpaceImpl::GetLookup(Orv::CArray<unsigned char>& lookup) const
{
    TColorSpaceType base;
    int highest;
    // Decodes the whole array again and keeps only the table bytes. Passing the view's own name
    // table lets a base with an abbreviated name be recognised here as it was when the view was
    // made.
    return ImageFields::Indexed(m_array, document(), m_table, base, highest, lookup);
}

// Reads the function's dictionary from item 3, whether direct or referenced. Only the types PDF
// defines are let through: 2 gives 2, while 1, a missing entry or a value that is no whole number
// gives -1.
template <class Interface, TColorSpaceType Type>
int TColorantColorSpace<Interface, Type>::GetTintTransformType() const
{
    CPdfValue* function = this->item(3);
    CPdfDictionary* dict = function != nullptr ? function->AsDict(&this->document()) : nullptr;
    const CPdfValue* type = dict != nullptr ? dict->GetValue(GraphicsNames::FunctionType) : nullptr;
    int number = -1;
    return ImageFields::WholeNumber(type, number) &&
                   (number == 0 || number == 2 || number == 3 || number == 4)
               ? number
               : -1;
}

// Only a function reached by reference has an object to return. For one written directly in the
// array this is null, although GetTintTransformType can still tell its type.
template <class Interface, TColorSpaceType Type>
IPdfObject* TColorantColorSpace<Interface, Type>::GetTintTransform() const
{
    const CPdfValue* raw = this->m_array->GetSize() > 3 ? this->m_array->GetItem(3) : nullptr;
    return raw != nullptr && raw->GetValueType() == pdfRef ? raw->AsRef()->GetObjectW(&this->document())
                                                           : nullptr;
}

// The bodies of the tint methods are visible only in this file, so both instantiations are emitted
// here for other users of the header to link against.
template class TColorantColorSpace<ISeparationColorSpace, csSeparation>;
template class TColorantColorSpace<IDeviceNColorSpace, csDeviceN>;

Orv::CString CSeparationColorSpaceImpl::GetName() const
{
    // Needs no test because hasFamilyForm has already required item 1 to be a name.
    return item(1)->AsName()->GetName();
}

void CDeviceNColorSpaceImpl::GetNames(Orv::CArray<Orv::CString>& names) const
{
    names.RemoveAll();
    CPdfValue* colorants = item(1);
    if (colorants->GetValueType() == pdfName)
    {
        names.Add(colorants->AsName()->GetName());
        return;
    }
    CPdfArray& array = *colorants->AsArray();
    for (int i = 0; i < array.GetSize(); ++i)
    {
        // Items that are not names are skipped, so the result can be shorter than the array and
        // its indexes need not match: a name, a number and a name give two entries.
        const CPdfValue* name = resolved(array.GetItem(i), document());
        if (name != nullptr && name->GetValueType() == pdfName)
            names.Add(name->AsName()->GetName());
    }
}

} // namespace Pagewright
