/*
 * Runs outside tools over the corpus and hands their results to the tests. Qpdf starts one process
 * per file through InParallel and keeps the outputs in the order of the names. CQpdfJsonWalk holds
 * those outputs as text, and its iterator parses them one at a time, so only the current file's
 * JSON is kept by an iterator.
 */
#include "CorpusTesting.h"

#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <utility>

namespace CorpusTesting
{

std::string Folder()
{
    const char* folder = std::getenv("PAGEWRIGHT_CORPUS");
    return folder != nullptr ? folder : "";
}

std::string Missing(std::initializer_list<CTool> tools)
{
    if (Folder().empty())
        return "PAGEWRIGHT_CORPUS is not set";
    std::string missing;
    int count = 0;
    for (const CTool& tool : tools)
        if (!SecurityTest::HasTool(tool.Name, tool.VersionFlag))
        {
            missing += (count++ > 0 ? ", " : "") + std::string(tool.Name);
        }
    return count == 0 ? "" : missing + (count > 1 ? " are" : " is") + " not installed";
}

std::vector<std::string> ComparableFiles(const std::string& corpus)
{
    std::vector<std::string> names;
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
        if (!entry.encrypted && entry.qpdfCheck != 2)
            names.push_back(entry.name);
    return names;
}

void InParallel(size_t count, const std::function<void(size_t)>& work, unsigned share)
{
    // The shared counter gives each index to exactly one thread, and a thread that finishes early
    // simply takes the next one. Work must not let an exception out, since that would end the
    // process.
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    // With 16 cores and a share of 2 this starts 8 threads. A share of 0 counts as 1, and a
    // hardware_concurrency of 0, meaning unknown, still gives 2.
    for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency() / std::max(share, 1u)); ++t)
        workers.emplace_back(
            [&]
            {
                for (size_t i; (i = next++) < count;)
                    work(i);
            });
    for (std::thread& worker : workers)
        worker.join();
}

nlohmann::json CToolOutput::Json() const
{
    if (Status != 0 && Status != 3)
        return nlohmann::json::value_t::discarded;
    // With exceptions off, malformed text also gives a discarded value, so callers need one test
    // for both kinds of failure.
    return nlohmann::json::parse(Text, nullptr, false);
}

std::vector<CToolOutput> Qpdf(const std::string& corpus, const std::vector<std::string>& names,
                              const std::vector<std::string>& arguments, unsigned share)
{
    // The vector has its full size before the threads start, and each writes only its own element,
    // so no lock is needed.
    std::vector<CToolOutput> outputs(names.size());
    InParallel(
        names.size(),
        [&](size_t i)
        {
            std::vector<std::string> command{"qpdf"};
            command.insert(command.end(), arguments.begin(), arguments.end());
            command.push_back(corpus + "/" + names[i]);
            outputs[i].Text = SecurityTest::RunTool(command, outputs[i].Status);
        },
        share);
    return outputs;
}

CQpdfJsonWalk::CQpdfJsonWalk(std::string corpus, std::vector<std::string> names,
                             const std::vector<std::string>& arguments, unsigned share)
    : m_corpus(std::move(corpus)), m_names(std::move(names)),
      m_outputs(Qpdf(m_corpus, m_names, arguments, share))
{
}

CQpdfJsonWalk::CIterator::CIterator(const CQpdfJsonWalk& walk, size_t index) : m_walk(&walk)
{
    m_file.Index = index;
    settle();
}

CQpdfJsonWalk::CIterator& CQpdfJsonWalk::CIterator::operator++()
{
    ++m_file.Index;
    settle();
    return *this;
}

// Index can jump: if the second of three files fails, the walk meets 0 and then 2. Past the last
// file it equals the number of names, which is what end() compares with.
void CQpdfJsonWalk::CIterator::settle()
{
    for (; m_file.Index < m_walk->m_names.size(); ++m_file.Index)
    {
        m_file.Json = m_walk->m_outputs[m_file.Index].Json();
        if (m_file.Json.is_discarded())
            continue;
        m_file.Name = m_walk->m_names[m_file.Index];
        m_file.Path = m_walk->m_corpus + "/" + m_file.Name;
        return;
    }
    m_file.Json = nlohmann::json();
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace CorpusTesting
