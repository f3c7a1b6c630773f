/*
 * Inflates the zlib streams in a corpus of PDF files and counts those that raise warnings.
 * StreamsOf cuts the raw data out of each file, HasZlibHeader drops what does not look like zlib,
 * and the decoder is then read to its end through ReadAll. Streams of files not marked clean are
 * decoded too, but stay out of both counts.
 */
#include "EngineTestSupport.h"

#include "CorpusTesting.h"

#include "Image/StreamsToolkit.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/OrvTesting.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace EngineTesting;

namespace
{

// The data of every "stream ... endstream" in a file, found by the keywords alone.
std::vector<TBytes> StreamsOf(const TBytes& file)
{
    std::vector<TBytes> streams;
    const std::string text(file.begin(), file.end());
    for (size_t at = text.find("stream"); at != std::string::npos; at = text.find("stream", at + 6))
    {
        // This match is the tail of an "endstream", not the start of a stream.
        if (at >= 3 && text.compare(at - 3, 3, "end") == 0)
            continue;
        size_t begin = at + 6;
        // The keyword must be followed by CR LF or LF; anything else, such as the word in running
        // text, is passed over.
        if (text.compare(begin, 2, "\r\n") == 0)
            begin += 2;
        else if (begin < text.size() && text[begin] == '\n')
            begin += 1;
        else
            continue;
        // The stream's stated length is not consulted, so a line end before "endstream" stays in
        // the data. If no "endstream" follows, no later stream can be complete either.
        const size_t end = text.find("endstream", begin);
        if (end == std::string::npos)
            break;
        streams.emplace_back(file.begin() + long(begin), file.begin() + long(end));
        // Points at the "stream" inside "endstream", and the loop's step of 6 then moves past it.
        at = end + 3;
    }
    return streams;
}

bool HasZlibHeader(const TBytes& data)
{
    // The low four bits 8 mean deflate, the high four give a window size of at most 7, and the two
    // bytes as a big-endian number must divide by 31: 78 9C is 30876 = 31 * 996.
    return data.size() >= 2 && (data[0] & 0x0F) == 8 && (data[0] >> 4) <= 7 &&
           ((data[0] << 8) | data[1]) % 31 == 0;
}

} // namespace

TEST(FlateCorpus, StreamsOfFilesMadeByOtherToolsInflateCleanlyAndDamagedOnesDoNotFail)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::vector<OrvTesting::CCorpusEntry> entries = OrvTesting::ReadCorpusManifest(corpus);
    ASSERT_FALSE(entries.empty());
    Orv::CPtr<Image::IStreamsToolkit> toolkit = Create<Image::IStreamsToolkit>(L"Image.StreamsToolkit");
    int streams = 0;
    int damaged = 0;
    for (const OrvTesting::CCorpusEntry& entry : entries)
    {
        // Every file is decoded (damaged ones must not fail); damage is counted where qpdf found none.
        const bool clean = entry.IsClean();
        std::ifstream file(std::filesystem::path(corpus) / entry.name, std::ios::binary);
        const TBytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (const TBytes& data : StreamsOf(bytes))
        {
            if (!HasZlibHeader(data))
                continue;
            // Made anew for each stream and before its decoder, so the count belongs to this
            // stream alone.
            OrvTesting::CWarningCapture warnings;
            auto decoder = toolkit->CreateFlateDecodeStream(MemoryStream(data));
            ReadAll(*decoder, 65536);
            if (!clean)
                continue;
            ++streams;
            if (warnings.GetCount() > 0)
            {
                ++damaged;
                std::cout << "damaged: " << entry.name << " stream of " << data.size() << " bytes\n";
            }
        }
    }
    std::cout << streams << " streams, " << damaged << " damaged\n";
    // Without this lower bound, a scan that found no streams would pass with 0 damaged.
    EXPECT_GT(streams, 1000);
    EXPECT_EQ(damaged, 0);
}
