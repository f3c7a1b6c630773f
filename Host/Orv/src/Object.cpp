/*
 * Defines the defaulted destructors of IObject and CFastObject out of line.
 */
#include "Orv/Object.h"

namespace Orv
{

IObject::~IObject() = default;

CFastObject::~CFastObject() = default;

} // namespace Orv
