#pragma once

// What the listings share: the file's bytes of a name, the objects and rectangles of their rows, the
// appearance an annotation shows, and the opening of the file listed.

#include "Listings.h"

#include "IAnnotationObject.h"
#include "IPdfObject.h"

#include "Orv/String.h"

#include <nlohmann/json.hpp>

#include <string>

std::string bytes(const Orv::CString& text);

// The appearance a viewer shows of an annotation, as poppler picks it: /N when it is one form, else the
// state /AS names (the only state when /AS is missing, "Off" when there are several).
Pagewright::IFormObject* shownAppearance(Pagewright::IAnnotationObject& annotation);

// An object as [number, generation] (null for a direct one), and as text ("12 0 R", "(direct)").
nlohmann::json objectId(Pagewright::IPdfObject* object);
std::string objectText(Pagewright::IPdfObject* object);

// The annotation's /Rect as four numbers, null without one.
nlohmann::json rectangle(const Pagewright::IAnnotationObject& annotation);

// A string of the file as a row shows it: null when empty.
nlohmann::json orNull(const std::string& text);

// A listing of a file opened as the other commands open it; its warnings are the file's.
int runListing(Pagewright::IPdfServices& services, const CArguments& arguments,
               int (*list)(Pagewright::IPdfDocument&, bool, const Listings::TWarn&));
