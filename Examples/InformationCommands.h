#pragma once

// The commands that tell about a file: info (what the library reads of it, as text or one JSON object) and
// check (every object loaded, every stream decoded).

#include "ClientOptions.h"

#include "IPdfServices.h"

namespace Commands
{

int Info(Pagewright::IPdfServices& services, const CArguments& arguments);
int Check(Pagewright::IPdfServices& services, const CArguments& arguments);

} // namespace Commands
