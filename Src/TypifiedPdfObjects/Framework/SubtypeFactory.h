#pragma once

// Wrappers chosen by a name of their dictionary (/Subtype, /S, /Type). Used by the font dictionaries of
// resources and the actions.

#include "PdfTypifiedItem.h"

// Wrappers chosen by a name of a dictionary (/Subtype, /S, /Type): one row per value of the name's
// enumeration, each row making the wrapper of its class through the framework's templates.

namespace Pagewright
{

template <class Interface>
struct TSubtypeRow
{
    int value;
    // The wrapper of the dictionary under the owner's key, at an array index (or -1 for the key itself).
    Interface* (*make)(CPdfTypifiedItem& owner, const Orv::CString& key, int index);
};

// The row of class T: an item of an array under the key, or the key's own value.
template <class Interface, class T>
constexpr TSubtypeRow<Interface> SubtypeRow(int value)
{
    return {value, [](CPdfTypifiedItem& owner, const Orv::CString& key, int index) -> Interface* {
                return index >= 0 ? owner.GetArrayDictOrObject<T>(key, index)
                                  : owner.GetTypifiedDictOrObject<T>(key);
            }};
}

// Picks the row of the value; a value without a row gets the fallback row (value ignored), when given.
template <class Interface>
Interface* CreateBySubtype(std::span<const TSubtypeRow<Interface>> rows,
                           const TSubtypeRow<Interface>* fallback, int value, CPdfTypifiedItem& owner,
                           const Orv::CString& key, int index = -1)
{
    for (const TSubtypeRow<Interface>& row : rows)
        if (row.value == value)
            return row.make(owner, key, index);
    return fallback != nullptr ? fallback->make(owner, key, index) : nullptr;
}

} // namespace Pagewright
