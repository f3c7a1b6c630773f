/*
 * Implements the entries of notes and free text that need more than a plain read or write. A
 * note's state and state model are kept as strings, so two local templates turn them into enum
 * items and back through the name tables. Free text takes its border width from the border style
 * dictionary first and asks the markup base only when that gives no number. Each class adds its
 * own key rows to the shared annotation and markup rows.
 */
#include "TextAnnotations.h"

#include "FloatArrays.h"

namespace Pagewright
{

namespace
{

// A missing entry and a name that is not in the table both give -1 cast to the enum, so a caller
// cannot tell the two apart.
template <class E>
E stateOf(const CPdfTypifiedItem& item, const Orv::CString& key, const CStringToEnumItem* table)
{
    Orv::CString name;
    if (!item.GetString(key, name))
        return static_cast<E>(-1);
    return CPdfKeyReader::EnumOfName(name, table, static_cast<E>(-1));
}

// Writes a string object and not a name object, to match what stateOf reads.
template <class E>
void setState(CPdfTypifiedItem& item, const Orv::CString& key, const CStringToEnumItem* table, E value)
{
    item.SetString(key, CStringToEnumFastConverter<E>::GetInstance(table)->GetStringByEnumItem(value));
}

} // namespace

bool CTextAnnotation::GetOpen() const
{
    // The note is open only if the key can be read and holds true; otherwise it counts as closed.
    bool open = false;
    return GetBool(PdfNames::Open, open) && open;
}

TAnnotationState CTextAnnotation::GetState() const
{
    return stateOf<TAnnotationState>(*this, PdfNames::State, PdfNames::AnnotationStateTable);
}

void CTextAnnotation::SetState(TAnnotationState state)
{
    setState(*this, PdfNames::State, PdfNames::AnnotationStateTable, state);
}

TAnnotationStateModel CTextAnnotation::GetStateModel() const
{
    return stateOf<TAnnotationStateModel>(*this, PdfNames::StateModel, PdfNames::AnnotationStateModelTable);
}

void CTextAnnotation::SetStateModel(TAnnotationStateModel model)
{
    setState(*this, PdfNames::StateModel, PdfNames::AnnotationStateModelTable, model);
}

const CKeyTable& CTextAnnotation::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Open, PdfVersion10, false},
        {&PdfNames::Name, PdfVersion10, false},
        {&PdfNames::State, PdfVersion15, false},
        {&PdfNames::StateModel, PdfVersion15, false},
    };
    static const CKeyTable table{AnnotationRows, MarkupRows, rows, AnnotationLaterRows};
    return table;
}

void CFreeTextAnnotation::GetCL(Orv::CArray<float>& line) const
{
    ReadFloats(*this, PdfNames::CL, line);
}

void CFreeTextAnnotation::SetCL(const Orv::CArray<float>& line)
{
    WriteFloats(*this, PdfNames::CL, line);
}

bool CFreeTextAnnotation::GetBorderWidth(float& width) const
{
    double number = 0;
    const CPdfDictionary* style = GetDictionary(PdfNames::BS);
    const CPdfValue* stored = style != nullptr ? style->GetValue(PdfNames::W) : nullptr;
    // The stored /W may be a reference, so it is resolved before the number is read. With /BS <<
    // /W 2 >> the width is 2; with a /BS that lacks /W, or holds no number there, the base class
    // answers.
    if (stored == nullptr || !AsFloat(const_cast<CPdfValue*>(stored)->ResolveValue(Document()), number))
        return CMarkupAnnotation::GetBorderWidth(width);
    width = float(number);
    return true;
}

void CFreeTextAnnotation::SetBorderWidth(float width)
{
    // The style and the dashes of a border style the annotation has stay.
    CPdfDictionary* style = GetDictionary(PdfNames::BS);
    if (style == nullptr)
    {
        style = GetValueCreator()->CreateDictionary();
        style->SetValue(PdfNames::Type, GetValueCreator()->CreateName(PdfNames::Border));
        // The new style is attached before /W is set, and the pointer is used again below, so it
        // must still be the dictionary that the annotation holds.
        SetDictionary(PdfNames::BS, style);
    }
    style->SetValue(PdfNames::W, GetValueCreator()->CreateFloat(width));
}

const CKeyTable& CFreeTextAnnotation::AllowedKeys() const
{
    // /RC and /IT are in MarkupRows too, with the same versions; change both places together.
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::DA, PdfVersion10, false}, {&PdfNames::Q, PdfVersion14, false},
        {&PdfNames::RC, PdfVersion15, false}, {&PdfNames::DS, PdfVersion15, false},
        {&PdfNames::CL, PdfVersion16, false}, {&PdfNames::IT, PdfVersion16, false},
        {&PdfNames::BE, PdfVersion16, false}, {&PdfNames::RD, PdfVersion16, false},
        {&PdfNames::BS, PdfVersion16, false}, {&PdfNames::LE, PdfVersion16, false},
    };
    static const CKeyTable table{AnnotationRows, MarkupRows, rows, AnnotationLaterRows};
    return table;
}

} // namespace Pagewright
