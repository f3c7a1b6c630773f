#pragma once

// Cryptographically secure random bytes, wherever the library needs unpredictable bytes (keys, salts,
// identifiers).

#include "Orv/Api.h"

#include <cstddef>

namespace Orv
{

// Fills the buffer with bytes from the system's cryptographically secure source (keys, salts, IVs).
// A failure of the source raises an internal error: there is no safe fallback.
ORV_API void GetSecureRandomBytes(void* buffer, size_t count);

namespace Testing
{

// Replaces the source (tests need repeatable keys); null restores the system source. Answers the
// source that was installed before.
using TRandomSource = void (*)(void* buffer, size_t count);
ORV_API TRandomSource SetRandomSource(TRandomSource source);

} // namespace Testing

} // namespace Orv
