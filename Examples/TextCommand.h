#pragma once

// The text command: a new document of one page for each text, shaped, placed and embedded in the font
// family or font file given, and with --archival the metadata of that archival level. It loads the font
// module, which only this command maps.

#include "ClientOptions.h"

#include "IPdfServices.h"

namespace Commands
{

int Text(Pagewright::IPdfServices& services, const CArguments& arguments);

} // namespace Commands
