#pragma once

// The listing commands: the fonts, images, annotations and form fields of a document, row for row as
// pdffonts, pdfimages -list and qpdf --json list them. Each prints its rows (--json: one JSON array) and
// answers the exit status.

#include "ClientOptions.h"

#include "IPdfDocument.h"
#include "IPdfServices.h"

#include <functional>
#include <string>

namespace Listings
{

// Told of damage that a listing works around, such as a field tree that loops.
using TWarn = std::function<void(const std::string& text)>;

int Fonts(Pagewright::IPdfDocument& document, bool json, const TWarn& warn);
int Images(Pagewright::IPdfDocument& document, bool json, const TWarn& warn);
int Annotations(Pagewright::IPdfDocument& document, bool json, const TWarn& warn);
int Fields(Pagewright::IPdfDocument& document, bool json, const TWarn& warn);

} // namespace Listings

namespace Commands
{

// Each opens its file and lists it.
int Fonts(Pagewright::IPdfServices& services, const CArguments& arguments);
int Images(Pagewright::IPdfServices& services, const CArguments& arguments);
int Annotations(Pagewright::IPdfServices& services, const CArguments& arguments);
int Fields(Pagewright::IPdfServices& services, const CArguments& arguments);

} // namespace Commands
