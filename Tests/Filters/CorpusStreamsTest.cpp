// Flate streams of the real files in the corpus, decoded by the chain and compared with what qpdf
// decodes from the same objects. The corpus is reached only through PAGEWRIGHT_CORPUS.
#include "PdfScanning.h"

#include "CorpusTesting.h"

#include "PdfCompositeFilter.h"
#include "PdfValueCreator.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "OrvTesting/CorpusManifest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

using namespace FilterTests;
using namespace Pagewright;

namespace
{

// qpdf's decoding of the object's stream; nothing when qpdf reports a problem.
std::optional<Bytes> DecodeWithQpdf(const std::filesystem::path& file, const CFlateStream& stream)
{
    const std::string command = "qpdf --show-object=" + std::to_string(stream.number) + "," +
                                std::to_string(stream.generation) + " --filtered-stream-data '" +
                                file.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    Bytes out;
    unsigned char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.insert(out.end(), buffer, buffer + n);
    return pclose(pipe) == 0 ? std::optional<Bytes>(out) : std::nullopt;
}

TEST(CorpusStreams, FlateStreamsDecodeAsQpdfDecodesThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    int compared = 0;
    int predicted = 0;
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
    {
        const std::filesystem::path path = std::filesystem::path(corpus) / entry.name;
        const Bytes bytes = ReadFile(path);
        const auto streams = FindFlateStreams(std::string(bytes.begin(), bytes.end()));
        int checkedHere = 0;
        for (const CFlateStream& stream : streams)
        {
            // Every stream, damaged ones included, decodes or fails with a check failure.
            const std::optional<Bytes> ours = DecodeWithChain(stream);
            if (entry.encrypted || entry.qpdfCheck != 0 || !ours || checkedHere >= 3)
                continue;
            const bool hasPredictor = stream.parms.count("Predictor") != 0;
            if (checkedHere >= 2 && !hasPredictor)
                continue;
            const std::optional<Bytes> theirs = DecodeWithQpdf(path, stream);
            if (!theirs)
                continue;
            EXPECT_EQ(*ours, *theirs) << entry.name << " object " << stream.number;
            ++checkedHere;
            ++compared;
            predicted += hasPredictor ? 1 : 0;
        }
    }
    std::printf("compared %d streams with qpdf, %d with predictors\n", compared, predicted);
    EXPECT_GT(compared, 100);
}

} // namespace
