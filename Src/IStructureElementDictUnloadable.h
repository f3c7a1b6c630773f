#pragma once

#include "Orv/Object.h"

namespace Pagewright
{

// A logical-structure element in a form that can be archived and re-created by registered name; the
// document keeps such elements out of memory in its unloadable-items store.
class IStructureElementDictUnloadable : public virtual Orv::IObject
{
public:
    ~IStructureElementDictUnloadable() override = default;
};

} // namespace Pagewright
