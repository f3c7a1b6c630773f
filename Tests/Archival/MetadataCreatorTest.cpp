/*
 * Checks the XMP packet that the metadata creator writes into a new document's metadata stream.
 * The fixture makes the document, Packet() runs a newly made creator over its metadata object, and
 * Data() reads the stream bytes back for comparison. Calls within one test share that stream, so a
 * test can also show that a refused call left the earlier packet in place. Tests of local time put
 * a CZone in scope before calling Packet(), and the last test hands a saved packet to outside
 * tools.
 */
#include "IMetadataCreator.h"
#include "IMetadataObject.h"
#include "IPdfObjectStream.h"
#include "IStreamObject.h"
#include "MetadataCreatorImpl.h"
#include "PdfDocument.h"
#include "PdfServicesImpl.h"

#include "Orv/Exceptions.h"
#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

using namespace Pagewright;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

// Created by its registered name (the direct creation links the registration into the test).
Orv::CPtr<IMetadataCreator> creator()
{
    Orv::CPtr<IMetadataCreator> linked(new CMetadataCreatorImpl);
    Orv::CPtr<IMetadataCreator> made = Orv::DynamicPtrCast<IMetadataCreator>(
        Orv::DoCreateObject(L"RirevoVuzuvad.Pagewright.MetadataCreator"));
    // A fatal ASSERT would not compile here, because its bare return fits void functions only.
    EXPECT_NE(made, nullptr);
    return made;
}

// The time zone for the life of the object.
class CZone
{
public:
    explicit CZone(const char* zone)
    {
        // setenv may overwrite the text that getenv returned, so it is copied before TZ changes.
        // m_had keeps an unset variable apart from one set to nothing.
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // TZ belongs to the whole process, so later tests would run in this zone if it were not put
    // back; tzset makes the C library take up the restored value.
    ~CZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

class MetadataCreator : public testing::Test
{
protected:
    MetadataCreator()
    {
        m_created = m_services->CreateDocument();
        m_metadata = &m_created->GetTypifiedTrailer()->GetRoot()->GetOrCrCreateMetadata();
    }

    // The packet written with these values.
    std::string Packet(const CMetadataParams& params, TTimeZoneMode mode = TimeZoneUtc)
    {
        // A new creator for each call keeps the parameters and mode of one packet from reaching
        // the next.
        Orv::CPtr<IMetadataCreator> made = creator();
        made->SetParams(params);
        made->SetTimeZoneWritingMode(mode);
        made->Process(*m_metadata);
        return Data();
    }
    std::string Data()
    {
        IPdfObjectStream* data = m_metadata->GetAsStreamObject()->GetStream();
        std::string bytes(size_t(data->GetSize()), '\0');
        data->Read(0, reinterpret_cast<unsigned char*>(bytes.data()), int(bytes.size()));
        return bytes;
    }
    std::string Saved(const std::string& packet)
    {
        // The process id keeps test processes running side by side from sharing a file.
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("pagewright-xmp-" + std::to_string(::getpid()) + ".xmp"))
                                     .string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a tool opens it. Binary mode keeps the packet's line end bytes unchanged.
        std::ofstream(path, std::ios::binary) << packet;
        m_paths.push_back(path);
        return path;
    }
    ~MetadataCreator() override
    {
        for (const std::string& path : m_paths)
            std::filesystem::remove(path);
    }

    // Declared before the document and therefore destroyed after it. m_metadata is a plain pointer
    // that relies on m_created staying alive.
    Orv::CPtr<IPdfServices> m_services{new CPdfServicesImpl};
    Orv::CPtr<IPdfDocument> m_created;
    IMetadataObject* m_metadata = nullptr;
    std::vector<std::string> m_paths;
};

// Both are noon in UTC, one on each side of the daylight saving change in New York and Berlin.
const Orv::CTime Winter(2024, 1, 15, 12, 0, 0);
const Orv::CTime Summer(2024, 7, 15, 12, 0, 0);

} // namespace

