/*
 * Tests the built-in and raw ICC profiles by running a creator on the output profile of a new
 * document and reading the stream's bytes back. The bytes are checked directly against ICC header
 * fields and then through LittleCMS, and a whole saved PDF goes through qpdf and exiftool. The
 * fixture gives each test its own document and a temporary directory for the files these tools
 * read. Tests that need a tool are skipped when it is missing.
 */
#include "ICCProfileCreatorImpl.h"
#include "IICCProfileCreator.h"
#include "IMetadataCreator.h"
#include "IMetadataObject.h"
#include "IPdfObjectStream.h"
#include "IStreamObject.h"
#include "MetadataCreatorImpl.h"
#include "PdfDocument.h"
#include "PdfServicesImpl.h"
#include "ReaderTesting.h"

#include "Orv/Exceptions.h"
#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace Pagewright;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

// Created by its registered name (the direct creation links the registration into the test).
Orv::CPtr<IICCProfileCreator> creator(TICCProfilesType type)
{
    Orv::CPtr<IICCProfileCreator> linked(new CICCProfileCreatorImpl);
    Orv::CPtr<IICCProfileCreator> made = Orv::DynamicPtrCast<IICCProfileCreator>(
        Orv::DoCreateObject(L"RirevoVuzuvad.Pagewright.ICCProfileCreator"));
    EXPECT_NE(made, nullptr);
    made->SetProfileType(type);
    return made;
}

