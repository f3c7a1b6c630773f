#include "Orv/Object.h"

#include "Orv/Exceptions.h"

namespace Orv
{

void IObject::Serialize(CArchive&)
{
    ORV_INTERNAL_ERROR();
}

IObject::~IObject() = default;

CFastObject::~CFastObject() = default;

} // namespace Orv
