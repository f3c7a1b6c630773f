#pragma once

// Process-wide name tables of enumerations. Used by the library's name tables.

#include "Orv/Array.h"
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

} // namespace Pagewright
