#pragma once

// The JSON of the listings: the strings of their rows are bytes of the file, not always UTF-8.

#include <nlohmann/json.hpp>

#include <string>

// The text of bytes meant as UTF-8, every byte outside a valid sequence (overlong forms, surrogates and
// values past U+10FFFF too) replaced by U+FFFD; valid tells whether any was.
std::string replaced(const std::string& text, bool& valid);

// Each string of the rows that is not valid UTF-8 becomes its text with U+FFFD, and its bytes go beside
// it in hex under KEY_hex (for a list, one hex or null per item), so that nothing of the file is lost.
void keepBytes(nlohmann::json& value);
