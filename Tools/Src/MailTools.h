#pragma once

// Mail recipients and the check of an address's form. Part of the tools library.

#include "Orv/Array.h"
#include "Orv/Messages.h"
#include "Orv/String.h"

namespace Mapi
{

extern const Orv::CError ERR_TOOLS_WRONG_EMAIL_ADDRESS_PATTERN;

struct CRecipient
{
    Orv::CUnicodeString Name;
    Orv::CUnicodeString Address;
};

// A local part, one "@" and a domain of two or more non-empty labels; no brackets, parentheses, spaces
// or tabs. Otherwise ERR_TOOLS_WRONG_EMAIL_ADDRESS_PATTERN.
void CheckEmailAddress(const Orv::CUnicodeString& address);
// One recipient per entry; entries are separated by commas or semicolons outside double quotes. A bad
// entry raises the error and leaves the recipients of the entries before it.
void SplitAddressString(const Orv::CUnicodeString& text, Orv::CArray<CRecipient>& recipients);
// One entry: an optional display name (quoted or not) and the address, bracketed or bare.
void splitNameAndAddress(const Orv::CUnicodeString& entry, Orv::CArray<CRecipient>& recipients);

} // namespace Mapi
