/*
 * Reads and writes an annotation's appearance dictionary, whose /N entry is either a single form
 * or a dictionary from state names to forms. nStates tells the two shapes apart, and GetN,
 * GetOrCreateN and the state methods ask it first. Forms themselves are reached through formOf,
 * which follows a reference to the wrapper of the form.
 */
#include "AppearanceStreamImpl.h"

#include "FormObjectImpl.h"
#include "PdfNames.h"
#include "StreamEngine.h"

namespace Pagewright
{

const CKeyTable& CAppearanceStream::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::N, PdfVersion10, false},
        {&PdfNames::R, PdfVersion10, false},
        {&PdfNames::D, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

void CAppearanceStream::FillForm(CStreamObjectImpl& form)
{
    form.SetName(PdfNames::Type, PdfNames::XObject);
    form.SetName(PdfNames::Subtype, PdfNames::Form);
    // PDF requires a /BBox in a form XObject, so a default rectangle is written from the start.
    form.SetRect(PdfNames::BBox, CFloatRect());
}

CFormObjectImpl* CAppearanceStream::formOf(const CPdfValue* value)
{
    // An appearance is a stream: only a reference leads to one. It is a form XObject, so that its
    // resources are read as those of any form.
    if (value == nullptr || value->GetValueType() != pdfRef)
        return nullptr;
    return GetTypifiedObject<CFormObjectImpl>(value->AsRef()->GetObjectW(Document()));
}

CPdfDictionary* CAppearanceStream::nStates() const
{
    CPdfValue* value = GetValue(PdfNames::N);
    if (value == nullptr || value->GetValueType() != pdfDict)
        return nullptr;
    // A dictionary whose object has a stream is a form given by reference, not a dictionary of states.
    const CPdfObjRef* ref = GetRef(PdfNames::N);
    CPdfObject* object = ref != nullptr ? ref->GetObjectW(Document()) : nullptr;
    // For /N 12 0 R, where object 12 has a stream, the answer is null. For /N << /On 5 0 R /Off 6
    // 0 R >> it is the dictionary, also when that dictionary is an object of its own without a
    // stream.
    return object != nullptr && object->GetStream() != nullptr ? nullptr : value->AsDict();
}

IStreamObject* CAppearanceStream::GetN()
{
    // The entry is read straight from the dictionary, because formOf needs the reference itself
    // and not the value it leads to.
    return nStates() != nullptr ? nullptr : formOf(Dict()->GetValue(PdfNames::N));
}

IStreamObject* CAppearanceStream::GetOrCreateN()
{
    // Existing states are not overwritten by a single form, so despite the name the result can be
    // null and callers must check it.
    if (nStates() != nullptr)
        return nullptr;
    if (IStreamObject* found = GetN())
        return found;
    CPdfObject& object = NewObject();
    SetRef(PdfNames::N, object);
    CFormObjectImpl& form = GetOrCreateTypifiedObject<CFormObjectImpl>(&object);
    // Without a stream, nStates would take the new object's dictionary for a set of states, and
    // the next GetN would return null.
    form.CreateStream();
    return &form;
}

void CAppearanceStream::setForm(const Orv::CString& key, IPdfObject& form)
{
    // A reference can only be made to the concrete object class; another implementation of the
    // interface is a programming error.
    CPdfObject* object = dynamic_cast<CPdfObject*>(&form);
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    SetRef(key, *object);
}

void CAppearanceStream::GetNStates(Orv::CArray<Orv::CString>& states) const
{
    states.RemoveAll();
    const CPdfDictionary* dict = nStates();
    if (dict == nullptr)
        return;
    // A negative position ends the walk, so an empty dictionary leaves the list empty.
    for (int position = dict->GetFirstPosition(); position >= 0; position = dict->GetNextPosition(position))
        states.Add(dict->GetKey(position));
}

IStreamObject* CAppearanceStream::GetNState(const Orv::CString& state)
{
    const CPdfDictionary* dict = nStates();
    return dict != nullptr ? formOf(dict->GetValue(state)) : nullptr;
}

void CAppearanceStream::SetNState(const Orv::CString& state, IPdfObject& form)
{
    CPdfObject* object = dynamic_cast<CPdfObject*>(&form);
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    // This is null for a single form as well as for a missing /N. In both cases a fresh dictionary
    // takes the entry, so adding the first state displaces a single form.
    CPdfDictionary* dict = nStates();
    if (dict == nullptr)
    {
        dict = GetValueCreator()->CreateDictionary();
        SetDictionary(PdfNames::N, dict);
    }
    dict->SetValue(state, NewRef(*object));
}

} // namespace Pagewright
