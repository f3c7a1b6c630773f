/*
 * Finds out which kind of form field a widget shows and, from that, whether it is a signature
 * widget. The kind comes from the nearest /FT on the way up the /Parent links, starting at the
 * widget itself. The key table joins annotation, widget and field rows, because a widget and its
 * field may share one dictionary.
 */
#include "WidgetAnnotationImpl.h"

#include "AnnotationNames.h"

namespace Pagewright
{

namespace
{

constexpr CDictionaryKey widgetRows[] = {
    {&PdfNames::H, PdfVersion12, false},  {&PdfNames::MK, PdfVersion12, false},
    {&PdfNames::A, PdfVersion12, false},  {&PdfNames::AA, PdfVersion12, false},
    {&PdfNames::BS, PdfVersion12, false}, {&PdfNames::Parent, PdfVersion12, false},
};

constexpr CDictionaryKey fieldRows[] = {
    {&PdfNames::FT, PdfVersion12, false},          {&PdfNames::Parent, PdfVersion12, false},
    {&PdfNames::Kids, PdfVersion12, false},        {&PdfNames::T, PdfVersion12, false},
    {&PdfNames::TU, PdfVersion13, false},          {&PdfNames::TM, PdfVersion13, false},
    {&PdfNames::Ff, PdfVersion12, false},          {&PdfNames::V, PdfVersion12, false},
    {&AnnotationNames::DV, PdfVersion12, false},   {&PdfNames::AA, PdfVersion12, false},
    {&PdfNames::DA, PdfVersion12, false},          {&PdfNames::Q, PdfVersion12, false},
    {&PdfNames::DS, PdfVersion15, false},          {&AnnotationNames::RV, PdfVersion15, false},
    {&AnnotationNames::Opt, PdfVersion12, false},  {&AnnotationNames::TI, PdfVersion13, false},
    {&PdfNames::I, PdfVersion14, false},           {&AnnotationNames::MaxLen, PdfVersion12, false},
    {&AnnotationNames::Lock, PdfVersion15, false}, {&AnnotationNames::SV, PdfVersion15, false},
};

// Field trees of damaged files may loop; real ones are a few levels deep.
constexpr int MaxFieldDepth = 64;

} // namespace

// Gives other files access to the field rows, which have internal linkage here.
const CDictionaryKeyRows FieldRows{fieldRows};

// Looks at the widget's own /FT alone; GetFieldType is the one that also asks the ancestors.
TPdfDict_Fields_FieldType CWidgetAnnotationImpl::GetFT() const
{
    return GetEnumName<TPdfDict_Fields_FieldType>(PdfNames::FT, PdfNames::PdfDict_Fields_FieldType_Table);
}

TPdfDict_Fields_FieldType CWidgetAnnotationImpl::GetFieldType() const
{
    // /FT is inherited: a widget that is a kid of its field has none of its own.
    CPdfDictionary* dict = Dict();
    // For a widget without /FT whose parent has one, the second pass finds it. At most 64
    // dictionaries are looked at, the widget's included, so parents that form a ring end in
    // FieldTypeUnknown.
    for (int depth = 0; dict != nullptr && depth < MaxFieldDepth; ++depth)
    {
        const Orv::CString name = GetDictName(dict, PdfNames::FT);
        // The nearest /FT decides even if its name is not in the table: the result is then
        // FieldTypeUnknown, and the parents are not asked.
        if (!name.IsEmpty())
            return CPdfKeyReader::EnumOfName(name, PdfNames::PdfDict_Fields_FieldType_Table,
                                             FieldTypeUnknown);
        const CPdfValue* parent = dict->GetValue(PdfNames::Parent);
        // A /Parent that is not a reference counts as none.
        CPdfObject* object = parent != nullptr && parent->GetValueType() == pdfRef
                                 ? parent->AsRef()->GetObjectW(Document())
                                 : nullptr;
        dict = LoadedDict(object);
    }
    return FieldTypeUnknown;
}

TAnnotationType CWidgetAnnotationImpl::GetType() const
{
    // The inherited type is used, so a widget that is a kid of a signature field counts as a
    // signature widget too.
    return GetFieldType() == FieldTypeSignature ? AnnotationSignatureWidget : AnnotationWidget;
}

const CKeyTable& CWidgetAnnotationImpl::AllowedKeys() const
{
    // /Parent and /AA stand in both the widget and the field rows with the same version and flag,
    // so it makes no difference which row is found. The table is built at the first call and then
    // shared by all widgets.
    static const CKeyTable table{AnnotationRows, widgetRows, fieldRows, AnnotationLaterRows};
    return table;
}

} // namespace Pagewright
