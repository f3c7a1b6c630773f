/*
 * Works on the interactive form dictionary, above all its list of root fields and the defaults
 * that fields share. Root fields are wrapped through CFieldTree, which decides between a field and
 * a widget. Scalar getters fall back to false, zero or an empty string when the key cannot be
 * read.
 */
#include "AcroFormImpl.h"

#include "AnnotationNames.h"
#include "ChildSlot.h"
#include "FieldTree.h"
#include "ResourcesDictImpl.h"

namespace Pagewright
{

namespace
{
using TDR = TChildSlot<CResourcesDictImpl, AnnotationNames::DR, ChildDictOrObject>;
}

IFields* CAcroFormImpl::GetFields(int index)
{
    // Reading past either end gives null, while RemoveFieldsAt treats the same index as an
    // internal error.
    if (index < 0 || index >= GetFieldsCount())
        return nullptr;
    return CFieldTree::Wrap(*this, GetArrayPdfObject(PdfNames::Fields, index));
}

void CAcroFormImpl::RemoveFieldsAt(int index)
{
    if (index < 0 || index >= GetFieldsCount())
        ORV_INTERNAL_ERROR();
    RemoveArrayItem(PdfNames::Fields, index);
}

IFields& CAcroFormImpl::AddFields()
{
    return GetOrCreateTypifiedObject<CFieldsImpl>(AddArrayPdfObject(PdfNames::Fields));
}

// Lists the widget's existing object as a root field, without making a new one, and hands the same
// widget back as a field. Its /Parent is not touched.
IFields& CAcroFormImpl::AddWidgetFields(IWidgetAnnotation& widget)
{
    CPdfObject& object = CFieldTree::ObjectOf(&widget);
    AddArrayPdfObject(PdfNames::Fields, &object);
    return widget;
}

bool CAcroFormImpl::GetNeedAppearances() const
{
    bool need = false;
    return GetBool(PdfNames::NeedAppearances, need) && need;
}

int CAcroFormImpl::GetSigFlags() const
{
    long long flags = 0;
    // Keeps the low 32 bits, because a file may write the flags as an unsigned number: 4294967295
    // becomes -1, with each bit still set.
    return GetInt(PdfNames::SigFlags, flags) ? int(flags & 0xFFFFFFFF) : 0;
}

Orv::CString CAcroFormImpl::GetDA() const
{
    Orv::CString appearance;
    return GetString(PdfNames::DA, appearance) ? appearance : Orv::CString();
}

IResourcesDict* CAcroFormImpl::GetDR()
{
    return TDR::Get(*this);
}

IResourcesDict& CAcroFormImpl::GetOrCreateDR()
{
    return TDR::GetOrCreate(*this);
}

const CKeyTable& CAcroFormImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Fields, PdfVersion12, false},    {&PdfNames::NeedAppearances, PdfVersion12, false},
        {&PdfNames::SigFlags, PdfVersion13, false},  {&AnnotationNames::CO, PdfVersion13, false},
        {&AnnotationNames::DR, PdfVersion12, false}, {&PdfNames::DA, PdfVersion12, false},
        {&PdfNames::Q, PdfVersion12, false},         {&AnnotationNames::XFA, PdfVersion15, false},
    };
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
