/*
 * Writes a classic PDF front to back, noting each object's offset just before its text is added,
 * so the table written afterwards matches the bytes.
 */
#include "PdfFixture.h"

#include <cstdio>

namespace OrvTesting
{

std::string ClassicPdf(const std::string& header, const std::vector<std::string>& objects,
                       const std::string& trailerEntries)
{
    std::string out = header;
    // With the header "junk\n%PDF-1.4\n" base is 5, and the first object, at byte 14, is listed at
    // offset 9.
    const size_t base = header.find("%PDF") == std::string::npos ? 0 : header.find("%PDF");
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        offsets.push_back(out.size() - base);
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = out.size() - base;
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets)
    {
        char row[32];
        // Each row has to be exactly 20 bytes, space and line feed included, because readers find
        // a row by multiplying its index.
        std::snprintf(row, sizeof row, "%010zu 00000 n \n", offset);
        out += row;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " " + trailerEntries +
           " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

} // namespace OrvTesting
