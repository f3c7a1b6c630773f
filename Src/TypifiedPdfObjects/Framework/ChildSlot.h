#pragma once

// The child wrapper under one key, on which the wrappers' getters and setters of child dictionaries stand.

#include "PdfTypifiedItem.h"

// The child wrapper under one key, for the wrappers' Get/GetOrCreate/Remove/Set families:
//     ICatalogObject::GetPages() { return TChildSlot<CPagesObjectImpl, PdfNames::Pages,
//     ChildObject>::Get(*this); }

namespace Pagewright
{

// How the child is held under its key.
enum TChildReach : int
{
    ChildObject = 0,         // a reference to an indirect object, created as one
    ChildDict = 1,           // a dictionary, direct or through a reference, created direct
    ChildDictOrObject = 2,   // either; created direct
    ChildDictOrNewObject = 3 // either; created as (or moved into) an indirect object
};

template <class T, const Orv::CString& Key, TChildReach Reach>
struct TChildSlot
{
    static T* Get(CPdfTypifiedItem& owner)
    {
        if constexpr (Reach == ChildObject)
        {
            const CPdfObjRef* ref = owner.GetRef(Key);
            return ref != nullptr ? owner.GetTypifiedObject<T>(ref->GetObjectW(owner.Document())) : nullptr;
        }
        else if constexpr (Reach == ChildDict)
            return owner.GetTypifiedDict<T>(Key);
        else
            return owner.GetTypifiedDictOrObject<T>(Key);
    }

    static T& GetOrCreate(CPdfTypifiedItem& owner)
    {
        if constexpr (Reach == ChildObject)
            return owner.GetOrCreateTypifiedObject<T>(Key);
        else if constexpr (Reach == ChildDict)
            return owner.GetOrCreateTypifiedDict<T>(Key);
        else
            return owner.GetOrCreateTypifiedDictOrObject<T>(Key, Reach == ChildDictOrNewObject);
    }

    // Removes the key and drops the cached wrappers of the child's dictionary; the child's object, if
    // any, stays in the document.
    static void Remove(CPdfTypifiedItem& owner)
    {
        CPdfValue* value = owner.GetValue(Key);
        if (value != nullptr && value->GetValueType() == pdfDict)
            owner.Container().DeleteItem(value->AsDict());
        if (owner.Dict() != nullptr)
            owner.DeleteValue(Key);
    }

    // Makes the key reference the item's object.
    static T& Set(CPdfTypifiedItem& owner, IPdfTypifiedObject& item) { return owner.SetObject<T>(Key, item); }
};

} // namespace Pagewright
