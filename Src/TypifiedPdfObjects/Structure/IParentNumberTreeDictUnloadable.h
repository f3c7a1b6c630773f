#pragma once

// The interface of the parent tree of a structure tree built out of memory. Used by the structure tree root
// and the writer.

#include "Orv/Object.h"

namespace Pagewright
{

// The parent tree of a structure tree built out of memory: integer keys (a page's /StructParents or an
// object's /StructParent), each with the unique ids of structure elements (-1 for null).
class IParentNumberTreeDictUnloadable : public virtual Orv::IObject
{
public:
    // Appends an entry of a page, written as an array of its values (one per marked-content id).
    virtual void AddValuesObject(int key) = 0;
    // Appends an entry of an annotation or object, written as the single reference its /StructParent
    // names; it holds exactly the one value.
    virtual void AddObjectParent(int key, long long value) = 0;
    // Appends a value to the values of an array entry.
    virtual void AddValue(int index, long long value) = 0;
    virtual int GetCount() const = 0;
    virtual int GetKey(int index) const = 0;
    // Whether the entry is one object's single reference rather than an array.
    virtual bool IsObjectParent(int index) const = 0;
    virtual int GetValuesCount(int index) const = 0;
    virtual long long GetValue(int index, int position) const = 0;
    ~IParentNumberTreeDictUnloadable() override = default;
};

} // namespace Pagewright
