#include "PdfKeyItems.h"

#include "PdfDocument.h"
#include "PdfObject.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

CPdfKeyItems::CPdfKeyItems(CPdfDictionary* dict, const Orv::CString& key, CPdfDocument& document)
    : m_dict(dict), m_key(key), m_document(document)
{
}

CPdfValue* CPdfKeyItems::raw() const
{
    return m_dict != nullptr ? m_dict->GetValue(m_key) : nullptr;
}

CPdfDictionary& CPdfKeyItems::writable() const
{
    if (m_dict == nullptr)
        ORV_INTERNAL_ERROR();
    return *m_dict;
}

CPdfArray* CPdfKeyItems::GetArray() const
{
    CPdfValue* value = raw();
    return value != nullptr ? value->AsArray(&m_document) : nullptr;
}

int CPdfKeyItems::GetCount() const
{
    if (const CPdfArray* array = GetArray())
        return array->GetSize();
    CPdfValue* value = raw();
    if (value == nullptr)
        return 0;
    return value->ResolveValue(&m_document) != nullptr ? 1 : 0;
}

CPdfValue* CPdfKeyItems::GetItem(int index) const
{
    if (const CPdfArray* array = GetArray())
        return index >= 0 && index < array->GetSize() ? array->GetItem(index) : nullptr;
    CPdfValue* value = raw();
    return value != nullptr ? value->ResolveValue(&m_document) : nullptr;
}

CPdfObjRef* CPdfKeyItems::GetItemRef(int index) const
{
    CPdfValue* value = GetArray() != nullptr ? GetItem(index) : raw();
    return value != nullptr && value->GetValueType() == pdfRef ? value->AsRef() : nullptr;
}

void CPdfKeyItems::Add(CPdfValue* value)
{
    if (value == nullptr)
        ORV_INTERNAL_ERROR();
    if (CPdfArray* array = GetArray())
    {
        array->Add(value);
        return;
    }
    // The single value, whatever it is, becomes the first item: nothing a file holds is discarded.
    CPdfValue* single = raw();
    CPdfArray* array = m_document.GetValueCreator().CreateArray();
    if (single != nullptr)
        array->Add(single);
    array->Add(value);
    writable().SetValue(m_key, array);
}

void CPdfKeyItems::Insert(int index, CPdfValue* value)
{
    CPdfArray* array = GetArray();
    if (array == nullptr || value == nullptr || index < 0 || index > array->GetSize())
        ORV_INTERNAL_ERROR();
    array->InsertItem(index, value);
}

void CPdfKeyItems::Replace(int index, CPdfValue* value)
{
    if (value == nullptr)
        ORV_INTERNAL_ERROR();
    if (CPdfArray* array = GetArray())
    {
        if (index < 0 || index >= array->GetSize())
            ORV_INTERNAL_ERROR();
        array->SetItem(index, value);
        return;
    }
    writable().SetValue(m_key, value);
}

CPdfValue* CPdfKeyItems::Remove(int index)
{
    if (CPdfArray* array = GetArray())
    {
        if (index < 0 || index >= array->GetSize())
            return nullptr;
        CPdfValue* item = array->GetItem(index);
        array->RemoveItem(index);
        return item;
    }
    CPdfValue* single = raw();
    if (single != nullptr)
        writable().DeleteValue(m_key);
    return single;
}

} // namespace Pagewright
