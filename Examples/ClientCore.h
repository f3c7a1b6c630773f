#pragma once

// What the client's commands share: text between the library's strings and UTF-8, numbers as the shortest
// text that reads back, decoded stream bytes and JSON output.

#include "IPdfObjectStream.h"

#include "Orv/String.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

std::string utf8(const Orv::CUnicodeString& text);
Orv::CUnicodeString wide(const std::string& text);

// The value with the fewest digits that reads back as the same float: 595.22, not 595.219970703125.
double shortest(float value);

// The decoded bytes of a stream.
std::vector<unsigned char> decoded(Pagewright::IPdfObjectStream& data);

// Names and keys are bytes of the file, not always UTF-8: a byte that is not becomes U+FFFD.
void printJson(const nlohmann::json& value);
