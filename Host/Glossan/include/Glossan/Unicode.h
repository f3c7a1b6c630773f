#pragma once

// UTF-8 of wide text. Part of the language module.

#include "Orv/Api.h"
#include "Orv/String.h"

namespace Unicode
{

// UTF-8 of wide text. A high and a low surrogate held as two units are one character; a lone surrogate
// keeps its three-byte form, so the text comes back unchanged.
ORV_API Orv::CString Utf16ToUtf8(const Orv::CUnicodeString& text);

// Prepares a password by the SASLprep profile of stringprep (RFC 4013): non-ASCII spaces become spaces,
// characters commonly mapped to nothing are dropped, the text is normalised to NFKC, and prohibited
// characters and bidirectional mixes are refused. Code points unassigned in Unicode 3.2 are let through,
// as for queries, so a password typed with a newer character still works. False (and prepared left
// unchanged) when the text is refused.
ORV_API bool SaslPrep(const Orv::CUnicodeString& text, Orv::CUnicodeString& prepared);

} // namespace Unicode
