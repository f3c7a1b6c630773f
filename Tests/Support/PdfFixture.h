#pragma once

#include <string>
#include <vector>

namespace OrvTesting
{

// A small PDF file made by hand: the header, the objects numbered from 1, a cross-reference table and a
// trailer of /Size and the entries given. Offsets count from the "%PDF" signature; bytes before it are
// not part of the file's positions.
std::string ClassicPdf(const std::string& header, const std::vector<std::string>& objects,
                       const std::string& trailerEntries);

} // namespace OrvTesting
