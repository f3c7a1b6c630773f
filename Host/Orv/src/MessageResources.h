#pragma once

// The English texts of the message identifiers. Used by the message table.

#include <span>

namespace Orv
{

// A text of the message resources: the English text of a message or error identifier, by its name.
struct CMessageResource
{
    const char* Name;
    const wchar_t* Text;
};

// The texts of the identifiers that the object library, the engine modules and the PDF library raise;
// the message table starts with them.
std::span<const CMessageResource> GetMessageResources();

} // namespace Orv
