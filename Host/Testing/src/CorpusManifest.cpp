/*
 * Reads a folder's manifest in one pass and turns its tab-separated rows into entries. The first
 * line is always dropped unread.
 */
#include "OrvTesting/CorpusManifest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace OrvTesting
{

std::vector<CCorpusEntry> ReadCorpusManifest(const std::string& folder)
{
    std::vector<CCorpusEntry> entries;
    std::ifstream in(folder + "/manifest.tsv");
    std::string line;
    std::getline(in, line); // column names
    while (std::getline(in, line))
    {
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, '\t');)
            fields.push_back(field);
        // The split yields no field after a trailing tab, so a row whose seventh column is empty
        // counts six and is skipped.
        if (fields.size() < 7)
            continue;
        entries.push_back({fields[0], fields[1] == "-" ? -1 : std::atoi(fields[1].c_str()),
                           fields[2] == "yes", fields[3], fields[4] == "yes", fields[5] == "yes",
                           std::atoi(fields[6].c_str())});
    }
    return entries;
}

} // namespace OrvTesting