TEST_F(MetadataCreator, DefaultsGiveTheFormatAndTheDocumentIdentifierOnly)
{
    const std::string packet = Packet(CMetadataParams());
    // No byte before the header; the U+FEFF in its begin attribute; one line feed, after the header.
    EXPECT_EQ(
        packet.rfind("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\r\r\n<x:xmpmeta", 0),
        0u)
        << packet;
    EXPECT_TRUE(packet.ends_with("</rdf:RDF></x:xmpmeta><?xpacket end='w'?>\r")) << packet;
    EXPECT_EQ(std::count(packet.begin(), packet.end(), '\n'), 1);
    EXPECT_NE(packet.find("<dc:format>application/pdf</dc:format>"), std::string::npos);
    EXPECT_TRUE(
        std::regex_search(packet, std::regex("<xmpMM:DocumentID>uuid:[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-"
                                             "[89ab][0-9a-f]{3}-[0-9a-f]{12}</xmpMM:DocumentID>")));
    // The colon matters: "application/pdf" and the "xmpMM:" prefix are in the packet and must not
    // count as a match.
    for (const char* absent : {"pdf:", "xmp:", "pdfaid:", "dc:title"})
        EXPECT_EQ(packet.find(absent), std::string::npos) << absent;
    // Each packet has its own identifier.
    const std::regex id("uuid:[^<]*");
    std::smatch first;
    std::smatch second;
    // The match results point into the searched string, so the second packet needs a variable that
    // outlives them.
    const std::string again = Packet(CMetadataParams());
    ASSERT_TRUE(std::regex_search(packet, first, id));
    ASSERT_TRUE(std::regex_search(again, second, id));
    EXPECT_NE(first.str(), second.str());
}

TEST_F(MetadataCreator, BlocksAppearAsTheirValuesAreSet)
{
    // One value brings in its whole block: Producer was not set, yet its element appears, without
    // text, ahead of Keywords.
    CMetadataParams keywords;
    keywords.Keywords = L"k";
    EXPECT_NE(Packet(keywords).find("<pdf:Producer></pdf:Producer><pdf:Keywords>k</pdf:Keywords>"),
              std::string::npos);
    // The unset CreatorTool is written without text, while an unset date has no element at all.
    CMetadataParams created;
    created.CreationDate = Winter;
    const std::string dates = Packet(created);
    EXPECT_NE(dates.find(
                  "<xmp:CreatorTool></xmp:CreatorTool><xmp:CreateDate>2024-01-15T12:00:00Z</xmp:CreateDate>"),
              std::string::npos);
    EXPECT_EQ(dates.find("ModifyDate"), std::string::npos);
    CMetadataParams escaped;
    escaped.Title = L"a&b<c\"d\ne";
    EXPECT_NE(Packet(escaped).find("<rdf:li xml:lang=\"x-default\">a&amp;b&lt;c&quot;d&#xA;e</rdf:li>"),
              std::string::npos);
}

TEST_F(MetadataCreator, ConformanceLevels)
{
    // One number stands for both part and conformance: 2 gives part 1 B and 5 gives part 2 U.
    // Level 4, used in the exiftool test below, gives part 2 B.
    const struct
    {
        int level;
        const char* attributes;
    } cases[] = {{1, "pdfaid:part=\"1\" pdfaid:conformance=\"A\""},
                 {2, "pdfaid:part=\"1\" pdfaid:conformance=\"B\""},
                 {5, "pdfaid:part=\"2\" pdfaid:conformance=\"U\""},
                 {8, "pdfaid:part=\"3\" pdfaid:conformance=\"U\""}};
    for (const auto& c : cases)
    {
        CMetadataParams params;
        params.PdfAConformanceLevel = c.level;
        EXPECT_NE(Packet(params).find(c.attributes), std::string::npos) << c.level;
    }
    // An invalid level or mode leaves the stream as it was.
    CMetadataParams title;
    title.Title = L"kept";
    // Each packet gets a new document identifier, so finding these exact bytes later proves that
    // the stream was not written again, even with the same title.
    const std::string kept = Packet(title);
    for (int level : {9, -1})
    {
        CMetadataParams params;
        params.PdfAConformanceLevel = level;
        ORV_EXPECT_INTERNAL_ERROR(Packet(params));
        EXPECT_EQ(Data(), kept);
    }
    CMetadataParams dated;
    dated.ModDate = Summer;
    ORV_EXPECT_INTERNAL_ERROR(Packet(dated, TTimeZoneMode(3)));
    EXPECT_EQ(Data(), kept);
}

