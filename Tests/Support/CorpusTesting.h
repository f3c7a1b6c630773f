#pragma once

// What the corpus tests share: the files they compare, the outside tools run over them side by side,
// and the list of differences they report.

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace CorpusTesting
{

// The corpus folder (PAGEWRIGHT_CORPUS); empty when it is not set.
std::string Folder();

// A tool a test checks with, and the flag it answers with its version.
struct CTool
{
    const char* Name;
    const char* VersionFlag = "--version";
};

// Why a corpus test cannot run: no corpus, or tools it checks with that are not installed; empty when
// it can.
std::string Missing(std::initializer_list<CTool> tools = {});

// The corpus files that the outside tools and the library read alike: neither encrypted (qpdf shows
// those decrypted) nor damaged (each reader recovers those in its own way); qpdf's warnings are fine.
std::vector<std::string> ComparableFiles(const std::string& corpus);

// Runs work(i) for every i below count on several threads, one per share cores (at least two): the
// outside tools run side by side, while the library reads one file at a time.
void InParallel(size_t count, const std::function<void(size_t)>& work, unsigned share = 2);

// What an outside tool wrote to standard output, and its exit status (-1 when it did not start).
struct CToolOutput
{
    std::string Text;
    int Status = -1;

    // The output read as JSON; discarded (is_discarded) when qpdf failed (3 is success with warnings)
    // or wrote something else.
    nlohmann::json Json() const;
};

// qpdf with the arguments (such as --json and its keys) and then corpus/name, for every name, side by
// side.
std::vector<CToolOutput> Qpdf(const std::string& corpus, const std::vector<std::string>& names,
                              const std::vector<std::string>& arguments, unsigned share = 2);

// The walk of corpus files that the corpus tests comparing with qpdf --json share: qpdf runs over every
// name side by side (as Qpdf does), and a loop over the walk meets each file whose JSON qpdf gave, parsed
// as the loop reaches it; the files qpdf failed on are passed over.
class CQpdfJsonWalk
{
public:
    // One file of the walk.
    struct CFile
    {
        size_t Index = 0; // in the names walked
        std::string Name;
        std::string Path; // corpus/name
        nlohmann::json Json;
    };

    class CIterator
    {
    public:
        CIterator(const CQpdfJsonWalk& walk, size_t index);
        const CFile& operator*() const { return m_file; }
        const CFile* operator->() const { return &m_file; }
        CIterator& operator++();
        bool operator!=(const CIterator& other) const { return m_file.Index != other.m_file.Index; }

    private:
        // Moves on to the first file from m_file.Index whose JSON qpdf gave.
        void settle();

        const CQpdfJsonWalk* m_walk;
        CFile m_file;
    };

    CQpdfJsonWalk(std::string corpus, std::vector<std::string> names,
                  const std::vector<std::string>& arguments, unsigned share = 2);
    CIterator begin() const { return CIterator(*this, 0); }
    CIterator end() const { return CIterator(*this, m_names.size()); }

private:
    std::string m_corpus;
    std::vector<std::string> m_names;
    std::vector<CToolOutput> m_outputs;
};

// The lines, each ended, for a failure message.
std::string Lines(const std::vector<std::string>& lines);

} // namespace CorpusTesting
