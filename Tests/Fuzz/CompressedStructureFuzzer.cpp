// Feeds the reader an object stream and a cross-reference stream of arbitrary content (not compressed, so
// that mutations reach the rows and the object headers rather than break a Flate stream), then walks what
// opened. The input is five parts, the first three one line each: the object stream's number and
// dictionary entries ("12 /N 3 /First 14"), the cross-reference stream's number and dictionary entries
// ("13 /W [1 4 2] /Size 14 /Root 1 0 R"), the length of the object stream's data in decimal, that data,
// and the rows of the cross-reference stream. The object stream is the file's first object, at offset 15;
// the cross-reference stream follows it and startxref points at it. /Type and /Length are added. A
// damaged structure must give a reported failure; an internal error, a crash or a sanitizer report is a
// fault.

#include "FuzzDocument.h"
#include "FuzzInput.h"
#include "FuzzPdf.h"

#include <cstdint>
#include <cstdlib>

namespace
{

// The object number at the start of the line (a small default when there is none), and the rest.
int numberAndEntries(const std::string& line, std::string& entries)
{
    char* end = nullptr;
    const long number = std::strtol(line.c_str(), &end, 10);
    entries = end;
    return number >= 1 && number <= 100000 ? int(number) : 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size > (1 << 20))
        return 0;
    std::string lines[3];
    const FuzzInput::CSplit rest = FuzzInput::SplitLines(data, size, lines);
    const size_t objectsLength = std::min<size_t>(std::strtoul(lines[2].c_str(), nullptr, 10), rest.BodySize);
    const std::string objects(reinterpret_cast<const char*>(rest.Body), objectsLength);
    const std::string rows(reinterpret_cast<const char*>(rest.Body) + objectsLength,
                           rest.BodySize - objectsLength);
    std::string entries;
    FuzzPdf::CBuilder pdf;
    const int objectStream = numberAndEntries(lines[0], entries);
    pdf.AddStream("/Type /ObjStm " + entries, objects, objectStream);
    const int xrefStream = numberAndEntries(lines[1], entries);
    pdf.AddStream("/Type /XRef " + entries, rows, xrefStream != objectStream ? xrefStream : objectStream + 1);
    Orv::CMemoryFile file;
    if (FuzzInput::Load(pdf.FinishAtLast(), file))
        FuzzDocument::OpenAndWalk(file);
    return 0;
}
