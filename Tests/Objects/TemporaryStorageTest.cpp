/*
 * Checks that records and archived items kept in temporary files come back unchanged, that the
 * bytes on disk are scrambled, and that a file goes away with its owner. The first tests drive the
 * page store directly, the later ones the caches that archive whole objects, and the last one the
 * cache a document owns. To look at a file from outside, the tests turn its path into a descriptor
 * path, read the raw bytes there and unscramble them. They go through the descriptor because the
 * file's name is already removed while the store is in use.
 */
#include "FileDataStorage.h"
#include "FileMicrosoftAntivirusNoPanic.h"
#include "FileObjectsCache.h"
#include "ObjectsFileCache.h"
#include "PdfDocument.h"
#include "PdfDocumentWrappers.h"
#include "StructureItems.h"

#include "Orv/Archive.h"
#include "Orv/Registrars.h"

#include <OrvTesting/OrvTesting.h>

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Pagewright;

namespace
{

// Applies the scrambling function itself to undo it, so the tests rely on it being its own inverse
// and on each byte being independent of its position.
std::string unscrambled(std::string raw)
{
    for (char& c : raw)
        c = char(CFileMicrosoftAntivirusNoPanic::Scramble(static_cast<unsigned char>(c)));
    return raw;
}

// Reads four bytes, lowest first: F4 00 00 00 gives 244 and FF FF FF FF gives -1. A header beyond
// the end of the file makes at() throw.
int leInt(const std::string& bytes, size_t at)
{
    unsigned v = 0;
    for (int i = 0; i < 4; ++i)
        v |= unsigned(static_cast<unsigned char>(bytes.at(at + i))) << (8 * i);
    return int(v);
}

// The same length and seed give the same bytes again, so a test can rebuild what it expects
// instead of keeping it.
std::vector<unsigned char> patterned(int length, unsigned seed)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    std::mt19937 random(seed);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(random());
    return bytes;
}

int write(CFileDataStorage& store, const std::vector<unsigned char>& bytes)
{
    return store.WriteRecord(bytes.data(), int(bytes.size()));
}

std::vector<unsigned char> read(const CFileDataStorage& store, int record)
{
    Orv::CArray<unsigned char> out;
    store.ReadRecord(record, out);
    return std::vector<unsigned char>(out.begin(), out.begin() + out.GetSize());
}

bool exists(const std::string& path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0;
}

// The page headers of the store's file as the disk holds them: next, used, record length.
struct PageHeader
{
    // The page that continues the record, or -1 on its last page.
    int next;
    // How many bytes of the record this page holds, without the header.
    int used;
    // The length of the whole record on its first page, -1 on the pages that continue it.
    int length;
};

// Pages lie at multiples of the page size: with 256 bytes, page 5 starts at byte 1280.
PageHeader pageOnDisk(const CFileDataStorage& store, int page)
{
    const std::string plain = unscrambled(
        OrvTesting::ReadFileBytes(OrvTesting::DescriptorPathOf(OrvTesting::Utf8(store.GetPath()))));
    const size_t at = size_t(page) * size_t(store.GetPageSize());
    return {leInt(plain, at), leInt(plain, at + 4), leInt(plain, at + 8)};
}

} // namespace

