/*
 * Holds the less direct accessors of the comment wrappers and the key table of each. Getters work
 * on the annotation's dictionary at every call and put a default or an empty result in place of a
 * missing entry. Bad arguments from the caller end in an internal error, while malformed /IC and
 * /InkList data ends in the invalid-file failure.
 */
#include "CommentAnnotations.h"

#include "AnnotationFactory.h"
#include "ChildSlot.h"
#include "FloatArrays.h"
#include "InvalidFileReport.h"
#include "PdfFileSpecification.h"
#include "TextAnnotations.h"

namespace Pagewright
{

const CKeyTable& CCaretAnnotation::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::RD, PdfVersion15, false},
        {&PdfNames::Sy, PdfVersion15, false},
    };
    // The static table is put together on the first call and shared by all carets. The subtype's
    // rows stand between the shared ones, as in the other tables here.
    static const CKeyTable table{AnnotationRows, MarkupRows, rows, AnnotationLaterRows};
    return table;
}

// The default is only returned, not written, so a stamp without /Name still has none after this
// call.
Orv::CString CRubberStampAnnotation::GetName() const
{
    const Orv::CString name = CPdfTypifiedItem::GetName(PdfNames::Name);
    return name.IsEmpty() ? Orv::CString("Draft") : name;
}

const CKeyTable& CRubberStampAnnotation::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Name, PdfVersion13, false},
    };
    static const CKeyTable table{AnnotationRows, MarkupRows, rows, AnnotationLaterRows};
    return table;
}

// The output is cleared first, so a count of 0 gives an empty colour, which callers must expect. A
// count of 4 fails before anything is read.
void CRedactAnnotation::GetIC(Orv::CArray<float>& colour) const
{
    colour.RemoveAll();
    const int count = GetArrayCount(PdfNames::IC);
    if (count == 0)
        return;
    if (count != 3)
        ThrowInvalidFile();
    ReadFloats(*this, PdfNames::IC, colour);
}

void CRedactAnnotation::SetIC(const Orv::CArray<float>& colour)
{
    // Holding the writer to three numbers keeps it from storing an array that GetIC would refuse.
    // An empty array is refused as well, so this cannot clear the colour.
    if (colour.GetSize() != 3)
        ORV_INTERNAL_ERROR();
    WriteFloats(*this, PdfNames::IC, colour);
}

IFormObject* CRedactAnnotation::GetRO()
{
    return TChildSlot<CFormObjectImpl, PdfNames::RO, ChildObject>::Get(*this);
}

bool CRedactAnnotation::GetRepeat() const
{
    bool repeat = false;
    // True needs both a successful read and a stored true; an absent key counts as false.
    return GetBool(PdfNames::Repeat, repeat) && repeat;
}

const CKeyTable& CRedactAnnotation::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::QuadPoints, PdfVersion17, false}, {&PdfNames::IC, PdfVersion17, false},
        {&PdfNames::RO, PdfVersion17, false},         {&PdfNames::OverlayText, PdfVersion17, false},
        {&PdfNames::Repeat, PdfVersion17, false},     {&PdfNames::DA, PdfVersion17, false},
        {&PdfNames::Q, PdfVersion17, false},
    };
    static const CKeyTable table{AnnotationRows, MarkupRows, rows, AnnotationLaterRows};
    return table;
}

