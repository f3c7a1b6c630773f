#pragma once

// What the client's commands share: the exit status and the messages on standard error, the warnings
// counted for that status, text between the library's strings and UTF-8, numbers as the shortest text that
// reads back, decoded stream bytes and JSON output.

#include "IPdfObjectStream.h"

#include "Orv/String.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The exit status, as qpdf's.
constexpr int ExitDone = 0;
constexpr int ExitError = 2;
constexpr int ExitWarnings = 3;

// "pagewright: TEXT" on standard error.
void report(const std::string& text);
// Reports the text and answers ExitError.
int fail(const std::string& text);
// Reports the text and where help is, and answers ExitError.
int usageError(const std::string& text);

// Warnings of every kind: those of the library's callbacks (for damage found as objects load too) and
// those of the fonts manager.
void warn(const std::string& place, const std::string& text);
int warningCount();
// A report about a file: the path first, unless the text names it already (as file errors do).
std::string about(const std::string& path, const std::string& text);

std::string utf8(const Orv::CUnicodeString& text);
Orv::CUnicodeString wide(const std::string& text);

// The value with the fewest digits that reads back as the same float: 595.22, not 595.219970703125.
double shortest(float value);

// The decoded bytes of a stream.
std::vector<unsigned char> decoded(Pagewright::IPdfObjectStream& data);

// Names and keys are bytes of the file, not always UTF-8: a byte that is not becomes U+FFFD.
void printJson(const nlohmann::json& value);
