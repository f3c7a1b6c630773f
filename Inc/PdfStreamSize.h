#pragma once

// The size that marks a stream whose length is still to be read from its /Length. Used by stream data and the
// document's temporary storage.

namespace Pagewright
{

// A stream size still to be taken from the stream's /Length; also the room of a place in the
// document's temporary file that may grow without limit. All ones in the low 32 bits, not -1.
constexpr long long NotDefinedStreamSize = 4294967295LL;

} // namespace Pagewright
