#pragma once

// The rows of a corpus folder's manifest. Used by the corpus tests.

#include <string>
#include <vector>

namespace OrvTesting
{

// One row of a corpus folder's manifest.tsv: qpdf's view of a real file made by another tool.
struct CCorpusEntry
{
    std::string name;
    int pages = 0; // -1: qpdf gives none
    bool encrypted = false;
    std::string password;
    bool linearized = false;
    bool objectStreams = false;
    int qpdfCheck = 0; // 0 clean, 3 warnings, 2 errors

    // Not encrypted and checked clean by qpdf.
    bool IsClean() const { return !encrypted && qpdfCheck == 0; }
};

// The rows of folder/manifest.tsv; empty when there is none.
std::vector<CCorpusEntry> ReadCorpusManifest(const std::string& folder);

} // namespace OrvTesting
