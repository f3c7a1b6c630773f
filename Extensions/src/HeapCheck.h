#pragma once

// Destroying a private heap, with a report of the blocks it still holds. Part of the extension utilities.

#include "Orv/Messages.h"

namespace Orv
{
class CHeapManager;
}

// %0 the heap's handle, %1 the heap manager's address.
extern const Orv::CError MSG_QZ_DIAGNOSTIC_TOOLS_MEMORY_LEAK;

// Destroys a private heap; one that still holds blocks is reported as a leak through the warning
// channel and destroyed by force only with destroyOnLeak (else it stays).
void internalHeapDestroyWithCheck(Orv::CHeapManager& heap, bool destroyOnLeak);
