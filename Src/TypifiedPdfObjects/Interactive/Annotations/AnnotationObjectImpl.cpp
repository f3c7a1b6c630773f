#include "AnnotationObjectImpl.h"

#include "AnnotationNames.h"
#include "AppearanceStreamImpl.h"
#include "InvalidFileReport.h"
#include "PageObjectImpl.h"
#include "TypifiedObjectsContainer.h"

#include <cstdint>
#include <iterator>

namespace Pagewright
{

namespace
{

constexpr CDictionaryKey annotationRows[] = {
    {&PdfNames::Type, PdfVersion10, false},
    {&PdfNames::Subtype, PdfVersion10, true},
    {&PdfNames::Rect, PdfVersion10, true},
    {&PdfNames::Contents, PdfVersion10, false},
    {&PdfNames::P, PdfVersion13, false},
    {&PdfNames::NM, PdfVersion14, false},
    {&PdfNames::M, PdfVersion11, false},
    {&PdfNames::F, PdfVersion11, false},
    {&PdfNames::AP, PdfVersion12, false},
    {&PdfNames::AS, PdfVersion12, false},
    {&PdfNames::Border, PdfVersion10, false},
    {&PdfNames::C, PdfVersion11, false},
    {&PdfNames::StructParent, PdfVersion13, false},
    {&PdfNames::OC, PdfVersion15, false},
};

// Keys every annotation may have since PDF 2.0; they come last, after the subtype's own rows, which
// know /CA of comments since PDF 1.4.
constexpr CDictionaryKey laterRows[] = {
    {&PdfNames::AF, PdfVersionLater, false},   {&PdfNames::ca, PdfVersionLater, false},
    {&PdfNames::CA, PdfVersionLater, false},   {&PdfNames::BM, PdfVersionLater, false},
    {&PdfNames::Lang, PdfVersionLater, false},
};

// The keys of the subtypes that have no wrapper of their own.
constexpr CDictionaryKey movieRows[] = {
    {&PdfNames::T, PdfVersion12, false},
    {&AnnotationNames::Movie, PdfVersion12, true},
    {&PdfNames::A, PdfVersion12, false},
};
constexpr CDictionaryKey screenRows[] = {
    {&PdfNames::T, PdfVersion15, false},
    {&PdfNames::MK, PdfVersion15, false},
    {&PdfNames::A, PdfVersion15, false},
    {&PdfNames::AA, PdfVersion15, false},
};
constexpr CDictionaryKey printerMarkRows[] = {
    {&AnnotationNames::MN, PdfVersion14, false},
};
constexpr CDictionaryKey trapNetRows[] = {
    {&PdfNames::LastModified, PdfVersion13, false},
    {&PdfNames::Version, PdfVersion13, false},
    {&AnnotationNames::AnnotStates, PdfVersion13, false},
    {&AnnotationNames::FontFauxing, PdfVersion13, false},
};
constexpr CDictionaryKey watermarkRows[] = {
    {&AnnotationNames::FixedPrint, PdfVersion16, false},
};
constexpr CDictionaryKey threeDRows[] = {
    {&AnnotationNames::ThreeDD, PdfVersion16, true},  {&AnnotationNames::ThreeDV, PdfVersion16, false},
    {&AnnotationNames::ThreeDA, PdfVersion16, false}, {&AnnotationNames::ThreeDI, PdfVersion16, false},
    {&AnnotationNames::ThreeDB, PdfVersion17, false},
};

CPdfValueCreator& creatorOf(const CPdfTypifiedItem& item)
{
    return *item.GetValueCreator();
}

} // namespace

const CDictionaryKeyRows CAnnotationObjectImpl::AnnotationRows{annotationRows};
const CDictionaryKeyRows CAnnotationObjectImpl::AnnotationLaterRows{laterRows};

void CAnnotationObjectImpl::FillRequiredFields()
{
    CPdfTypifiedItem::SetName(PdfNames::Type, PdfNames::Annot);
    if (FixedType() != AnnotationUnknown)
        SetSubType(FixedType());
    CFloatRect rect;
    if (GetValue(PdfNames::Rect) == nullptr)
        SetRect(rect);
}

Orv::CPtr<IPdfTypifiedObject> CAnnotationObjectImpl::CreateCopy()
{
    // Through the document's factory: a widget's copy is a widget.
    return Container().GetInteractiveFactory().WrapCopy(Object()->Clone(), Container());
}

TAnnotationType CAnnotationObjectImpl::StoredType() const
{
    return GetEnumName<TAnnotationType>(PdfNames::Subtype, PdfNames::AnnotationSubTypeTable);
}

TAnnotationType CAnnotationObjectImpl::GetType() const
{
    return StoredType();
}

void CAnnotationObjectImpl::SetSubType(TAnnotationType type)
{
    const TAnnotationType named = type == AnnotationSignatureWidget ? AnnotationWidget : type;
    SetEnumName(PdfNames::Subtype, PdfNames::AnnotationSubTypeTable, named);
}

IPageObject* CAnnotationObjectImpl::GetP()
{
    const CPdfObjRef* ref = GetRef(PdfNames::P);
    if (ref == nullptr)
        return nullptr;
    CPdfObject* page = ref->GetObjectW(Document());
    // Only a page is the annotation's page: /P of a damaged file may name anything.
    return IsPageObject(*this, page) ? GetTypifiedObject<CPageObjectImpl>(page) : nullptr;
}

void CAnnotationObjectImpl::SetP(IPageObject* page)
{
    if (page == nullptr)
    {
        DeleteValue(PdfNames::P);
        return;
    }
    SetObject<CPageObjectImpl>(PdfNames::P, *page);
}

unsigned CAnnotationObjectImpl::GetFlags() const
{
    long long flags = 0;
    return GetInt(PdfNames::F, flags) ? unsigned(flags & 0xFFFFFFFF) : 0;
}

IAppearanceStream* CAnnotationObjectImpl::GetAP()
{
    CPdfDictionary* dict = GetDictionary(PdfNames::AP);
    return dict != nullptr ? &GetTypifiedDict<CAppearanceStream>(dict, false) : nullptr;
}

IAppearanceStream& CAnnotationObjectImpl::GetOrCreateAP()
{
    if (IAppearanceStream* found = GetAP())
        return *found;
    CPdfDictionary* dict = creatorOf(*this).CreateDictionary();
    SetDictionary(PdfNames::AP, dict);
    return GetTypifiedDict<CAppearanceStream>(dict, true);
}

void CAnnotationObjectImpl::DeleteAP()
{
    if (CPdfDictionary* dict = GetDictionary(PdfNames::AP))
        Container().DeleteItem(dict);
    DeleteValue(PdfNames::AP);
}

bool CAnnotationObjectImpl::GetBorderWidth(float& width) const
{
    width = 1;
    const CPdfArray* border = GetArray(PdfNames::Border);
    double number = 0;
    if (border == nullptr || border->GetSize() < 3 ||
        !AsFloat(border->GetItem(2)->ResolveValue(Document()), number))
        return false;
    width = float(number);
    return true;
}

void CAnnotationObjectImpl::SetBorderWidth(float width)
{
    CPdfValueCreator& creator = creatorOf(*this);
    CPdfArray* border = GetArray(PdfNames::Border);
    if (border == nullptr || border->GetSize() < 3)
    {
        // Without a usable border the corners are square, as PDF's default [0 0 1].
        border = creator.CreateArray();
        border->Add(creator.CreateInt(0));
        border->Add(creator.CreateInt(0));
        border->Add(creator.CreateFloat(width));
        SetArray(PdfNames::Border, border);
        return;
    }
    border->SetItem(2, creator.CreateFloat(width));
}

void CAnnotationObjectImpl::GetColour(const Orv::CString& key, CAnnotationColour& colour) const
{
    const int count = GetArrayCount(key);
    switch (count)
    {
    case 0:
        colour.kind = 0;
        return;
    case 1:
        colour.kind = 1;
        break;
    case 3:
        colour.kind = 2;
        break;
    case 4:
        colour.kind = 3;
        break;
    default:
        ThrowInvalidFile();
    }
    for (int i = 0; i < count; ++i)
        colour.components[i] = GetArrayFloat(key, i);
}

void CAnnotationObjectImpl::SetColour(const Orv::CString& key, const CAnnotationColour& colour)
{
    static constexpr int counts[] = {0, 1, 3, 4};
    if (colour.kind < 0 || colour.kind > 3)
        ORV_INTERNAL_ERROR();
    CPdfValueCreator& creator = creatorOf(*this);
    CPdfArray* array = creator.CreateArray();
    for (int i = 0; i < counts[colour.kind]; ++i)
        array->Add(creator.CreateFloat(colour.components[i]));
    SetArray(key, array);
}

int CAnnotationObjectImpl::GetStructParent() const
{
    long long key = -1;
    return GetInt(PdfNames::StructParent, key) && key >= 0 && key <= INT32_MAX ? int(key) : -1;
}

TAnnotationQuadding CAnnotationObjectImpl::GetQ() const
{
    long long quadding = 0;
    if (!GetInt(PdfNames::Q, quadding))
        return QuaddingLeft;
    if (quadding < 0 || quadding > 2)
        ThrowInvalidFile();
    return TAnnotationQuadding(quadding);
}

void CAnnotationObjectImpl::SetQ(TAnnotationQuadding quadding)
{
    if (quadding < 0 || quadding > 2)
        ORV_INTERNAL_ERROR();
    SetInt(PdfNames::Q, quadding);
}

void CAnnotationObjectImpl::GetQuadPoints(Orv::CArray<CQuadPoint>& quads) const
{
    const int count = GetArrayCount(PdfNames::QuadPoints);
    if (count % 8 != 0)
        ThrowInvalidFile();
    // The file's third and fourth points change places (see CQuadPoint).
    static constexpr int order[8] = {0, 1, 2, 3, 6, 7, 4, 5};
    for (int first = 0; first < count; first += 8)
    {
        CQuadPoint quad;
        for (int i = 0; i < 8; ++i)
            quad.points[order[i]] = GetArrayFloat(PdfNames::QuadPoints, first + i);
        quads.Add(quad);
    }
}

void CAnnotationObjectImpl::SetQuadPoints(const Orv::CArray<CQuadPoint>& quads)
{
    static constexpr int order[8] = {0, 1, 2, 3, 6, 7, 4, 5};
    CPdfValueCreator& creator = creatorOf(*this);
    CPdfArray* array = creator.CreateArray();
    for (int q = 0; q < quads.GetSize(); ++q)
        for (int i = 0; i < 8; ++i)
            array->Add(creator.CreateFloat(quads[q].points[order[i]]));
    SetArray(PdfNames::QuadPoints, array);
}

CFloatRect CAnnotationObjectImpl::GetRD() const
{
    CFloatRect differences;
    if (!CPdfTypifiedItem::GetRect(PdfNames::RD, differences))
        return CFloatRect();
    return differences;
}

Orv::CString CAnnotationObjectImpl::GetBytes(const Orv::CString& key) const
{
    Orv::CString bytes;
    return GetString(key, bytes) ? bytes : Orv::CString();
}

Orv::CUnicodeString CAnnotationObjectImpl::text(const Orv::CString& key) const
{
    Orv::CUnicodeString value;
    GetTextString(key, value);
    return value;
}

bool CAnnotationObjectImpl::CheckTypifiedDict(const IPdfCheckingCallback& callback) const
{
    return CheckClassName(callback, PdfNames::Type, PdfNames::Annot, false);
}

const CKeyTable& CAnnotationObjectImpl::AllowedKeys() const
{
    static const CKeyTable plain{annotationRows, laterRows};
    static const CKeyTable movie{annotationRows, movieRows, laterRows};
    static const CKeyTable screen{annotationRows, screenRows, laterRows};
    static const CKeyTable printerMark{annotationRows, printerMarkRows, laterRows};
    static const CKeyTable trapNet{annotationRows, trapNetRows, laterRows};
    static const CKeyTable watermark{annotationRows, watermarkRows, laterRows};
    static const CKeyTable threeD{annotationRows, threeDRows, laterRows};
    switch (StoredType())
    {
    case AnnotationMovie:
        return movie;
    case AnnotationScreen:
        return screen;
    case AnnotationPrinterMark:
        return printerMark;
    case AnnotationTrapNet:
        return trapNet;
    case AnnotationWatermark:
        return watermark;
    case Annotation3D:
        return threeD;
    default:
        return plain;
    }
}

TPdfFileVersion CAnnotationObjectImpl::GetMinItemVersion() const
{
    // By type value, Text (0) to Redact (26); the signature widget (20) is a widget.
    static constexpr TPdfFileVersion versions[] = {
        PdfVersion10, PdfVersion10, PdfVersion13, PdfVersion13, PdfVersion13, PdfVersion13, PdfVersion15,
        PdfVersion15, PdfVersion13, PdfVersion13, PdfVersion14, PdfVersion13, PdfVersion13, PdfVersion15,
        PdfVersion13, PdfVersion13, PdfVersion13, PdfVersion12, PdfVersion12, PdfVersion12, PdfVersion12,
        PdfVersion15, PdfVersion14, PdfVersion13, PdfVersion16, PdfVersion16, PdfVersion17,
    };
    const TAnnotationType type = FixedType() != AnnotationUnknown ? FixedType() : StoredType();
    return type >= 0 && type < int(std::size(versions)) ? versions[type] : PdfVersion10;
}

bool IsPageObject(const CPdfTypifiedItem& item, CPdfObject* object)
{
    const CPdfDictionary* dict = CPdfTypifiedItem::LoadedDict(object);
    return dict != nullptr && item.GetDictName(dict, PdfNames::Type) == PdfNames::Page;
}

CPdfObject& AnnotationObjectOf(IAnnotationObject* annotation)
{
    if (annotation == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfObject* object = dynamic_cast<CPdfObject*>(annotation->GetObjectW());
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    return *object;
}

} // namespace Pagewright