// Reads four bytes with the most significant first, as ICC headers store numbers: 00 00 02 30
// gives 560. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended. The
// caller makes sure that four bytes are there.
unsigned bigEndian(const std::string& bytes, size_t at)
{
    unsigned value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The process id in the directory name keeps test processes that run at the same time apart. The
// intent and profile are plain pointers obtained from m_created, which the fixture holds for the
// whole test.
class ICCProfileCreator : public testing::Test
{
protected:
    ICCProfileCreator()
        : m_dir(std::filesystem::temp_directory_path() / ("pagewright-icc-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_dir);
        m_created = m_services->CreateDocument();
        m_intent = &m_created->GetTypifiedTrailer()->GetRoot()->AddOutputIntentsItem();
        m_profile = &m_intent->GetOrCreateDestOutputProfile();
    }
    ~ICCProfileCreator() override { std::filesystem::remove_all(m_dir); }

    std::string Data()
    {
        IPdfObjectStream* data = dynamic_cast<IStreamObject&>(*m_profile).GetStream();
        // The marker tells a profile that has no stream from one whose stream is empty.
        if (data == nullptr)
            return "<none>";
        std::string bytes(size_t(data->GetSize()), '\0');
        data->Read(0, reinterpret_cast<unsigned char*>(bytes.data()), int(bytes.size()));
        return bytes;
    }
    std::string Saved(const std::string& name, const std::string& bytes)
    {
        const std::string path = (m_dir / name).string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path goes to a tool.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path m_dir;
    Orv::CPtr<IPdfServices> m_services{new CPdfServicesImpl};
    Orv::CPtr<IPdfDocument> m_created;
    IOutputIntentsDict* m_intent = nullptr;
    IICCProfileObject* m_profile = nullptr;
};

} // namespace

// Each profile's header gives its size, device class, colour space and connection space; /N follows.
TEST_F(ICCProfileCreator, BuiltInProfilesAreWholeProfilesOfTheirKind)
{
    const struct
    {
        TICCProfilesType type;
        int n;
        const char* deviceClass;
        const char* space;
        const char* connection;
    } cases[] = {{ICCProfileSRGB, 3, "mntr", "RGB ", "XYZ "},
                 {ICCProfileGray, 1, "mntr", "GRAY", "XYZ "},
                 {ICCProfileCMYK, 4, "prtr", "CMYK", "Lab "}};
    // The cases share one profile object, so each Process must fully replace what the one before
    // left, both data and /N.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.space);
        creator(c.type)->Process(*m_profile);
        const std::string bytes = Data();
        // The ICC header is 128 bytes long; stopping here keeps the reads below inside the string.
        ASSERT_GE(bytes.size(), 128u);
        // The first header field is the size of the whole profile, so cut or leftover bytes show
        // up as a mismatch.
        EXPECT_EQ(bigEndian(bytes, 0), bytes.size());
        EXPECT_EQ(bytes.substr(12, 4), c.deviceClass);
        EXPECT_EQ(bytes.substr(16, 4), c.space);
        EXPECT_EQ(bytes.substr(20, 4), c.connection);
        // The signature that every ICC profile has at offset 36.
        EXPECT_EQ(bytes.substr(36, 4), "acsp");
        EXPECT_EQ(bytes[8], 2); // version 2, as PDF/A-1 asks
        EXPECT_EQ(m_profile->GetN(), c.n);
    }
}

TEST_F(ICCProfileCreator, RawProfilesAndRefusals)
{
    Orv::CArray<unsigned char> bytes;
    TICCColours colours = ICCColoursNotSet;
    // The raw type alone is not enough: until SetRawProfile is called there is nothing to return.
    EXPECT_FALSE(creator(ICCProfileRaw)->GetRawProfile(bytes, colours));
    // A new creator has no type: refused, the stream untouched.
    ORV_EXPECT_INTERNAL_ERROR(creator(ICCProfileNone)->Process(*m_profile));
    EXPECT_EQ(Data(), "<none>");
    Orv::CArray<unsigned char> raw;
    // The length is over 256, so the values wrap around; the last byte is 559 - 512 = 47.
    for (int i = 0; i < 560; ++i)
        raw.Add(static_cast<unsigned char>(i));
    Orv::CPtr<IICCProfileCreator> made = creator(ICCProfileRaw);
    made->SetRawProfile(raw, ICCColoursRGB);
    ASSERT_TRUE(made->GetRawProfile(bytes, colours));
    EXPECT_EQ(bytes.GetSize(), 560);
    EXPECT_EQ(colours, ICCColoursRGB);
    // The CMYK profile goes in first and sets four components, so the raw one has to bring the
    // stream to its own 560 bytes and /N to 3.
    creator(ICCProfileCMYK)->Process(*m_profile);
    made->Process(*m_profile);
    const std::string data = Data();
    ASSERT_EQ(data.size(), 560u);
    EXPECT_EQ(static_cast<unsigned char>(data[559]), 559 % 256);
    EXPECT_EQ(m_profile->GetN(), 3);
    ORV_EXPECT_INTERNAL_ERROR(creator(TICCProfilesType(4))->Process(*m_profile));
    // The refused call must leave the earlier raw profile in place.
    EXPECT_EQ(Data(), data);
    EXPECT_EQ(m_intent->GetDestOutputProfile(), m_profile);
    ORV_EXPECT_INTERNAL_ERROR(m_intent->SetDestOutputProfile(nullptr));
}

// LittleCMS (transicc) loads each profile and converts as its kind should: white to Lab white, black to
// Lab black, sRGB red near its Lab value.
TEST_F(ICCProfileCreator, ProfilesConvertColoursInLittleCms)
{
    int found = -1;
    // The shell's command -v exits with 0 only when it finds the program.
    RunTool({"sh", "-c", "command -v transicc"}, found);
    if (found != 0)
        GTEST_SKIP() << "transicc missing (scripts/bootstrap installs liblcms2-utils)";
    const struct
    {
        TICCProfilesType type;
        // Device values in the ranges transicc takes: 0 to 255 for RGB and gray, 0 to 100 percent
        // of ink for CMYK, so "0 0 0 100" is full black.
        const char* input;
        double l, a, b, tolerance;
    } cases[] = {
        {ICCProfileSRGB, "255 255 255", 100, 0, 0, 0.01},
        {ICCProfileSRGB, "0 0 0", 0, 0, 0, 0.01},
        {ICCProfileSRGB, "255 0 0", 54.29, 80.80, 69.89, 1},
        {ICCProfileGray, "255", 100, 0, 0, 0.01},
        {ICCProfileGray, "0", 0, 0, 0, 0.01},
        {ICCProfileCMYK, "0 0 0 0", 100, 0, 0, 0.5},
        {ICCProfileCMYK, "0 0 0 100", 0, 0, 0, 0.5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + ": " + c.input);
        creator(c.type)->Process(*m_profile);
        const std::string path = Saved("profile.icc", Data());
        // The colour goes in on standard input, and -n asks for terse output. The quotes around
        // *Lab, the built-in Lab profile, keep the shell from expanding the star.
        const std::string script =
            std::string("echo '") + c.input + "' | transicc -n -i " + path + " -o '*Lab'";
        int status = -1;
        const std::string out = RunTool({"sh", "-c", script}, status);
        ASSERT_EQ(status, 0) << out;
        // The result is on the last line. The search starts at size - 2 to step over the final
        // newline: in "a\nb\n" it finds the one at 1 and takes "b". With no earlier newline, npos
        // + 1 wraps to 0 and the whole output is read.
        std::istringstream last(out.substr(out.find_last_of('\n', out.size() - 2) + 1));
        double l = -1, a = -1, b = -1;
        last >> l >> a >> b;
        EXPECT_NEAR(l, c.l, c.tolerance) << out;
        EXPECT_NEAR(a, c.a, c.tolerance) << out;
        EXPECT_NEAR(b, c.b, c.tolerance) << out;
    }
}

// A document with the archival identification in XMP and an sRGB output intent: qpdf finds it clean and
// exiftool reads the packet back out of the PDF.
TEST_F(ICCProfileCreator, AnArchivalDocumentIsCleanAndItsMetadataReadsBack)
{
    if (!HasTool("qpdf") || !HasTool("exiftool", "-ver"))
        GTEST_SKIP() << "qpdf or exiftool missing (scripts/bootstrap installs them)";
    auto& document = dynamic_cast<CPdfDocument&>(*m_created);
    document.AddPage();
    m_intent->SetType(OutputIntentPDFA1);
    m_intent->SetOutputConditionIdentifier("sRGB IEC61966-2.1");
    creator(ICCProfileSRGB)->Process(*m_profile);
    // Created directly for the same reason as in creator(): it links the registration that the
    // lookup by name needs.
    Orv::CPtr<IMetadataCreator> linked(new CMetadataCreatorImpl);
    Orv::CPtr<IMetadataCreator> metadata = Orv::DynamicPtrCast<IMetadataCreator>(
        Orv::DoCreateObject(L"RirevoVuzuvad.Pagewright.MetadataCreator"));
    CMetadataParams params;
    params.Title = L"Archived";
    // Level 2 is what the packet must show as part 1, conformance B, in the last check.
    params.PdfAConformanceLevel = 2;
    metadata->SetParams(params);
    metadata->Process(document.GetTypifiedTrailer()->GetRoot()->GetOrCrCreateMetadata());
    const std::string path = (m_dir / "archival.pdf").string();
    ReaderTesting::Save(document, path);
    int status = -1;
    const std::string check = RunTool({"qpdf", "--check", path}, status);
    // With --check, qpdf exits with a code other than 0 for warnings as well as for errors, so
    // either fails the test.
    EXPECT_EQ(status, 0) << check;
    // Giving -s twice prints each tag as "Name: value" without padding, so the output can be
    // compared exactly; a missing tag would drop its line and fail the comparison.
    const std::string read =
        RunTool({"exiftool", "-s", "-s", "-XMP:Title", "-XMP:Part", "-XMP:Conformance", path}, status);
    EXPECT_EQ(read, "Title: Archived\nPart: 1\nConformance: B\n");
}
