#pragma once

// The items under a key that holds an array or one value. Used by the wrappers, the document and the writer.

#include "Orv/String.h"

namespace Pagewright
{

class CPdfArray;
class CPdfDictionary;
class CPdfDocument;
class CPdfObjRef;
class CPdfValue;

// The items under a key that holds either an array or one single value (/Filter, /DecodeParms, /Kids,
// /Annots, /Contents, /AF ...): a single value that is not an array reads as a one-item array, and
// appending to it makes it the first item of a new array.
class CPdfKeyItems
{
public:
    // A null dictionary holds no items and may not be changed.
    CPdfKeyItems(CPdfDictionary* dict, const Orv::CString& key, CPdfDocument& document);

    // The array under the key, one reference followed, then resolved; null for anything else.
    CPdfArray* GetArray() const;
    // The array's count; a single value counts 1, except a reference that leads to no value (0).
    int GetCount() const;
    // With an array, its item as stored (null outside it); with a single value, that value resolved,
    // for every index.
    CPdfValue* GetItem(int index) const;
    // The item when it is a reference; with a single value, the stored value when it is a reference.
    CPdfObjRef* GetItemRef(int index) const;

    // Appends to the array, or makes one from the single value and the new item; null is an internal
    // error.
    void Add(CPdfValue* value);
    // Inserts into the array under the key; without one it is an internal error.
    void Insert(int index, CPdfValue* value);
    // Puts the value in the item's place: into the array (an index outside it is an internal error), or
    // under the key in place of a single value.
    void Replace(int index, CPdfValue* value);
    // Removes the item (nothing for an index outside the array) and answers it as stored; with a single
    // value, removes the key whatever the index.
    CPdfValue* Remove(int index);

private:
    CPdfValue* raw() const;
    CPdfDictionary& writable() const;

    CPdfDictionary* m_dict;
    const Orv::CString& m_key;
    CPdfDocument& m_document;
};

} // namespace Pagewright
