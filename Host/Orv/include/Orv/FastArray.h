#pragma once

// The object library's small-buffer array.

#include "Orv/Array.h"

namespace Orv
{

// Small-buffer array: the first N elements live inside the object (so inside whatever holds it, an arena
// value for instance), more move to Policy's memory. Elements are copied as bytes.
template <class T, int N, class Policy = CurrentMemoryManager>
class CFastArray : public Detail::CArrayCore<T, N, Policy>
{
    static_assert(N > 0, "a fast array holds at least one element inline");
    static_assert(std::is_trivially_copyable_v<T>, "a fast array moves its elements as bytes");
};

} // namespace Orv
