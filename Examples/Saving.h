#pragma once

// Saving a document as the save options ask: object streams, cross-reference stream, linearization,
// encryption kept, removed or new, content rewritten through the content writer. Used by every command
// that writes a file.

#include "ClientOptions.h"

#include "IPdfDocument.h"
#include "IPdfServices.h"

#include <string>

// Saves the document to the path out; answers the exit status (failures reported). source is the input
// its objects are read from as they are written, which the warnings and the damage found meanwhile name
// (out itself for a new document).
int save(Pagewright::IPdfServices& services, Pagewright::IPdfDocument& document, const CArguments& arguments,
         const std::string& out, const std::string& source);
