#pragma once

// The wrapper templates of CPdfTypifiedItem; included by PdfTypifiedItem.h.

#include <type_traits>

namespace Pagewright
{

namespace TypifiedDetail
{
// Wrappers bound to an indirect object are built over it; the others over its dictionary.
template <class T>
inline constexpr bool IsObjectBound =
    std::is_constructible_v<T, Orv::CPtr<CPdfObject>, CTypifiedObjectsContainer&>;
// Wrappers that can be built over a direct dictionary; the others find nothing there.
template <class T>
inline constexpr bool IsDictBound = std::is_constructible_v<T, CPdfDictionary*, CTypifiedObjectsContainer&>;

// The object of a wrapper handed to a reference-taking template; a wrapper without one is our fault.
inline CPdfObject& ObjectOf(IPdfTypifiedObject& item)
{
    CPdfObject* object = dynamic_cast<CPdfObject*>(item.GetObjectW());
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    return *object;
}
} // namespace TypifiedDetail

template <class T>
T& CPdfTypifiedItem::dictWrapper(CPdfDictionary& dict, bool fill)
{
    if (T* found = m_container.GetTypifiedItemOf<T>(&dict))
        return *found;
    T* item = new T(&dict, m_container);
    m_container.AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem>(item), dict.GetUniqueId());
    if (fill)
        item->FillRequiredFields();
    return *item;
}

template <class T>
T& CPdfTypifiedItem::objectWrapper(CPdfObject& object, bool created)
{
    CPdfDictionary* dict = object.GetObjectBody()->AsDict();
    if (T* found = m_container.GetTypifiedItemOf<T>(dict))
        return *found;
    T* item;
    if constexpr (TypifiedDetail::IsObjectBound<T>)
        item = new T(Orv::CPtr<CPdfObject>(&object), m_container);
    else
        item = new T(dict, m_container);
    m_container.AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem>(item), dict->GetUniqueId());
    if (created)
        item->FillRequiredFields();
    return *item;
}

template <class T>
T* CPdfTypifiedItem::GetTypifiedObject(CPdfObject* object)
{
    return LoadedDict(object) != nullptr ? &objectWrapper<T>(*object, false) : nullptr;
}

template <class T>
T& CPdfTypifiedItem::GetOrCreateTypifiedObject(CPdfObject* object)
{
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    const bool created = ensureDictionary(*object);
    return objectWrapper<T>(*object, created);
}

template <class T>
T& CPdfTypifiedItem::GetOrCreateTypifiedObject(const Orv::CString& key)
{
    CPdfDictionary& dict = WritableDict();
    CPdfValue* raw = dict.GetValue(key);
    CPdfObject* object = nullptr;
    if (raw != nullptr && raw->GetValueType() == pdfRef)
        object = raw->AsRef()->GetObjectW(Document());
    if (object == nullptr)
    {
        object = &NewObject();
        // A direct dictionary moves into the new object whole: same content, same unique id. Its
        // direct-bound wrappers no longer describe where it lives.
        if (raw != nullptr && raw->GetValueType() == pdfDict)
        {
            m_container.DeleteItem(raw->AsDict());
            object->SetObjectBody(raw);
        }
        dict.SetValue(key, NewRef(*object));
    }
    return GetOrCreateTypifiedObject<T>(object);
}

template <class T>
T& CPdfTypifiedItem::SetObject(const Orv::CString& key, IPdfTypifiedObject& item)
{
    CPdfObject& object = TypifiedDetail::ObjectOf(item);
    SetRef(key, object);
    return GetOrCreateTypifiedObject<T>(&object);
}

template <class T>
T& CPdfTypifiedItem::AddArrayObject(const Orv::CString& key, IPdfTypifiedObject& item)
{
    CPdfObject& object = TypifiedDetail::ObjectOf(item);
    AddArrayPdfObject(key, &object);
    return GetOrCreateTypifiedObject<T>(&object);
}

template <class T>
T& CPdfTypifiedItem::InsertArrayObject(const Orv::CString& key, IPdfTypifiedObject& item, int index)
{
    CPdfObject& object = TypifiedDetail::ObjectOf(item);
    InsertArrayPdfObject(key, &object, index);
    return GetOrCreateTypifiedObject<T>(&object);
}

template <class T>
T& CPdfTypifiedItem::GetTypifiedDict(CPdfDictionary* dict, bool fill)
{
    if (dict == nullptr)
        ORV_INTERNAL_ERROR();
    return dictWrapper<T>(*dict, fill);
}

template <class T>
T* CPdfTypifiedItem::GetTypifiedDict(const Orv::CString& key)
{
    CPdfValue* value = GetValue(key);
    if constexpr (!TypifiedDetail::IsDictBound<T>)
        return nullptr;
    else if (value == nullptr || value->GetValueType() != pdfDict)
        return nullptr;
    else
        return &dictWrapper<T>(*value->AsDict(), false);
}

template <class T>
T& CPdfTypifiedItem::GetOrCreateTypifiedDict(const Orv::CString& key)
{
    if (T* found = GetTypifiedDict<T>(key))
        return *found;
    CPdfDictionary* dict = GetValueCreator()->CreateDictionary();
    WritableDict().SetValue(key, dict);
    return dictWrapper<T>(*dict, true);
}

template <class T>
T* CPdfTypifiedItem::GetTypifiedDictOrObject(const Orv::CString& key)
{
    if (CPdfObjRef* ref = GetRef(key))
        return GetTypifiedObject<T>(ref->GetObjectW(Document()));
    return GetTypifiedDict<T>(key);
}

template <class T>
T& CPdfTypifiedItem::GetOrCreateTypifiedDictOrObject(const Orv::CString& key, bool indirect)
{
    // Whether the child is indirect is decided by what the key holds, not by the wrapper's binding.
    T* found = GetTypifiedDictOrObject<T>(key);
    if (found != nullptr && (!indirect || GetRef(key) != nullptr))
        return *found;
    return indirect ? GetOrCreateTypifiedObject<T>(key) : GetOrCreateTypifiedDict<T>(key);
}

template <class T>
T* CPdfTypifiedItem::GetArrayDictOrObject(const Orv::CString& key, int index)
{
    if (T* found = GetTypifiedObject<T>(GetArrayPdfObject(key, index)))
        return found;
    if constexpr (!TypifiedDetail::IsDictBound<T>)
        return nullptr;
    else
    {
        CPdfDictionary* dict = GetArrayDict(key, index);
        return dict != nullptr ? &dictWrapper<T>(*dict, false) : nullptr;
    }
}

template <class T>
T& CPdfTypifiedItem::AddArrayDictOrObject(const Orv::CString& key, bool indirect)
{
    if constexpr (TypifiedDetail::IsDictBound<T>)
    {
        if (!indirect)
        {
            CPdfDictionary* dict = GetValueCreator()->CreateDictionary();
            AddArrayValue(key, dict);
            return dictWrapper<T>(*dict, true);
        }
    }
    else if (!indirect)
        ORV_INTERNAL_ERROR(); // an object wrapper cannot bind a direct dictionary
    CPdfObject* object = AddArrayPdfObject(key);
    ensureDictionary(*object);
    return objectWrapper<T>(*object, true);
}

} // namespace Pagewright
