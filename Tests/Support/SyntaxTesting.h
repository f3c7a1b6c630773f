#pragma once

#include "PdfDocument.h"

#include <string>

namespace SyntaxTesting
{

// A value in a compact text form: null, true, 12, 1.5, /Name, (bytes), [a b], <</K v>> in position
// order, and references as n,gR with their current numbers.
std::string Describe(const Pagewright::CPdfValue* value, const Pagewright::CPdfDocument& document);

// Parses every value of the text through a lexer and the object parser until no value follows.
std::string ParseAll(Pagewright::CPdfDocument& document, const std::string& text, int bufferSize = 512);

} // namespace SyntaxTesting
