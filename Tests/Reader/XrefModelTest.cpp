/*
 * Builds cross-reference sections in memory and checks the offset records they turn into. Sections
 * are filled row by row through their container, where a row goes to the section opened last, or
 * are assembled separately and then added. The records of all sections are gathered into one list
 * and compared field by field. Gathering uses the entries up, so a second pass over the same
 * sections finds nothing. The trailer queries are checked on a table with a dictionary and on one
 * without a trailer.
 */
#include "PdfNames.h"
#include "PdfValueCreator.h"
#include "PdfValues.h"
#include "PdfXrefs.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Pagewright;

namespace
{

// Keeps section order, and entry order within a section, so tests can address records by index. It
// empties the sections it is given.
std::vector<COffsetRecord> recordsOf(CPdfXrefSections& sections)
{
    std::vector<COffsetRecord> records;
    for (int i = 0; i < sections.GetCount(); ++i)
        for (const COffsetRecord& record : sections.GetSection(i).TakeRecords().Untaken())
            records.push_back(record);
    return records;
}

void expectRecord(const COffsetRecord& record, int number, int generation, long long offset, bool compressed)
{
    EXPECT_EQ(record.Number, number);
    EXPECT_EQ(record.Generation, generation);
    EXPECT_EQ(record.Offset, offset);
    EXPECT_EQ(record.Compressed, compressed);
}

} // namespace

TEST(XrefModel, EntriesAreNumberedFromTheSubsectionStartAndFreeOnesHideTheirNumber)
{
    Orv::CPtr<CPdfXrefSections> sections(new CPdfXrefSections);
    // Rows are numbered on from the start, 0, so the four rows become objects 0 to 3 although only
    // 3 are declared. The next section starts again at 30.
    sections->AddXRefSection(0, 3, 3);
    sections->AddXRefItem(0, 65535, true);
    sections->AddXRefItem(15, 0, false);
    sections->AddXRefItem(80, 2, false);
    // More rows than declared: the rows present count.
    sections->AddXRefItem(120, 0, false);
    sections->AddXRefSection(30, 1, 1);
    sections->AddXRefItem(44, 0, true); // a free entry's offset is the next free number

    const std::vector<COffsetRecord> records = recordsOf(*sections);
    ASSERT_EQ(records.size(), 5u);
    // A free entry names no object (offset 0) but still shadows older sections' entries.
    expectRecord(records[0], 0, 65535, 0, false);
    expectRecord(records[1], 1, 0, 15, false);
    expectRecord(records[2], 2, 2, 80, false);
    expectRecord(records[3], 3, 0, 120, false);
    expectRecord(records[4], 30, 0, 0, false);
    // The entries went into the records.
    EXPECT_TRUE(recordsOf(*sections).empty());
}

TEST(XrefModel, ObjectStreamEntriesCarryStreamNumberAndIndex)
{
    Orv::CPtr<CPdfXrefSections> sections(new CPdfXrefSections);
    Orv::CPtr<CPdfXrefSection> section(new CPdfXrefSection(30, 1, new CPdfXrefItems));
    // For an object in a stream the record reuses its fields: Offset holds the stream's object
    // number, 12, and Generation the index within it, 4. Compressed has to be looked at before
    // Offset is taken for a file position.
    section->Add(new CZippedPdfXrefItem(12, 4));
    // A null item is skipped and yields no record, hence the single record below.
    section->Add(nullptr);
    sections->AddNewSection(section);
    const std::vector<COffsetRecord> records = recordsOf(*sections);
    ASSERT_EQ(records.size(), 1u);
    expectRecord(records[0], 30, 4, 12, true);
}

// Records hold offsets within +-2^62; an entry's offset beyond that names nothing and becomes -1, which
// the reader and the objects manager refuse, never a wrapped value that might look like a position.
TEST(XrefModel, OffsetsBeyondTheRecordRangeBecomeMinusOne)
{
    // The range is not symmetric: 2^62 itself is already out, while -2^62 is still kept.
    const struct
    {
        long long offset;
        long long expected;
    } cases[] = {
        {(1LL << 62) - 1, (1LL << 62) - 1},
        {1LL << 62, -1},
        {std::numeric_limits<long long>::max(), -1},
        {-(1LL << 62), -(1LL << 62)},
        {-(1LL << 62) - 1, -1},
        {std::numeric_limits<long long>::min(), -1},
    };
    // Both kinds of entry go through the same limit. Only the offset is replaced; number 7,
    // generation 3 and the compressed flag must survive.
    for (const auto& c : cases)
        for (const bool compressed : {false, true})
        {
            Orv::CPtr<CPdfXrefSections> sections(new CPdfXrefSections);
            Orv::CPtr<CPdfXrefSection> section(new CPdfXrefSection(7, 1, new CPdfXrefItems));
            section->Add(c.offset, 3, compressed ? xrefEntryCompressed : xrefEntryInUse);
            sections->AddNewSection(section);
            const std::vector<COffsetRecord> records = recordsOf(*sections);
            ASSERT_EQ(records.size(), 1u);
            expectRecord(records[0], 7, 3, c.expected, compressed);
        }
}

TEST(XrefModel, MisuseIsAnInternalErrorAndAnEmptySectionGivesNothing)
{
    Orv::CPtr<CPdfXrefSections> sections(new CPdfXrefSections);
    EXPECT_TRUE(recordsOf(*sections).empty());
    // A row needs an open section to belong to, and none has been added yet.
    ORV_EXPECT_INTERNAL_ERROR(sections->AddXRefItem(10, 0, false));
    ORV_EXPECT_INTERNAL_ERROR(sections->AddNewSection(nullptr));
    ORV_EXPECT_INTERNAL_ERROR(CPdfTrailer(nullptr));
    // The missing sections cause this error: a table with sections but a null trailer is valid, as
    // the next test shows.
    ORV_EXPECT_INTERNAL_ERROR(CPdfXrefTable(nullptr, nullptr));
}

TEST(XrefModel, TrailerQueriesGiveTheDictionaryValuesOrNull)
{
    CPdfValueCreator creator;
    CPdfDictionary* dictionary = creator.CreateDictionary();
    dictionary->SetValue(PdfNames::Prev, creator.CreateInt(1234));
    Orv::CPtr<CPdfXrefTable> withTrailer(
        new CPdfXrefTable(new CPdfXrefSections, new CPdfTrailer(dictionary)));
    ASSERT_NE(withTrailer->GetPrev(), nullptr);
    EXPECT_EQ(withTrailer->GetPrev()->GetAsInt(), 1234);
    // A key the dictionary lacks gives null, not an error.
    EXPECT_EQ(withTrailer->GetXrefStm(), nullptr);
    EXPECT_EQ(withTrailer->GetTrailerItem(PdfNames::Root), nullptr);

    // Without a trailer the answer is null as well, so a caller cannot tell a missing trailer from
    // a missing key by these queries.
    Orv::CPtr<CPdfXrefTable> without(new CPdfXrefTable(new CPdfXrefSections, nullptr));
    EXPECT_EQ(without->GetPrev(), nullptr);
    EXPECT_EQ(without->GetTrailerItem(PdfNames::Root), nullptr);
}
