#pragma once

// The warning of a decoder that met damaged data. Used by the engine's Flate and LZW decoders.

#include "Orv/String.h"

namespace Image
{

// Reports, as a warning (a check failure of "ERR_IMAGE_DAMAGED_DATA" with the stream's name), that a
// decoder met damaged data and ended early; raises that check failure instead when the warning's receiver
// answers stop.
void WarnDamagedData(const Orv::CUnicodeString& streamName);

} // namespace Image
