#include "DamagedData.h"

#include "Orv/Exceptions.h"
#include "Orv/Messages.h"

namespace Image
{

namespace
{

constinit const Orv::CError ERR_IMAGE_DAMAGED_DATA("ERR_IMAGE_DAMAGED_DATA");

} // namespace

void WarnDamagedData(const Orv::CUnicodeString& streamName)
{
    auto* e = new Orv::CCheckException(ERR_IMAGE_DAMAGED_DATA, streamName, {}, {});
    // A receiver that wants no repair gets the damage raised instead.
    if (Orv::Warning(e))
        throw e;
    e->Delete();
}

} // namespace Image