TEST(RecordStore, PageNumbersHeadersAndReuseOrder)
{
    CFileDataStorage store(256);
    // The header's three four-byte numbers take 12 of the 256 bytes.
    EXPECT_EQ(244, store.GetPageDataSize());

    // The first growth adds pages 1 to 5 and the last is taken first.
    const int first = write(store, patterned(10, 1));
    EXPECT_EQ(5, first);
    EXPECT_EQ(4, write(store, patterned(244, 2)));
    const PageHeader one = pageOnDisk(store, 5);
    EXPECT_EQ(-1, one.next);
    EXPECT_EQ(10, one.used);
    EXPECT_EQ(10, one.length);
    // Only the header and the ten used bytes of page 5 have to be there, since the file's last
    // page need not be filled up to 256 bytes.
    EXPECT_GE(
        OrvTesting::ReadFileBytes(OrvTesting::DescriptorPathOf(OrvTesting::Utf8(store.GetPath()))).size(),
        1280u + 12u + 10u);

    // 245 bytes take two pages: the second holds one byte and no length.
    const int two = write(store, patterned(245, 3));
    EXPECT_EQ(3, two);
    const PageHeader head = pageOnDisk(store, 3);
    EXPECT_EQ(2, head.next);
    EXPECT_EQ(244, head.used);
    EXPECT_EQ(245, head.length);
    const PageHeader tail = pageOnDisk(store, 2);
    EXPECT_EQ(-1, tail.next);
    EXPECT_EQ(1, tail.used);
    EXPECT_EQ(-1, tail.length);

    // Freed pages a then b come back b first, then a.
    store.FreeRecord(two);
    // Free pages work as a stack. Freeing the record puts 3 and then 2 on top of page 1, which is
    // still unused, so the next writes get 2, 3 and 1.
    EXPECT_EQ(2, write(store, patterned(1, 4)));
    EXPECT_EQ(3, write(store, patterned(1, 5)));
    EXPECT_EQ(1, write(store, patterned(1, 6)));
    EXPECT_EQ(10, write(store, patterned(1, 7))) << "a second growth adds pages 6 to 10";
    // Page 4 stayed in use all along, so neither the reuse nor the growth may have touched it.
    EXPECT_EQ(patterned(244, 2), read(store, 4));
}

TEST(RecordStore, MisuseIsAnInternalError)
{
    CFileDataStorage store(256);
    const unsigned char byte = 1;
    // An empty record is refused.
    ORV_EXPECT_INTERNAL_ERROR(store.WriteRecord(&byte, 0));
    const int record = write(store, patterned(500, 8));
    // Neither 0 nor a number beyond the pages in the file names a record.
    ORV_EXPECT_INTERNAL_ERROR(read(store, 0));
    ORV_EXPECT_INTERNAL_ERROR(read(store, 99));
    store.FreeRecord(record);
    // Freeing twice would let two records share pages; reading a freed record would read another's.
    ORV_EXPECT_INTERNAL_ERROR(store.FreeRecord(record));
    ORV_EXPECT_INTERNAL_ERROR(read(store, record));
}

TEST(RecordStore, ThousandsOfRecordsRoundTripScrambledAndTheFileGoesWithTheStore)
{
    const std::string marker = "plain-text marker that must never reach the disk as it is";
    // Declared outside the block, because the path is checked again after the store is destroyed.
    std::string path;
    {
        CFileDataStorage store(256);
        EXPECT_TRUE(store.GetPath().IsEmpty()) << "a store that wrote nothing has no file";

        std::mt19937 random(42);
        std::vector<std::pair<int, std::vector<unsigned char>>> live;
        for (int i = 0; i < 4000; ++i)
        {
            // About a third of the steps free a random record, so later records are built from
            // pages scattered over the file. The fixed seed repeats the same sequence on every
            // run.
            if (!live.empty() && random() % 3 == 0)
            {
                const size_t victim = random() % live.size();
                store.FreeRecord(live[victim].first);
                live.erase(live.begin() + long(victim));
                continue;
            }
            // Lengths run from 1 to 2000 bytes, so a record takes between one and nine pages and
            // is never empty.
            std::vector<unsigned char> bytes = patterned(1 + int(random() % 2000), unsigned(i));
            // The marker goes in front, where it fits whole into the record's first page. Split by
            // a page header, it could not be found by the searches below.
            if (i % 7 == 0)
                bytes.insert(bytes.begin(), marker.begin(), marker.end());
            // std::move is only a cast here: the vector is emptied when the pair is built, after
            // write() has used it.
            live.emplace_back(write(store, bytes), std::move(bytes));
        }
        for (const auto& [record, bytes] : live)
            ASSERT_EQ(bytes, read(store, record)) << "record " << record;

        path = OrvTesting::Utf8(store.GetPath());
        EXPECT_FALSE(exists(path)) << "the name is removed once the file is open";
        const std::string descriptor = OrvTesting::DescriptorPathOf(path);
        ASSERT_FALSE(descriptor.empty());
        struct stat info = {};
        ASSERT_EQ(0, ::stat(descriptor.c_str(), &info));
        // Only the owner may read and write the file; the mask leaves out the file type bits.
        EXPECT_EQ(0600u, info.st_mode & 0777u);
        const std::string raw = OrvTesting::ReadFileBytes(descriptor);
        EXPECT_EQ(std::string::npos, raw.find(marker)) << "the file holds records in plain form";
        // Shows that the marker did reach the file. Without this, the search above would also pass
        // if the records were not there at all.
        EXPECT_NE(std::string::npos, unscrambled(raw).find(marker));
    }
    EXPECT_TRUE(OrvTesting::DescriptorPathOf(path).empty()) << "the file outlived its store";
    EXPECT_FALSE(exists(path));
}

