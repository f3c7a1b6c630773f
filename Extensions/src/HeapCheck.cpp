#include "HeapCheck.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"
#include "Orv/HeapManager.h"
#include "Orv/Messages.h"

#include <cstdint>

// Raised only as a warning, so it is an error identifier under the message's name.
const Orv::CError MSG_QZ_DIAGNOSTIC_TOOLS_MEMORY_LEAK("MSG_QZ_DIAGNOSTIC_TOOLS_MEMORY_LEAK");

void internalHeapDestroyWithCheck(Orv::CHeapManager& heap, bool destroyOnLeak)
{
    if (heap.Destroy(false))
        return;
    {
        // The report must not come from the leaking heap, whatever the caller made current.
        Orv::CMemoryManagerSwitcher defaultManager(nullptr);
        const auto handle = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(heap.GetHeap()));
        Orv::CCheckException report(
            MSG_QZ_DIAGNOSTIC_TOOLS_MEMORY_LEAK, Orv::Format(L"0x%08X", handle),
            Orv::Format(L"0x%llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&heap))),
            {});
        Orv::Warning(&report);
    }
    if (destroyOnLeak)
        heap.Destroy(true);
}
