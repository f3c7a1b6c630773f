#pragma once

// Process-wide name tables of enumerations. Used by the library's name tables.

#include "Orv/Array.h"
#include "Orv/Exceptions.h"
#include "Orv/String.h"

namespace Pagewright
{

// A process-wide list of names indexed by the values of an enumeration T: element i is the name of
// value i. The owning class fills it once; it lives on the runtime heap.
template <class T>
class CEnumToStringMaper : public Orv::CArray<Orv::CString, Orv::RuntimeHeap>
{
public:
    // The first value whose name is exactly name; -1 when there is none.
    T GetEnumItemByString(const Orv::CString& name) const
    {
        for (int i = 0; i < this->GetSize(); ++i)
            if ((*this)[i] == name)
                return static_cast<T>(i);
        return static_cast<T>(-1);
    }
};

// One row of a table from enumeration values to names; a table ends with a row whose name is null.
struct CEnumToStringItem
{
    int value;
    const char* name;
};

// The name of the first row whose value is value. A null table, or a value that no row has, is an
// internal error.
template <class T>
Orv::CString EnumToStr(T value, const CEnumToStringItem* table)
{
    if (table == nullptr)
        ORV_INTERNAL_ERROR();
    for (; table->name != nullptr; ++table)
        if (table->value == static_cast<int>(value))
            return table->name;
    ORV_INTERNAL_ERROR();
}

// The value of the first row whose name is exactly name; unknown when there is none.
template <class T>
T StrToEnum(const Orv::CString& name, const CEnumToStringItem* table, T unknown)
{
    for (; table->name != nullptr; ++table)
        if (name == table->name)
            return static_cast<T>(table->value);
    return unknown;
}

} // namespace Pagewright
