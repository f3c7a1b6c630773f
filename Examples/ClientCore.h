#pragma once

// What the client's commands share: the exit status and the messages on standard error, the warnings
// counted for that status, text between the library's strings and UTF-8, numbers as the shortest text that
// reads back, decoded stream bytes, the first bytes of a stream in another state, and JSON output.

#include "IPdfObjectStream.h"

#include "Orv/Files.h"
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

// Keeps the first bytes written to it, up to a limit, and counts the others: what reads a stream's bytes
// in another state needs no copy of them all.
class CLeadingBytesFile : public Orv::CBaseFile
{
public:
    explicit CLeadingBytesFile(size_t keep) : m_keep(keep) {}

    const std::string& Bytes() const { return m_bytes; }

    Orv::CUnicodeString GetFileName() const override { return Orv::CUnicodeString(); }
    int Read(void*, int) override { return 0; }
    void Write(const void* data, int count) override;
    long long GetPosition() const override { return m_position; }
    long long Seek(long long offset, int origin) override;
    void SetLength(long long length) override { m_length = length; }
    long long GetLength() const override { return m_length; }
    void Abort() override {}
    void Flush() override {}
    void Close() override {}

private:
    size_t m_keep;
    std::string m_bytes;
    long long m_position = 0;
    long long m_length = 0;
};

// Up to count first bytes of a stream's data in the state given (the stream keeps its own state); fewer
// when the data is shorter or cannot be converted.
std::string leadingBytes(Pagewright::IPdfObjectStream& data, Pagewright::TPdfObjectStreamState state,
                         size_t count);

// Names and keys are bytes of the file, not always UTF-8: a byte that is not becomes U+FFFD.
void printJson(const nlohmann::json& value);
