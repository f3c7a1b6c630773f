/*
 * Links a comment annotation to its pop-up and to the annotation it answers, and tells which keys
 * the comment's dictionary may hold. Both links are stored as references to the other annotation's
 * object and read back through CAnnotations::Get, so no pointer is kept here. A null annotation,
 * or a reply type without a name, removes the entry instead of storing something empty. The key
 * table is picked from the stored subtype on each call, which lets one class stand for several
 * comment subtypes.
 */
#include "MarkupAnnotation.h"

#include "AnnotationFactory.h"
#include "AnnotationNames.h"

namespace Pagewright
{

namespace
{

constexpr CDictionaryKey markupRows[] = {
    {&PdfNames::T, PdfVersion11, false},
    {&PdfNames::Popup, PdfVersion13, false},
    {&PdfNames::CA, PdfVersion14, false},
    {&PdfNames::RC, PdfVersion15, false},
    {&PdfNames::CreationDate, PdfVersion15, false},
    {&PdfNames::IRT, PdfVersion15, false},
    {&PdfNames::Subj, PdfVersion15, false},
    {&PdfNames::RT, PdfVersion16, false},
    {&PdfNames::IT, PdfVersion16, false},
    {&PdfNames::ExData, PdfVersion17, false},
};

// The keys of the comment subtypes that have no wrapper of their own.
constexpr CDictionaryKey lineRows[] = {
    {&PdfNames::L, PdfVersion13, true},           {&PdfNames::BS, PdfVersion13, false},
    {&PdfNames::LE, PdfVersion14, false},         {&PdfNames::IC, PdfVersion14, false},
    {&AnnotationNames::LL, PdfVersion16, false},  {&AnnotationNames::LLE, PdfVersion16, false},
    {&AnnotationNames::Cap, PdfVersion16, false}, {&AnnotationNames::LLO, PdfVersion17, false},
    {&AnnotationNames::CP, PdfVersion17, false},  {&PdfNames::Measure, PdfVersion17, false},
    {&AnnotationNames::CO, PdfVersion17, false},
};
constexpr CDictionaryKey squareRows[] = {
    {&PdfNames::BS, PdfVersion13, false},
    {&PdfNames::IC, PdfVersion14, false},
    {&PdfNames::BE, PdfVersion15, false},
    {&PdfNames::RD, PdfVersion15, false},
};
// /Vertices carries the true flag, as /L does for lines and /Sound for sounds: without it the
// annotation has nothing to show or play.
constexpr CDictionaryKey polygonRows[] = {
    {&AnnotationNames::Vertices, PdfVersion15, true},
    {&PdfNames::LE, PdfVersion15, false},
    {&PdfNames::BS, PdfVersion15, false},
    {&PdfNames::IC, PdfVersion15, false},
    {&PdfNames::BE, PdfVersion15, false},
    {&PdfNames::Measure, PdfVersion17, false},
    {&AnnotationNames::Path, PdfVersionLater, false},
};
constexpr CDictionaryKey soundRows[] = {
    {&AnnotationNames::Sound, PdfVersion12, true},
    {&PdfNames::Name, PdfVersion12, false},
};

} // namespace

// Makes the file-local rows reachable from other files: the text and free-text wrappers put them
// into their own tables through this member.
const CDictionaryKeyRows CMarkupAnnotation::MarkupRows{markupRows};

IPopupAnnotation* CMarkupAnnotation::GetPopup()
{
    // Anything but a pop-up under /Popup is not this comment's pop-up.
    return dynamic_cast<IPopupAnnotation*>(CAnnotations::Get(*this, PdfNames::Popup));
}

void CMarkupAnnotation::AddPopup(IPopupAnnotation* popup)
{
    if (popup == nullptr)
    {
        DeleteValue(PdfNames::Popup);
        return;
    }
    // The pop-up interface is cast across to the general annotation interface, which is what
    // AnnotationObjectOf takes. Only this comment's entry is written.
    SetRef(PdfNames::Popup, AnnotationObjectOf(dynamic_cast<IAnnotationObject*>(popup)));
}

IAnnotationObject* CMarkupAnnotation::GetIRT()
{
    return CAnnotations::Get(*this, PdfNames::IRT);
}

void CMarkupAnnotation::SetIRT(IAnnotationObject* annotation)
{
    if (annotation == nullptr)
        DeleteValue(PdfNames::IRT);
    else
        SetRef(PdfNames::IRT, AnnotationObjectOf(annotation));
}

void CMarkupAnnotation::SetRT(TAnnotationReplyType type)
{
    const Orv::CString name =
        CStringToEnumFastConverter<TAnnotationReplyType>::GetInstance(PdfNames::AnnotationReplyTypeTable)
            ->GetStringByEnumItem(type);
    // An enum item that the table has no name for comes back as an empty string. Deleting the key
    // then keeps an empty name out of the file.
    if (name.IsEmpty())
        DeleteValue(PdfNames::RT);
    else
        CPdfTypifiedItem::SetName(PdfNames::RT, name);
}

// The tables are built once, on the first call, but the choice among them is made anew each time.
// A Circle gets the square table and a PolyLine the polygon table, while a subtype not listed in
// the switch gets the annotation and markup rows alone. A subtype that gains keys of its own needs
// both a table and a case here.
const CKeyTable& CMarkupAnnotation::AllowedKeys() const
{
    static const CKeyTable plain{AnnotationRows, markupRows, AnnotationLaterRows};
    static const CKeyTable line{AnnotationRows, markupRows, lineRows, AnnotationLaterRows};
    static const CKeyTable square{AnnotationRows, markupRows, squareRows, AnnotationLaterRows};
    static const CKeyTable polygon{AnnotationRows, markupRows, polygonRows, AnnotationLaterRows};
    static const CKeyTable sound{AnnotationRows, markupRows, soundRows, AnnotationLaterRows};
    switch (StoredType())
    {
    case AnnotationLine:
        return line;
    case AnnotationSquare:
    case AnnotationCircle:
        return square;
    case AnnotationPolygon:
    case AnnotationPolyLine:
        return polygon;
    case AnnotationSound:
        return sound;
    default:
        return plain;
    }
}

} // namespace Pagewright