namespace
{

// A small archivable item, registered for re-creation by name.
class ITestStoredItem : public virtual Orv::IObject
{
public:
    virtual int GetNumber() const = 0;
    virtual std::string GetText() const = 0;
};

class CTestStoredItem : public ITestStoredItem
{
public:
    CTestStoredItem() = default;
    CTestStoredItem(int number, std::string text) : m_number(number), m_text(std::move(text)) {}

    int GetNumber() const override { return m_number; }
    std::string GetText() const override { return m_text; }

    // Both directions keep the same order: a leading 0, the number, the text. Loading refuses any
    // other leading value instead of misreading what follows.
    void Serialize(Orv::CArchive& archive) override
    {
        if (archive.IsStoring())
        {
            archive.WriteSmallValue(0);
            archive << m_number << Orv::CString(m_text.data(), int(m_text.size()));
            return;
        }
        if (archive.ReadSmallValue() != 0)
            ORV_INTERNAL_ERROR();
        Orv::CString text;
        archive >> m_number >> text;
        m_text.assign(text.GetBuffer(), size_t(text.GetLength()));
    }

private:
    int m_number = 0;
    std::string m_text;
};

const Orv::CClassRegistrar<CTestStoredItem> testItemRegistrar(L"Pagewright.Tests.StoredItem");

// An item whose class is not registered: it cannot be archived.
class CUnregisteredItem : public ITestStoredItem
{
public:
    int GetNumber() const override { return 0; }
    std::string GetText() const override { return {}; }
    void Serialize(Orv::CArchive&) override {}
};

// Texts of many lengths: item 0 has no letters added, item 27 has 27 times "b", and item 599 has
// 599 letters.
std::string textOf(int i)
{
    return "item " + std::to_string(i) + std::string(size_t(i % 600), char('a' + i % 26));
}

} // namespace

TEST(ArchivedObjectsCache, ThousandsOfItemsRoundTripAndReplace)
{
    CFileObjectsCache<ITestStoredItem> cache;
    const int count = 3000;
    for (int i = 0; i < count; ++i)
        cache.AddToCache(Orv::CPtr<ITestStoredItem>(new CTestStoredItem(i, textOf(i))));
    EXPECT_EQ(count, cache.GetCount());
    // The new texts are longer than the old ones, so a replacement cannot count on fitting into
    // the old space, and the items between them must stay as they were.
    for (int i = 0; i < count; i += 3)
        cache.ReplaceItem(i, Orv::CPtr<ITestStoredItem>(new CTestStoredItem(-i, "replaced " + textOf(i))));
    for (int i = 0; i < count; ++i)
    {
        const Orv::CPtr<ITestStoredItem> item = cache.LoadItem(i);
        ASSERT_TRUE(item);
        // For item 0 the negated number is still 0, so only its text shows that it was replaced.
        EXPECT_EQ(i % 3 == 0 ? -i : i, item->GetNumber());
        EXPECT_EQ(i % 3 == 0 ? "replaced " + textOf(i) : textOf(i), item->GetText());
    }
    EXPECT_EQ(count, cache.GetCount());
}

