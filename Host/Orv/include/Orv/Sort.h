#pragma once

// The object library's sort.

#include "Orv/Array.h"

#include <algorithm>
#include <type_traits>

namespace Orv
{

// Sorts count elements (not stably). compare(a, b) answers either a bool (a before b) or an int whose
// sign orders the two, as strcmp does.
template <class T, class Compare>
void doQuickSort(T* data, int count, Compare compare)
{
    if (count < 2)
        return;
    using Result = decltype(compare(std::declval<const T&>(), std::declval<const T&>()));
    if constexpr (std::is_same_v<std::remove_cvref_t<Result>, bool>)
        std::sort(data, data + count, compare);
    else
        std::sort(data, data + count, [&](const T& a, const T& b) { return compare(a, b) < 0; });
}

template <class T, int N, class Policy, class Compare>
void doQuickSort(Detail::CArrayCore<T, N, Policy>& array, Compare compare)
{
    doQuickSort(array.GetData(), array.GetSize(), compare);
}

} // namespace Orv
