// The cross-reference stream of a file written by qpdf (Flate with the PNG Up predictor) decodes into
// the rows that qpdf itself lists for the file.
#include "PdfScanning.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace FilterTests;

namespace
{

struct CRow
{
    int type;
    long long second;
    int third;
    bool operator==(const CRow&) const = default;
};

// Rows of "qpdf --show-xref": "n/g: uncompressed; offset = x" and "n/g: compressed; stream = s, index = i".
std::map<int, CRow> QpdfRows(const std::string& listing)
{
    std::map<int, CRow> rows;
    std::istringstream in(listing);
    std::string line;
    while (std::getline(in, line))
    {
        const int number = std::stoi(line);
        const int generation = std::stoi(line.substr(line.find('/') + 1));
        if (line.find("uncompressed") != std::string::npos)
            rows[number] = {1, std::stoll(line.substr(line.find("offset = ") + 9)), generation};
        else
            rows[number] = {2, std::stoll(line.substr(line.find("stream = ") + 9)),
                            std::stoi(line.substr(line.find("index = ") + 8))};
    }
    return rows;
}

TEST(XRefStream, DecodesToTheRowsQpdfWrote)
{
    const Bytes file = LoadFixture("xref-stream.pdf");
    const Bytes listing = LoadFixture("xref-stream.xref.txt");
    const std::map<int, CRow> expected = QpdfRows(std::string(listing.begin(), listing.end()));
    ASSERT_EQ(expected.size(), 9u);
    const std::string text(file.begin(), file.end());
    std::optional<CFlateStream> xref;
    for (CFlateStream& stream : FindFlateStreams(text))
        if (stream.dictionary.find("/XRef") != std::string::npos)
            xref = std::move(stream);
    ASSERT_TRUE(xref.has_value());
    EXPECT_EQ(xref->parms.at("Predictor"), 12);
    const std::optional<Bytes> rows = DecodeWithChain(*xref);
    ASSERT_TRUE(rows.has_value());
    // /W [1 2 1]: a type, two bytes, one byte; rows for objects 0 to 9.
    ASSERT_EQ(rows->size(), 40u);
    for (int number = 0; number < 10; ++number)
    {
        const unsigned char* row = rows->data() + 4 * number;
        const CRow decoded{row[0], (row[1] << 8) | row[2], row[3]};
        if (number == 0)
        {
            EXPECT_EQ(decoded.type, 0);
            continue;
        }
        EXPECT_EQ(decoded, expected.at(number)) << "object " << number;
        if (decoded.type == 1)
        {
            EXPECT_EQ(text.compare(size_t(decoded.second), std::to_string(number).size() + 6,
                                   std::to_string(number) + " 0 obj"),
                      0);
        }
    }
}

} // namespace
