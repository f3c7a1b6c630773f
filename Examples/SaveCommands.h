#pragma once

// The commands that save and combine files: rewrite (a file saved again), merge (the pages of several in
// order, with their outlines and embedded files), extract (the pages named) and underlay (the pages of one
// file laid beneath those of another).

#include "ClientOptions.h"

#include "IPdfServices.h"

namespace Commands
{

int Rewrite(Pagewright::IPdfServices& services, const CArguments& arguments);
int Merge(Pagewright::IPdfServices& services, const CArguments& arguments);
int Extract(Pagewright::IPdfServices& services, const CArguments& arguments);
int Underlay(Pagewright::IPdfServices& services, const CArguments& arguments);

} // namespace Commands