// Each date carries the offset in force at that date, whether daylight saving time is in force now or not.
TEST_F(MetadataCreator, DatesCarryTheirOwnOffsets)
{
    // Noon UTC in New York is 07:00 at -05:00 in January and 08:00 at -04:00 in July.
    // TimeZoneLocalStandard keeps -05:00 in July too, giving 07:00. Kolkata covers an offset that
    // is not a whole hour, and local mode in the UTC zone writes +00:00 where UTC mode writes Z.
    const struct
    {
        const char* zone;
        TTimeZoneMode mode;
        const char* winter;
        const char* summer;
    } cases[] = {
        {"America/New_York", TimeZoneLocal, "2024-01-15T07:00:00-05:00", "2024-07-15T08:00:00-04:00"},
        {"America/New_York", TimeZoneLocalStandard, "2024-01-15T07:00:00-05:00", "2024-07-15T07:00:00-05:00"},
        {"Europe/Berlin", TimeZoneLocal, "2024-01-15T13:00:00+01:00", "2024-07-15T14:00:00+02:00"},
        {"Asia/Kolkata", TimeZoneLocal, "2024-01-15T17:30:00+05:30", "2024-07-15T17:30:00+05:30"},
        {"UTC", TimeZoneLocal, "2024-01-15T12:00:00+00:00", "2024-07-15T12:00:00+00:00"},
        {"America/New_York", TimeZoneUtc, "2024-01-15T12:00:00Z", "2024-07-15T12:00:00Z"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.mode));
        // Must be in place before Packet() formats the dates; it is undone at the end of each
        // pass, ready for the next zone.
        CZone zone(c.zone);
        CMetadataParams params;
        params.CreationDate = Winter;
        params.ModDate = Summer;
        const std::string packet = Packet(params, c.mode);
        // The closing "<" makes the comparison exact, since anything written after the offset
        // would break the match.
        EXPECT_NE(packet.find(std::string("<xmp:CreateDate>") + c.winter + "<"), std::string::npos) << packet;
        EXPECT_NE(packet.find(std::string("<xmp:ModifyDate>") + c.summer + "<"), std::string::npos) << packet;
    }
}

// xmllint finds the packet well-formed and exiftool reads back what was written.
TEST_F(MetadataCreator, OutsideToolsReadThePacket)
{
    if (!HasTool("xmllint") || !HasTool("exiftool", "-ver"))
        GTEST_SKIP() << "xmllint or exiftool missing (scripts/bootstrap installs them)";
    CZone zone("America/New_York");
    CMetadataParams params;
    // The title mixes a two-byte and a four-byte UTF-8 character with an ampersand, which has to
    // be escaped in the packet and come back plain.
    params.Title = L"Title \u00E9\U0001F600 & more";
    params.Author = L"Ann Author";
    params.Subject = L"About";
    params.Creator = L"Maker";
    params.Producer = L"Pagewright";
    params.Keywords = L"one, two";
    params.CreationDate = Winter;
    params.ModDate = Summer;
    params.PdfAConformanceLevel = 4;
    const std::string path = Saved(Packet(params, TimeZoneLocal));
    int status = -1;
    RunTool({"xmllint", "--noout", path}, status);
    EXPECT_EQ(status, 0);
    // Several values come back under other tag names: Author as Creator, Subject as Description
    // and Creator as CreatorTool. The doubled -s prints short tag names without padding, which the
    // exact comparison below depends on.
    const std::string read =
        RunTool({"exiftool", "-s", "-s", "-Title", "-Creator", "-Description", "-CreatorTool", "-Producer",
                 "-Keywords", "-CreateDate", "-ModifyDate", "-Part", "-Conformance", path},
                status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read, "Title: Title \xC3\xA9\xF0\x9F\x98\x80 & more\n"
                    "Creator: Ann Author\n"
                    "Description: About\n"
                    "CreatorTool: Maker\n"
                    "Producer: Pagewright\n"
                    "Keywords: one, two\n"
                    "CreateDate: 2024:01:15 07:00:00-05:00\n"
                    "ModifyDate: 2024:07:15 08:00:00-04:00\n"
                    "Part: 2\n"
                    "Conformance: B\n");
}