void CInkAnnotation::GetInkListPath(int index, Orv::CArray<CFloatPoint>& path) const
{
    path.RemoveAll();
    // An index outside the list is the caller's mistake, unlike a path that is not an array, which
    // is the file's and is reported as such below.
    if (index < 0 || index >= GetInkListPathsCount())
        ORV_INTERNAL_ERROR();
    // A path may be given by reference, like any array.
    CPdfValue* item = GetArrayValue(PdfNames::InkList, index);
    const CPdfValue* value = item != nullptr ? item->ResolveValue(Document()) : nullptr;
    if (value == nullptr || value->GetValueType() != pdfArray)
        ThrowInvalidFile();
    // With [10 20 30 40 50], k takes 0 and 2, giving the points (10, 20) and (30, 40); at k = 4
    // the test 5 < 5 ends the loop.
    const CPdfArray& numbers = *value->AsArray();
    // An odd last number has no partner and is no point.
    for (int k = 0; k + 1 < numbers.GetSize(); k += 2)
    {
        // Both start at zero so that a coordinate has a defined value even if AsFloat stores
        // nothing.
        double x = 0;
        double y = 0;
        AsFloat(numbers.GetItem(k), x);
        AsFloat(numbers.GetItem(k + 1), y);
        path.Add(CFloatPoint{float(x), float(y)});
    }
}

// Points are flattened to x, y pairs, so 3 points become 6 numbers. An empty path is still added,
// as an empty array that counts as a path.
void CInkAnnotation::AddInkListPath(const Orv::CArray<CFloatPoint>& path)
{
    CPdfValueCreator& creator = *GetValueCreator();
    CPdfArray* numbers = creator.CreateArray();
    for (int i = 0; i < path.GetSize(); ++i)
    {
        numbers->Add(creator.CreateFloat(path[i].x));
        numbers->Add(creator.CreateFloat(path[i].y));
    }
    // The list is created only when there is none, which keeps the strokes already there; it must
    // exist before the path is appended.
    if (GetArray(PdfNames::InkList) == nullptr)
        SetArray(PdfNames::InkList, creator.CreateArray());
    AddArrayValue(PdfNames::InkList, numbers);
}

const CKeyTable& CInkAnnotation::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::InkList, PdfVersion13, false},
        {&PdfNames::BS, PdfVersion13, false},
    };
    static const CKeyTable table{AnnotationRows, MarkupRows, rows, AnnotationLaterRows};
    return table;
}

IFileSpecification* CFileAttachmentAnnotation::GetFS()
{
    return TChildSlot<CFileSpecificationImpl, PdfNames::FS, ChildDictOrObject>::Get(*this);
}

IFileSpecification* CFileAttachmentAnnotation::GetOrCreateFS()
{
    // Any value already under /FS is kept and read through GetFS, even if it turns out to be
    // unusable; a new specification is made only when the key has no value.
    if (GetValue(PdfNames::FS) != nullptr)
        return GetFS();
    return &GetOrCreateTypifiedObject<CFileSpecificationImpl>(PdfNames::FS);
}

const CKeyTable& CFileAttachmentAnnotation::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::FS, PdfVersion13, true},
        {&PdfNames::Name, PdfVersion13, false},
    };
    static const CKeyTable table{AnnotationRows, MarkupRows, rows, AnnotationLaterRows};
    return table;
}

const CKeyTable& CTextMarkupAnnotation::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::QuadPoints, PdfVersion13, false},
    };
    static const CKeyTable table{AnnotationRows, MarkupRows, rows, AnnotationLaterRows};
    return table;
}

IAnnotationObject* CPopupAnnotation::GetParent()
{
    return CAnnotations::Get(*this, PdfNames::Parent);
}

// Only the popup's own /Parent is written here. AnnotationObjectOf supplies the object to refer to
// and rejects an annotation that is not this library's.
void CPopupAnnotation::SetParent(IAnnotationObject* parent)
{
    SetRef(PdfNames::Parent, AnnotationObjectOf(parent));
}

bool CPopupAnnotation::GetIsOpen() const
{
    bool open = false;
    // An absent /Open reads as closed.
    return GetBool(PdfNames::Open, open) && open;
}

const CKeyTable& CPopupAnnotation::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Parent, PdfVersion13, false},
        {&PdfNames::Open, PdfVersion13, false},
    };
    // MarkupRows is left out because a popup derives straight from the annotation base and not
    // from the markup class.
    static const CKeyTable table{AnnotationRows, rows, AnnotationLaterRows};
    return table;
}

} // namespace Pagewright
