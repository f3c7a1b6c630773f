#pragma once

// The severities and codes of the wrappers' key and integrity checks.

#include "IPdfCheckingCallback.h"

namespace Pagewright
{

// The severities and codes of the key and integrity checks, as IPdfCheckingCallback receives them.
enum TCheckSeverity : int
{
    CheckSeverityError = 0,   // the dictionary is not what it claims, or lacks what it must hold
    CheckSeverityVersion = 1, // a key, value or class needs a later version, or a value is out of range
    CheckSeverityNotice = 2,  // a key the class does not know, or a stream where none belongs
};

enum TCheckCode : int
{
    CheckKeyNotAllowed = 0,
    CheckDocumentVersionOutOfRange = 0,
    CheckNeedsLaterVersion = 1, // a key or a value
    CheckClassNeedsLaterVersion = 2,
    CheckWrongKind = 3, // wrong or missing /Type, /Subtype or /S
    CheckRequiredKeyMissing = 4,
    CheckDocumentWithoutRoot = 6,
    CheckStreamMismatch = 7, // a stream where the class forbids one, or none where it needs one
    CheckValueOutOfRange = 8,
};

// The callback's answer that ends the key, stream-presence and value checks.
inline constexpr int CheckAnswerStop = 1;
// The callback's answer that makes the class and version checks fail.
inline constexpr int CheckAnswerFail = 0;

} // namespace Pagewright
