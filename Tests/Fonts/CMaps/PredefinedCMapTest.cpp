#include "CMapFolders.h"
#include "PdfCMap.h"
#include "PdfCMapCache.h"
#include "PdfErrors.h"

#include "Orv/FileSystem.h"
#include "Orv/Format.h"
#include "Orv/IniFile.h"
#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Pagewright;
namespace fs = std::filesystem;

namespace
{

const fs::path PopplerCMaps = "/usr/share/poppler/cMap";

// Resources and application data in folders of the test's own, the CMap files of poppler-data linked
// into the flat CMap folder the library reads.
class PredefinedCMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders = std::make_unique<OrvTesting::CCMapFolders>(
            fs::temp_directory_path() / ("pagewright-cmaps-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        root = folders->Root;
        cmaps = folders->CMaps;
    }
    void TearDown() override { folders.reset(); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(cmaps / name) << text; }
    fs::path CacheFile(const std::string& name) { return root / "appdata" / "Export" / (name + ".ccp"); }
    std::string Bytes(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    bool HasPopplerData() { return fs::exists(PopplerCMaps / "Adobe-Japan1" / "UniJIS-UCS2-H"); }
    // The CMap of the name, or null with a failure of the test when it cannot be read.
    static Orv::CPtr<const IPdfCMap> Read(const CPdfCMapCache& cache, const std::string& name)
    {
        try
        {
            return cache.GetCMap(Orv::CString(name.c_str()));
        }
        catch (Orv::CException* e)
        {
            ADD_FAILURE() << name << ": " << OrvTesting::Utf8(e->GetMessageText());
            e->Delete();
            return nullptr;
        }
    }

    std::unique_ptr<OrvTesting::CCMapFolders> folders;
    fs::path root, cmaps;
};

TEST_F(PredefinedCMap, TheRealFilesGiveTheirFixedValues)
{
    if (!HasPopplerData())
        GTEST_SKIP() << "poppler-data is not installed";
    CPdfCMapCache cache;
    Orv::CPtr<const IPdfCMap> h = cache.GetCMap("UniJIS-UCS2-H");
    EXPECT_EQ(h->Convert(0x3042), 843);
    EXPECT_EQ(h->Convert(0x3001), 634);
    Orv::CPtr<const IPdfCMap> v = cache.GetCMap("UniJIS-UCS2-V");
    EXPECT_EQ(v->Convert(0x3001), 7887); // its own
    EXPECT_EQ(v->Convert(0x3042), 843);  // the parent's
    EXPECT_EQ(cache.GetCMap("UniJIS-UCS2-H").Get(), h.Get());
    EXPECT_TRUE(h->HasValue(0x3042, 2));
    // The CID counts of the collections the font code needs.
    const std::pair<const char*, int> counts[] = {
        {"Adobe-GB1-2", 22127},    {"Adobe-GB1-4", 29064},   {"Adobe-CNS1-0", 14099},
        {"Adobe-CNS1-3", 18846},   {"Adobe-Japan1-2", 8720}, {"Adobe-Japan1-4", 15444},
        {"Adobe-Korea1-1", 18155},
    };
    for (const auto& [name, count] : counts)
        EXPECT_EQ(cache.GetCMap(name)->GetCidCount(), count) << name;
    Orv::CUnicodeSet codes, values;
    h->GetAllValues(codes, values);
    EXPECT_TRUE(codes.Contains(0x3042));
    EXPECT_TRUE(values.Contains(843));
    // A value above U+FFFF of the CID-to-Unicode CMap is kept.
    Orv::CPtr<const IPdfCMap> ucs2 = cache.GetCMap("Adobe-Japan1-UCS2");
    EXPECT_EQ(ucs2->Convert(843), 0x3042);
    EXPECT_GT(ucs2->Convert(ucs2->InverseConvert(0x20B9F)), 0xFFFF);
}

// Every CMap file of poppler-data reads: one of them, Adobe-Japan1-H-Mac, has a comment after an entry of
// its ranges, which a reader of lines took for damage.
TEST_F(PredefinedCMap, EveryFileOfPopplerDataReads)
{
    if (!HasPopplerData())
        GTEST_SKIP() << "poppler-data is not installed";
    CPdfCMapCache cache;
    int read = 0;
    for (const auto& entry : fs::directory_iterator(cmaps))
    {
        read += Read(cache, entry.path().filename().string()).Get() != nullptr;
    }
    EXPECT_GT(read, 200);
    Orv::CPtr<const IPdfCMap> mac = cache.GetCMap("Adobe-Japan1-H-Mac");
    EXPECT_EQ(mac->Convert(0x0000), 633);
    EXPECT_EQ(mac->Convert(0x0001), 0x20); // the entry the comment follows
    EXPECT_EQ(mac->Convert(0x005F), 0x7E);
    EXPECT_EQ(mac->Convert(0x0146), 0xA0);
    EXPECT_EQ(mac->GetOrdering(), Orv::CString("Adobe_Japan1_H_Mac"));
}

// A resource file is read as PostScript tokens, whatever its lines: comments and entries may stand
// anywhere, hexadecimal strings are those of the syntax, and what cannot be read is damage.
TEST_F(PredefinedCMap, ResourceFilesAreReadByTheirTokens)
{
    const struct
    {
        const char* text;
        std::vector<std::pair<int, int>> converts; // code to value; none: the CMap-corrupted error
        const char* registry = "";
    } cases[] = {
        // Adobe-Japan1-H-Mac's layout: a usefont line and a comment after an entry.
        {"1 usefont % Prop Roman\n1 beginbfrange\n<0001> <005f> <20> % proportional yen to prop backslash\n"
         "endbfrange\n",
         {{0x01, 0x20}, {0x5F, 0x7E}, {0x60, -1}}},
        {"2 begincidrange <0041> <005A> 10 <0061>\n<007A>\n40 endcidrange\nbegincidchar\n<0020>\n1 "
         "endcidchar",
         {{0x41, 10}, {0x7A, 65}, {0x20, 1}}},
        {"1 begincidrange\n<00 4 1> <00\n5A> 10\nendcidrange\n", {{0x41, 10}, {0x5A, 35}}},
        // An odd last digit is followed by a 0, as in any hexadecimal string.
        {"1 begincidrange\n<4> <5A> 10\nendcidrange\n", {{0x40, 10}, {0x41, 11}, {0x5A, 36}}},
        {"/CIDSystemInfo << /Registry (Adobe Systems) /Ordering (X) /Supplement 0 >> def\n"
         "1 beginbfchar <0041> <0061> endbfchar",
         {{0x41, 0x61}},
         "Adobe Systems"},
        {"/CIDSystemInfo 3 dict dup begin\n/Registry\n(Adobe) def\nend def\n1 beginbfchar <0041> <0061> "
         "endbfchar\n"
         "%%EOF",
         {{0x41, 0x61}},
         "Adobe"},
        // A cut last lexeme ends the data.
        {"1 begincidrange\n<0041> <005A> 10\nendcidrange [", {{0x41, 10}}},
        {"1 beginbfrange\n<0041> <0043> [<0061> <0062> <0063>]\nendbfrange\n", {}},
        {"<4G>\n1 begincidrange\n<0041> <005A> 10\nendcidrange\n", {}},
        {"1 begincidrange\n<0041> <005A> 10\nendcidchar\n", {}},
        {"1 begincidrange\n<0041> <005A> 1.5\nendcidrange\n", {}},
        {"1 begincidrange\n<0041> <005A> 99999999999\nendcidrange\n", {}},
        {"1 beginbfchar\n<0041> /a\nendbfchar\n", {}},
        {"1 beginbfchar\n<> <0061>\nendbfchar\n", {}},
        {"1 begincodespacerange\n<00>\nendcodespacerange\n", {}},
        {"def usecmap\n", {}},
        // The lexeme just before usecmap names the parent, not the name that opened the statement before.
        {"/CIDSystemInfo << /Registry (Adobe) >> usecmap\n", {}},
        {"/CIDCount 10 usecmap\n", {}},
        {"/CIDSystemInfo 3 dict dup begin\n/Registry (Adobe) def\n", {}},
        {"/CIDSystemInfo 3 dict dup begin\n/Supplement 6.5 def\nend def\n", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        Write("Test-H", c.text);
        fs::remove(CacheFile("Test-H"));
        CPdfCMapCache cache;
        if (c.converts.empty())
        {
            ORV_EXPECT_CHECK(cache.GetCMap("Test-H"), ERR_PAGEWRIGHT_CMAP_CORRUPTED);
            continue;
        }
        const Orv::CPtr<const IPdfCMap> cmap = Read(cache, "Test-H");
        if (cmap.Get() == nullptr)
            continue;
        for (const auto& [code, value] : c.converts)
            EXPECT_EQ(cmap->Convert(code), value) << "code " << code;
        EXPECT_EQ(cmap->GetRegistry(), Orv::CString(c.registry));
    }
}

TEST_F(PredefinedCMap, TheCacheFileServesLaterProcesses)
{
    Write("Test-H", "%!PS\n/CIDSystemInfo 3 dict dup begin\n  /Registry (Adobe) def\n  /Ordering (Test) def\n"
                    "  /Supplement 2 def\nend def\n/CIDCount 300 def\n1 begincodespacerange\n<0000> <FFFF>\n"
                    "endcodespacerange\n2 begincidrange\n<0041> <005A> 10\n% a comment\n<0020> <0030> 1\n"
                    "endcidrange\n3 begincidchar\n<0061> 200\n<0062> 201\n<0061> 250\nendcidchar\n"
                    "1 beginbfchar\n<0063> <D840DC00>\nendbfchar\n");
    const auto check = [](const IPdfCMap& cmap)
    {
        EXPECT_EQ(cmap.Convert(0x41), 10);
        EXPECT_EQ(cmap.Convert(0x5A), 35);
        EXPECT_EQ(cmap.Convert(0x25), 6);   // ranges in any order
        EXPECT_EQ(cmap.Convert(0x61), 200); // the first reading of a repeated code
        EXPECT_EQ(cmap.Convert(0x63), 0x20000);
        EXPECT_EQ(cmap.Convert(0x7F), -1);
        EXPECT_EQ(cmap.InverseConvert(6), 0x25);
        EXPECT_EQ(cmap.GetCidCount(), 300);
        EXPECT_EQ(cmap.GetOrdering(), Orv::CString("Test"));
        EXPECT_EQ(cmap.GetSupplement(), Orv::CString("2"));
        EXPECT_TRUE(cmap.HasValue(0x41, 2));
        EXPECT_FALSE(cmap.HasValue(0x41, 1));
    };
    {
        CPdfCMapCache cache;
        check(*cache.GetCMap("Test-H"));
    }
    const std::string record = Bytes(CacheFile("Test-H"));
    ASSERT_GE(record.size(), 8u);
    EXPECT_EQ(record.substr(0, 8), std::string("\x08\x40\xA6\x32\x66\x7D\x07\x68", 8));
    fs::remove(cmaps / "Test-H");
    CPdfCMapCache later;
    check(*later.GetCMap("Test-H"));
}

TEST_F(PredefinedCMap, DamagedOrOlderCacheFilesAreRebuilt)
{
    Write("Test-H", "1 begincidrange\n<0041> <005A> 10\nendcidrange\n");
    CPdfCMapCache().GetCMap("Test-H");
    const std::string good = Bytes(CacheFile("Test-H"));
    // A wrong signature, a newer version, a record cut short.
    const std::string damaged[] = {"\x09" + good.substr(1), good.substr(0, 8) + "\x03" + good.substr(9),
                                   good.substr(0, good.size() - 3)};
    for (const std::string& bytes : damaged)
    {
        std::ofstream(CacheFile("Test-H"), std::ios::binary) << bytes;
        EXPECT_EQ(CPdfCMapCache().GetCMap("Test-H")->Convert(0x42), 11);
        EXPECT_EQ(Bytes(CacheFile("Test-H")), good);
    }
    // A resource file newer than its cache file: the cache is made again from it.
    Write("Test-H", "1 begincidrange\n<0041> <005A> 20\nendcidrange\n");
    const auto old = fs::last_write_time(CacheFile("Test-H")) - std::chrono::hours(1);
    fs::last_write_time(CacheFile("Test-H"), old);
    EXPECT_EQ(CPdfCMapCache().GetCMap("Test-H")->Convert(0x42), 21);
    EXPECT_EQ(CPdfCMapCache().GetCMap("Test-H")->Convert(0x42), 21);
}

TEST_F(PredefinedCMap, TwoProcessesLoadingAtOnceLeaveAValidFile)
{
    std::string text = "1 begincidrange\n";
    for (int i = 0; i < 2000; ++i)
        text += "<" + std::string(Orv::Format("%04X", i * 16).c_str()) + "> <" +
                std::string(Orv::Format("%04X", i * 16 + 7).c_str()) + "> " + std::to_string(i) + "\n";
    Write("Big-H", text + "endcidrange\n");
    pid_t children[2];
    for (pid_t& child : children)
        if ((child = ::fork()) == 0)
        {
            CPdfCMapCache cache;
            ::_exit(cache.GetCMap("Big-H")->Convert(0x10) == 1 ? 0 : 1);
        }
    for (pid_t child : children)
    {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    fs::remove(cmaps / "Big-H");
    EXPECT_EQ(CPdfCMapCache().GetCMap("Big-H")->Convert(1999 * 16 + 3), 1999 + 3);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root / "appdata" / "Export"))
        ++files;
    EXPECT_EQ(files, 1); // no temporary file left
}

TEST_F(PredefinedCMap, FailuresAndRefusals)
{
    Write("Cycle-A", "/Cycle-B usecmap\n");
    Write("Cycle-B", "/Cycle-A usecmap\n");
    Write("Open-H", "1 begincidrange\n<0041> <005A> 10\n");
    Write("Two-H", "/CIDCount 5 def\n/CIDCount 6 def\n");
    CPdfCMapCache cache;
    for (const char* name : {"Cycle-A", "Open-H", "Two-H"})
        ORV_EXPECT_CHECK(cache.GetCMap(name), ERR_PAGEWRIGHT_CMAP_CORRUPTED);
    ORV_EXPECT_FILE_EXCEPTION(cache.GetCMap("Missing-H"), Orv::CFileException::fileNotFound);
    ORV_EXPECT_FILE_EXCEPTION(cache.GetCMap("Missing-H"), Orv::CFileException::fileNotFound);
}

// An application-data path that cannot hold a folder: nothing is cached, and nothing fails.
TEST_F(PredefinedCMap, WithoutAUsableFolderNothingIsCached)
{
    Write("Test-H", "1 begincidrange\n<0041> <005A> 10\nendcidrange\n");
    std::ofstream(root / "not-a-folder") << "x";
    Orv::FileSystem::SetApplicationDataPath(OrvTesting::FromUtf8((root / "not-a-folder").string()));
    EXPECT_EQ(CPdfCMapCache().GetCMap("Test-H")->Convert(0x42), 11);
    EXPECT_FALSE(fs::exists(root / "not-a-folder" / "Export"));
}

TEST(PredefinedCMapCreator, IsOneInstanceByName)
{
    Orv::CPtr<Orv::IObject> first = Orv::DoCreateObject(PdfCMapCreatorClass);
    EXPECT_NE(Orv::DynamicPtrCast<IPdfCMapCreator>(first).Get(), nullptr);
    EXPECT_EQ(Orv::DoCreateObject(PdfCMapCreatorClass).Get(), first.Get());
}

} // namespace