TEST(ArchivedObjectsCache, MisuseAndFailedSavesLeaveTheCacheAsItWas)
{
    CFileObjectsCache<ITestStoredItem> cache;
    ORV_EXPECT_INTERNAL_ERROR(cache.AddToCache(nullptr));
    ORV_EXPECT_INTERNAL_ERROR(cache.LoadItem(0));
    cache.AddToCache(Orv::CPtr<ITestStoredItem>(new CTestStoredItem(7, "seven")));

    // Archiving fails here because the class is not registered. The count must stay at 1 and index
    // 1 must stay unused, as the checks below show.
    ORV_EXPECT_INTERNAL_ERROR(cache.AddToCache(Orv::CPtr<ITestStoredItem>(new CUnregisteredItem)));
    EXPECT_EQ(1, cache.GetCount());
    ORV_EXPECT_INTERNAL_ERROR(cache.LoadItem(1));
    ORV_EXPECT_INTERNAL_ERROR(cache.LoadItem(-1));

    // The old item has to survive until its replacement is saved, or this failure would lose it.
    ORV_EXPECT_INTERNAL_ERROR(cache.ReplaceItem(0, Orv::CPtr<ITestStoredItem>(new CUnregisteredItem)));
    ORV_EXPECT_INTERNAL_ERROR(cache.ReplaceItem(0, nullptr));
    // Index 1 is one past the only item: replacing does not append.
    ORV_EXPECT_INTERNAL_ERROR(cache.ReplaceItem(1, Orv::CPtr<ITestStoredItem>(new CTestStoredItem)));
    EXPECT_EQ("seven", cache.LoadItem(0)->GetText()) << "a failed replacement keeps the old item";
}

TEST(ArchivedObjectsCache, SavingNullIsAnInternalErrorAndLoadingRecreatesTheClass)
{
    CObjectsFileCache store;
    ORV_EXPECT_INTERNAL_ERROR(store.Save(nullptr));
    // The temporary pointer keeps the item alive until Save returns and then releases it, so Load
    // has to build a new object from the file.
    const int record = store.Save(Orv::CPtr<Orv::IObject>(new CTestStoredItem(1, "x")).Get());
    const Orv::CPtr<Orv::IObject> loaded = store.Load(record);
    ASSERT_TRUE(loaded);
    // The cast to a reference throws if Load created an object of another class.
    EXPECT_EQ(1, dynamic_cast<ITestStoredItem&>(*loaded).GetNumber());
}

namespace
{

class CTestElement : public CStructureElementDictUnloadable
{
public:
    CTestElement() = default;
    explicit CTestElement(std::string text) : m_text(std::move(text)) {}
    const std::string& GetText() const { return m_text; }

    // Only the text is archived; nothing of the base class is written or read.
    void Serialize(Orv::CArchive& archive) override
    {
        if (archive.IsStoring())
        {
            archive << Orv::CString(m_text.data(), int(m_text.size()));
            return;
        }
        Orv::CString text;
        archive >> text;
        m_text.assign(text.GetBuffer(), size_t(text.GetLength()));
    }

private:
    std::string m_text;
};

const Orv::CClassRegistrar<CTestElement> testElementRegistrar(L"Pagewright.Tests.Element");

} // namespace

TEST(ArchivedObjectsCache, TheDocumentsStoreIsScrambledAndGoesWithTheDocument)
{
    const std::string marker = "structure element text kept out of memory";
    std::string path;
    {
        Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
        CFileObjectsCache<IStructureElementDictUnloadable>& store = document->GetUnloadableItemsStorage();
        // Asking twice gives the same cache, so items added through one reference are found
        // through the other.
        EXPECT_EQ(&store, &document->GetUnloadableItemsStorage());
        for (int i = 0; i < 2000; ++i)
            store.AddToCache(
                Orv::CPtr<IStructureElementDictUnloadable>(new CTestElement(marker + std::to_string(i))));
        // A sample of 21 items, spread over the whole range.
        for (int i = 0; i < 2000; i += 97)
            EXPECT_EQ(marker + std::to_string(i), dynamic_cast<CTestElement&>(*store.LoadItem(i)).GetText());
        path = OrvTesting::Utf8(store.GetFilePath());
        const std::string raw = OrvTesting::ReadFileBytes(OrvTesting::DescriptorPathOf(path));
        EXPECT_GT(raw.size(), 2000u * marker.size());
        EXPECT_EQ(std::string::npos, raw.find(marker));
        // Looks for the last item added, so the newest data must be in the file too and not just
        // in a buffer.
        EXPECT_NE(std::string::npos, unscrambled(raw).find(marker + "1999"));
    }
    EXPECT_TRUE(OrvTesting::DescriptorPathOf(path).empty()) << "the file outlived its document";
    EXPECT_FALSE(exists(path));
}
