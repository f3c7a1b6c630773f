/*
 * Ties the build to one object-library version: the headers are compared at compile time, the
 * reported number at run time.
 */
#include "ObjectLibraryVersion.h"

#include "Orv/Exceptions.h"
#include "Orv/Module.h"

namespace Pagewright
{

static_assert(UserModuleOrvikObjVersion == Orv::OrvikObjectsVersion, "built against another object library");

COrvikObjVersionChecker::COrvikObjVersionChecker(unsigned reported)
{
    if (reported != UserModuleOrvikObjVersion)
        ORV_INTERNAL_ERROR();
}

} // namespace Pagewright
