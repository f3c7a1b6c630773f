/*
 * Reads and writes the /AP dictionary of an annotation, where /N holds either one form or a
 * dictionary that maps state names to forms. nStates tells the two shapes apart and the /N getters
 * and SetNState rely on its answer, so GetN gives nothing where GetNState applies. Forms are
 * stored as references and read back through formOf.
 */
#include "AppearanceStreamImpl.h"

#include "FormObjectImpl.h"
#include "PdfNames.h"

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

CFormObjectImpl* CAppearanceStream::formOf(const CPdfValue* value)
{
    // An appearance is a stream: only a reference leads to one.
    if (value == nullptr || value->GetValueType() != pdfRef)
        return nullptr;
    return GetTypifiedObject<CFormObjectImpl>(value->AsRef()->GetObjectW(Document()));
}

// For /N 12 0 R with object 12 a stream, the value is a dictionary but the object has a stream, so
// the result is null. For a direct << /On 5 0 R >> there is no reference, and the dictionary
// itself is returned.
CPdfDictionary* CAppearanceStream::nStates() const
{
    CPdfValue* value = GetValue(PdfNames::N);
    if (value == nullptr || value->GetValueType() != pdfDict)
        return nullptr;
    // A dictionary whose object has a stream is a form given by reference, not a dictionary of states.
    const CPdfObjRef* ref = GetRef(PdfNames::N);
    CPdfObject* object = ref != nullptr ? ref->GetObjectW(Document()) : nullptr;
    return object != nullptr && object->GetStream() != nullptr ? nullptr : value->AsDict();
}

IFormObject* CAppearanceStream::GetN()
{
    // The raw entry is passed on because formOf accepts only a reference.
    return nStates() != nullptr ? nullptr : formOf(Dict()->GetValue(PdfNames::N));
}

IFormObject* CAppearanceStream::GetOrCreateN()
{
    // Appearance states are kept, not replaced by one new form: they are reached through GetNState.
    if (nStates() != nullptr)
        return nullptr;
    return &GetOrCreateFormUnder<PdfNames::N>(*this);
}

void CAppearanceStream::setForm(const Orv::CString& key, IPdfObject& form)
{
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
    for (int position = dict->GetFirstPosition(); position >= 0; position = dict->GetNextPosition(position))
        states.Add(dict->GetKey(position));
}

IFormObject* CAppearanceStream::GetNState(const Orv::CString& state)
{
    const CPdfDictionary* dict = nStates();
    return dict != nullptr ? formOf(dict->GetValue(state)) : nullptr;
}

void CAppearanceStream::SetNState(const Orv::CString& state, IPdfObject& form)
{
    CPdfObject* object = dynamic_cast<CPdfObject*>(&form);
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    // A single form under /N gives null here too, so the new dictionary takes its place.
    CPdfDictionary* dict = nStates();
    if (dict == nullptr)
    {
        dict = GetValueCreator()->CreateDictionary();
        SetDictionary(PdfNames::N, dict);
    }
    // The entry goes in after the dictionary is attached, so dict must still be the one stored
    // under /N.
    dict->SetValue(state, NewRef(*object));
}

} // namespace Pagewright
