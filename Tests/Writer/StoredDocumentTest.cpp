/*
 * Tests the bookkeeping of a save before its bytes go out: cross-reference rows, renumbering and
 * copying of stored objects, the search for reachable objects, their grouping into packages, and
 * the written and archived forms of structure items. Most tests build a small document in memory,
 * pass its objects to a stored document or a section, and compare numbers or short texts. A
 * section takes registrations first, is then closed, and only then counts its rows; the helper
 * that turns a section into text does the last two steps. The packaging tests share one fixture
 * document whose root references start the search. Misuse is expected to raise internal errors,
 * and damaged archives an error code of their own.
 */
#include "IPdfObjectStream.h"
#include "PdfDocumentWrappers.h"
#include "PdfFile.h"
#include "PdfObjectsPackager.h"
#include "PdfSavingParamsImpl.h"
#include "PdfStoredDocument.h"
#include "PdfUsedObjectsFinder.h"
#include "WriterTesting.h"

#include "Orv/Archive.h"
#include "Orv/Files.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

using namespace Pagewright;
using WriterTesting::AddObject;
using WriterTesting::CStringWriteStream;

namespace
{

// Turns a row into a short text so that a whole section compares as one string. Object 7 at
// position 700 gives "7@700", object 8 at index 2 of package 30 gives "8in30.2", and an object not
// yet positioned shows -1 after the "@". Generations are left out, so tests that care about them
// compare the row itself.
std::string describe(const CXrefSectionItem& row)
{
    switch (row.Type)
    {
    case CXrefSectionItem::rowFree:
        return "f";
    case CXrefSectionItem::rowInUse:
        return std::to_string(row.Number) + "@" + std::to_string(row.Position);
    default:
        return std::to_string(row.Number) + "in" + std::to_string(row.Package) + "." +
               std::to_string(row.Index);
    }
}

// Closes the section as a side effect, so a test registers its objects before calling this. The
// number of the first row comes back through first, since the text alone does not tell which
// number a free row stands for.
std::string rows(CPdfStoredXrefSection& section, int& first)
{
    // Counting is refused while registration is open, so this has to come before CalcRecordsCount.
    section.CloseRegistration();
    int count = 0;
    bool free = false, uncompressed = false, compressed = false, unpositioned = false;
    section.CalcRecordsCount(first, count, free, uncompressed, compressed, unpositioned);
    std::string out;
    // GetRecord takes the offset from the first row, not the object number. In a section that
    // starts at 5, row 0 is object 5; the two agree only where the section starts at 0.
    for (int row = 0; row < count; ++row)
        out += (row == 0 ? "" : " ") + describe(section.GetRecord(row));
    return out;
}

TEST(StoredXrefSection, RowsCoverTheRegisteredRangeWithFreeRowsBetween)
{
    // The first-page section is constructed with the main section, so main has to exist before it.
    CPdfStoredXrefSection main(xrefSectionMain, nullptr, -1, -1);
    CPdfStoredXrefSection first(xrefSectionFirstPage, &main, -1, -1);
    // Both sections take the same numbers without a clash: duplicates are refused within one
    // section, not across the pair.
    for (CPdfStoredXrefSection* section : {&main, &first})
    {
        // Object 5 is never given a position and 6 is never registered, which yields the two
        // different gaps in the expected text: "5@-1" for the one and "f" for the other.
        section->RegisterObject(5, 0);
        section->RegisterObject(7, 0);
        section->RegisterCompressedObject(8, 30, 2);
        section->SetObjectPosition(7, 0, 700);
    }
    int start = -1;
    // The main section counts from 0 up to the highest number, 8, so it has nine rows with 0 to 4
    // free. The first-page section below begins at its lowest registered number and has four rows,
    // 5 to 8.
    EXPECT_EQ(rows(main, start), "f f f f f 5@-1 f 7@700 8in30.2");
    EXPECT_EQ(start, 0);
    EXPECT_EQ(rows(first, start), "5@-1 f 7@700 8in30.2");
    EXPECT_EQ(start, 5);
    // Object 5 alone is enough to make this false.
    EXPECT_FALSE(main.AllObjectsHavePositions());
    EXPECT_EQ(main.GetRecord(0), CXrefSectionItem());
    // The rows are 0 to 8, so 9 is the first offset past the end.
    ORV_EXPECT_INTERNAL_ERROR(main.GetRecord(9));
    // Number 9 is new to the section, so it is not refused as a duplicate: registration ended when
    // the rows were counted.
    ORV_EXPECT_INTERNAL_ERROR(main.RegisterObject(9, 0));
}

TEST(StoredXrefSection, WindowMovesDownAndKeepsRows)
{
    CPdfStoredXrefSection section(xrefSectionOrdinary, nullptr, -1, -1);
    // The first number sets the window high, the second lies far below it and the third falls
    // between them. Rows stored for 100 have to survive the move down to 3.
    section.RegisterObject(100, 0);
    section.RegisterObject(3, 1);
    section.RegisterObject(50, 0);
    section.SetObjectPosition(100, 0, 1000);
    section.SetObjectPosition(3, 1, 30);
    section.SetObjectPosition(50, 0, 500);
    EXPECT_TRUE(section.AllObjectsHavePositions());
    int first = -1;
    const std::string all = rows(section, first);
    // Rows 0, 1 and 2 are free and 3 holds position 30, which makes exactly the first 12
    // characters; the last 8 are the row of object 100.
    EXPECT_EQ(all.substr(0, 12), "f f f 3@30 f");
    EXPECT_EQ(all.substr(all.size() - 8), "100@1000");
    EXPECT_EQ(section.GetRecord(50).Position, 500);
    EXPECT_EQ(section.GetRecord(3).Generation, 1);
}

// Whatever the order of registration, every number keeps its row and a second registration of a number
// is refused, also after the window moved down under it.
TEST(StoredXrefSection, RowsSurviveEveryOrderOfRegistration)
{
    // Three orders that strain the window differently. The falling one goes 300, 298 and so on to
    // 2, each number below all before it.
    std::vector<int> falling, zigzag, spread;
    for (int n = 300; n >= 1; n -= 2)
        falling.push_back(n);
    // Grows at both ends in turn: 150, 149, 152, 147 and so on, until the numbers span 51 to 248.
    for (int i = 0; i < 100; ++i)
        zigzag.push_back(i % 2 == 0 ? 150 + i : 150 - i);
    // Jumps between far ends, so most rows in the range up to 2000 stay free and neighbours such
    // as 1, 2 and 3 arrive apart from each other.
    for (int n : {2000, 1, 1000, 3, 999, 2})
        spread.push_back(n);
    for (int round = 0; round < 6; ++round)
    {
        // Rounds 0 to 2 run the three orders without a hint, rounds 3 to 5 run the same orders
        // with one.
        const std::vector<int>* order = round % 3 == 0 ? &falling : round % 3 == 1 ? &zigzag : &spread;
        CPdfStoredXrefSection section(xrefSectionOrdinary, nullptr, -1, -1);
        // The second time with a hint, which every order leaves.
        if (round >= 3)
            section.ExpectNumbers(100, 200);
        // The generation varies with the number, from 0 to 2, so a row that ended up under a wrong
        // number is likely to show in the comparison below.
        for (const int n : *order)
            section.RegisterObject(n, n % 3);
        // Runs only after all numbers are in, when the window has reached its final place.
        // Generation 0 differs from the registered one for many of the numbers, and the repeat is
        // refused all the same.
        for (const int n : *order)
            ORV_EXPECT_INTERNAL_ERROR(section.RegisterObject(n, 0));
        section.CloseRegistration();
        int first = -1, count = 0;
        bool free = false, uncompressed = false, compressed = false, unpositioned = false;
        section.CalcRecordsCount(first, count, free, uncompressed, compressed, unpositioned);
        // An ordinary section starts at row 0, so the count is one more than the highest number:
        // 301 rows for the falling order.
        const int highest = *std::max_element(order->begin(), order->end());
        ASSERT_EQ(first, 0);
        ASSERT_EQ(count, highest + 1);
        for (int n = 0; n <= highest; ++n)
        {
            // Registered numbers come back with position -1, as none was set; the others must
            // equal a default-constructed row, which is a free one.
            const bool registered = std::find(order->begin(), order->end(), n) != order->end();
            const CXrefSectionItem row = section.GetRecord(n);
            EXPECT_EQ(row, registered ? CXrefSectionItem(n, n % 3, -1) : CXrefSectionItem()) << n;
        }
    }
}

TEST(StoredXrefSection, BrokenInvariantsAreInternalErrors)
{
    // The link to a main section is required for a first-page section and refused for the ordinary
    // and main kinds.
    ORV_EXPECT_INTERNAL_ERROR(CPdfStoredXrefSection(xrefSectionFirstPage, nullptr, -1, -1));
    CPdfStoredXrefSection main(xrefSectionMain, nullptr, -1, -1);
    ORV_EXPECT_INTERNAL_ERROR(CPdfStoredXrefSection(xrefSectionOrdinary, &main, -1, -1));
    ORV_EXPECT_INTERNAL_ERROR(CPdfStoredXrefSection(xrefSectionMain, &main, -1, -1));
    CPdfStoredXrefSection section(xrefSectionOrdinary, nullptr, -1, -1);
    section.RegisterObject(4, 0);
    // A number is taken once, whether the second attempt is plain or compressed. Number 0 cannot
    // be registered at all: in a PDF file it is reserved for the head of the free list.
    ORV_EXPECT_INTERNAL_ERROR(section.RegisterObject(4, 0));
    ORV_EXPECT_INTERNAL_ERROR(section.RegisterCompressedObject(4, 9, 0));
    ORV_EXPECT_INTERNAL_ERROR(section.RegisterObject(0, 0));
    // A position needs a registered number with the same generation: 4 exists with generation 0
    // and not 1, and 5 is unknown.
    ORV_EXPECT_INTERNAL_ERROR(section.SetObjectPosition(4, 1, 10));
    ORV_EXPECT_INTERNAL_ERROR(section.SetObjectPosition(5, 0, 10));
    section.SetObjectPosition(4, 0, 10);
    // A position is set once; a second, different one is refused instead of replacing the first.
    ORV_EXPECT_INTERNAL_ERROR(section.SetObjectPosition(4, 0, 11));
    int first, count;
    bool a, b, c, d;
    // The section is still open here, so the count is refused and the variables above stay unset.
    ORV_EXPECT_INTERNAL_ERROR(section.CalcRecordsCount(first, count, a, b, c, d));
    // The main section answers -1 here, while an ordinary section refuses the question itself.
    EXPECT_EQ(main.GetPositionForLinearizationParams(), -1);
    ORV_EXPECT_INTERNAL_ERROR(section.GetPositionForLinearizationParams());
}

// Rows at and beyond the edges of the 8-byte row come back as registered and positioned: generations and
// positions that need the fields beside it, and the widest package and index.
TEST(StoredXrefSection, RowsAtTheEdgesOfTheirFieldsComeBackAsGiven)
{
    constexpr long long Last = (1LL << 46) - 2; // the highest position the row holds itself
    const struct
    {
        // The cases sit in pairs around the limits: generation 65535 against 65536, and position
        // Last against Last + 1. Object 6 takes the largest values of both types, and 7 and 10
        // keep -1 to show that an unset position survives with a small and with a large
        // generation.
        int number;
        int generation;
        long long position;
    } inUse[] = {{1, 0, 0},    {2, 65535, Last},        {3, 65536, 5}, {4, 0, Last + 1},
                 {5, 0, Last}, {6, INT_MAX, LLONG_MAX}, {7, 7, -1},    {10, 65536, -1}};
    CPdfStoredXrefSection section(xrefSectionOrdinary, nullptr, -1, -1);
    for (const auto& row : inUse)
        section.RegisterObject(row.number, row.generation);
    section.RegisterCompressedObject(8, INT_MAX, INT_MAX);
    section.RegisterCompressedObject(9, 1, 0);
    for (const auto& row : inUse)
        if (row.position != -1)
            section.SetObjectPosition(row.number, row.generation, row.position);
    // A row beside still takes one position, of its own generation; a compressed row takes none.
    ORV_EXPECT_INTERNAL_ERROR(section.SetObjectPosition(3, 65536, 6));
    // Object 10 has no position yet, so it is the wrong generation, 65537 for 65536, that is
    // refused here and not a second position.
    ORV_EXPECT_INTERNAL_ERROR(section.SetObjectPosition(10, 65537, 6));
    ORV_EXPECT_INTERNAL_ERROR(section.SetObjectPosition(8, 0, 6));
    int first = -1;
    // Called to close the registration and count the rows; the text is not used. As this section
    // starts at 0, object numbers serve as row offsets below.
    rows(section, first);
    for (const auto& row : inUse)
        EXPECT_EQ(section.GetRecord(row.number), CXrefSectionItem(row.number, row.generation, row.position))
            << row.number;
    // For a compressed row the second and third arguments are the package number and the index in
    // it, where an in-use row has its generation and position.
    EXPECT_EQ(section.GetRecord(8), CXrefSectionItem(8, INT_MAX, INT_MAX, true));
    EXPECT_EQ(section.GetRecord(9), CXrefSectionItem(9, 1, 0, true));
    EXPECT_EQ(section.GetRecord(0), CXrefSectionItem());
}

TEST(StoredDocument, RenumberingIsTheIdentityUntilANumberChanges)
{
    CPdfStoredDocument stored;
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    CPdfObject& twelve = AddObject(*document, document->GetValueCreator().CreateInt(1));
    CPdfObject& other = AddObject(*document, document->GetValueCreator().CreateInt(2));
    // The number is given explicitly, so the entity starts as 12 whatever number the document gave
    // the object.
    Orv::CPtr<CPdfStoredObject> a(new CPdfStoredObject(twelve, 12, 0, stored, nullptr));
    Orv::CPtr<CPdfStoredObject> b(new CPdfStoredObject(other, 13, 0, stored, nullptr));
    // Setting the number an object already has changes nothing in the mapping.
    b->SetNumber(13);
    EXPECT_EQ(stored.GetRenumberedRefId(13), 13);
    EXPECT_EQ(stored.GetRenumberedRefId(12), 12);
    a->SetNumber(40);
    // References go by the old number: anything that pointed to 12 must now be written as 40,
    // while the entity still remembers 12 as its initial number.
    EXPECT_EQ(stored.GetRenumberedRefId(12), 40);
    EXPECT_EQ(a->GetInitialNumber(), 12);
    stored.RegisterStoredObjRenumbering(13, 13);
    EXPECT_EQ(stored.GetRenumberedRefId(13), 13);
    // A number nobody renumbered, even one unknown to the stored document, comes back as it is.
    // Only 0 is refused, both as a lookup and as a new number.
    EXPECT_EQ(stored.GetRenumberedRefId(77), 77);
    ORV_EXPECT_INTERNAL_ERROR(stored.GetRenumberedRefId(0));
    ORV_EXPECT_INTERNAL_ERROR(a->SetNumber(0));
}

TEST(StoredDocument, ChangedBodiesAreCopiesInTheWorkingDocument)
{
    CPdfStoredDocument stored;
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    CPdfDictionary* body = document->GetValueCreator().CreateDictionary();
    body->SetValue(Orv::CString("A"), document->GetValueCreator().CreateInt(1));
    CPdfObject& object = AddObject(*document, body);
    Orv::CPtr<CPdfStoredObject> entity(new CPdfStoredObject(object, stored, nullptr));
    // Until someone asks to write, the entity hands out the document's own body and no copy is
    // made.
    EXPECT_EQ(entity->ObjectBody(), body);
    // The first request for a writable body makes the copy, and from then on the read-only getter
    // returns it too. A body pointer fetched earlier still shows the old content, so fetch it
    // again after this call.
    CPdfValue* copy = entity->ObjectBodyRW();
    // The new value comes from the working document's creator, because that is the document the
    // copy belongs to.
    copy->AsDict()->SetValue(Orv::CString("A"), stored.GetWorkingDocument().GetValueCreator().CreateInt(2));
    EXPECT_EQ(entity->ObjectBodyRW(), copy) << "copied once";
    EXPECT_EQ(entity->ObjectBody(), copy);
    EXPECT_EQ(body->GetValue(Orv::CString("A"))->AsInt()->GetValue(), 1) << "the document is not changed";
}

} // namespace

namespace
{

// A document with a page-tree cycle, a self-referring information dictionary, a deleted object that
// alone leads to another, an unreachable object, a stream, an integer length, an object of generation
// 3, and an encryption dictionary referenced only from the trailer.
class CReachabilityDocument
{
public:
    CReachabilityDocument() : m_document(CPdfDocumentWrappers::CreateDocument(nullptr))
    {
        CPdfValueCreator& v = m_document->GetValueCreator();
        // Makes a dictionary, leaving out /Type when given null; the finder and the packager tests
        // depend on some objects having a type and others none.
        auto dict = [&](const char* type)
        {
            CPdfDictionary* d = v.CreateDictionary();
            if (type != nullptr)
                d->SetValue(Orv::CString("Type"), v.CreateName(Orv::CString(type)));
            return d;
        };
        Catalog = &AddObject(*m_document, dict("Catalog"));
        Pages = &AddObject(*m_document, dict("Pages"));
        Page = &AddObject(*m_document, dict("Page"));
        Content = &AddObject(*m_document, dict(nullptr));
        Length = &AddObject(*m_document, v.CreateInt(3));
        Deleted = &AddObject(*m_document, dict(nullptr));
        BehindDeleted = &AddObject(*m_document, v.CreateArray());
        Unreachable = &AddObject(*m_document, dict(nullptr));
        Info = &AddObject(*m_document, dict(nullptr));
        Encrypt = &AddObject(*m_document, dict(nullptr));
        // Built directly, as the helper used above takes no generation. Its number is one above
        // the highest, which puts it last in the expected lists.
        Old = new CPdfObject(m_document->GetMaxObjectNumber() + 1, 3, v.CreateArray(), m_document.Get());

        set(Catalog, "Pages", ref(Pages));
        set(Catalog, "Extra", ref(Deleted));
        // Closes the page-tree cycle: Pages leads to Page through /Kids, and Page back to Pages
        // through /Parent.
        CPdfArray* kids = v.CreateArray();
        kids->Add(ref(Page));
        set(Pages, "Kids", kids);
        set(Page, "Parent", ref(Pages));
        set(Page, "Contents", ref(Content));
        set(Page, "Old", ref(Old));
        set(Page, "Missing", v.CreateRef(9999, 0, *m_document));
        set(Content, "Length", ref(Length));
        // Three bytes, matching the integer object that /Length refers to. That object is
        // reachable only through this stream's dictionary.
        Content->CreateStream()->Write(reinterpret_cast<const unsigned char*>("q Q"), 3);
        set(Deleted, "Next", ref(BehindDeleted));
        // The catalog still refers to this object through /Extra, so the mark alone must keep it
        // out, and with it the array that only it leads to.
        Deleted->MarkAsDeleted(true);
        set(Unreachable, "Page", ref(Page));
        set(Info, "Self", ref(Info));

        // Plays the part of the trailer's references. The encryption dictionary is reachable
        // through nothing else, and Unreachable is left out although it refers to a live page.
        Roots.Add(ref(Catalog));
        Roots.Add(ref(Info));
        Roots.Add(ref(Encrypt));
    }

    CPdfDocument& Document() { return *m_document; }
    CPdfObjRef* ref(const CPdfObject* object)
    {
        return m_document->GetValueCreator().CreateRef(object->GetRefNumber(), object->GetGeneration(),
                                                       *m_document);
    }
    // The object's body has to be a dictionary; for a stream object it is the stream's dictionary.
    static void set(CPdfObject* object, const char* key, CPdfValue* value)
    {
        object->GetObjectBody()->AsDict()->SetValue(Orv::CString(key), value);
    }
    // Keeps the order given, and the tests compare order as well as content, so expected objects
    // must be listed in the order the code under test yields them.
    std::vector<int> numbers(std::initializer_list<const CPdfObject*> objects) const
    {
        std::vector<int> out;
        for (const CPdfObject* object : objects)
            out.push_back(object->GetRefNumber());
        return out;
    }

    CPdfObject *Catalog, *Pages, *Page, *Content, *Length, *Deleted, *BehindDeleted, *Unreachable, *Info,
        *Encrypt, *Old;
    Orv::CArray<const CPdfValue*> Roots;

private:
    Orv::CPtr<CPdfDocument> m_document;
};

std::vector<int> numbersOf(const Orv::CArray<CPdfObject*>& objects)
{
    std::vector<int> out;
    for (int i = 0; i < objects.GetSize(); ++i)
        out.push_back(objects[i]->GetRefNumber());
    return out;
}

TEST(UsedObjectsFinder, CollectsExactlyTheLiveReachableObjectsOnce)
{
    CReachabilityDocument d;
    Orv::CArray<CPdfObject*> used;
    CPdfUsedObjectsFinder::FindUsedObjects(d.Document(), d.Roots, used);
    // The order counts too: Old, which has the highest number, is last although Page, reached from
    // the first root, refers to it. The reference to 9999 finds no object and adds nothing.
    EXPECT_EQ(numbersOf(used),
              d.numbers({d.Catalog, d.Pages, d.Page, d.Content, d.Length, d.Info, d.Encrypt, d.Old}));

    // Ignored types are neither collected nor entered: the page and what only it leads to stay out.
    Orv::CHashTable<const CPdfObject*> found;
    CPdfUsedObjectsFinder finder(&d.Document(), found);
    finder.AddIgnoredType(Orv::CString("Page"));
    // Only the catalog is visited, so the information and encryption dictionaries do not count.
    // Two objects remain, since the content, its length and Old hang on the ignored page.
    finder.VisitValue(d.Roots[0]);
    EXPECT_EQ(found.GetCount(), 2);
    EXPECT_TRUE(found.Has(d.Catalog) && found.Has(d.Pages));
}

TEST(UsedObjectsFinder, DeepChainsAndLongCyclesDoNotExhaustTheStack)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    CPdfValueCreator& v = document->GetValueCreator();
    const int count = 20000;
    std::vector<CPdfObject*> chain;
    for (int i = 0; i < count; ++i)
        chain.push_back(&AddObject(*document, v.CreateArray()));
    // Each array refers to the next and the modulo sends the last, 19999, back to the first. The
    // search thus has a path of 20000 references and must also notice that it has come round.
    for (int i = 0; i < count; ++i)
        chain[size_t(i)]->GetObjectBody()->AsArray()->Add(
            v.CreateRef(chain[size_t((i + 1) % count)]->GetRefNumber(), 0, *document));
    // Direct nesting is the second way to go deep: arrays inside arrays with no references between
    // them, where no check on objects already seen can cut the descent short.
    CPdfValue* nested = v.CreateArray();
    for (int i = 0; i < count; ++i)
    {
        CPdfArray* outer = v.CreateArray();
        outer->Add(nested);
        nested = outer;
    }
    Orv::CArray<const CPdfValue*> roots;
    roots.Add(v.CreateRef(chain[0]->GetRefNumber(), 0, *document));
    roots.Add(nested);
    Orv::CArray<CPdfObject*> used;
    CPdfUsedObjectsFinder::FindUsedObjects(*document, roots, used);
    // The nested arrays are values and not objects, so only the chain counts, each member once.
    EXPECT_EQ(used.GetSize(), count);
}

// The outcome of one grouping in plain numbers. Packages and PackageNumbers run in parallel: entry
// i of one belongs to entry i of the other.
struct PackagingResult
{
    std::vector<std::vector<int>> Packages; // contained numbers, in write order
    std::vector<int> Own;                   // objects written on their own, in write order
    std::vector<int> PackageNumbers;
};

// Collects the reachable objects and lets the packager divide them, then sorts the resulting
// entities by kind. The section and stored document belong to the caller, who can look at the rows
// afterwards; both must be fresh, since a number can be registered only once.
PackagingResult package(CReachabilityDocument& d, bool encrypted, CPdfStoredXrefSection& section,
                        CPdfStoredDocument& stored)
{
    CPdfObjectsPackager packager(stored, section, encrypted, d.Encrypt);
    // One call does both steps: it searches from the roots and offers what it finds to the
    // packager, registering the numbers in the section.
    stored.AddUsedObjects(d.Document(), d.Roots, section, &packager);
    PackagingResult result;
    for (int i = 0; i < stored.GetEntitiesCount(); ++i)
    {
        IPdfStoredEntity& entity = stored.GetEntity(i);
        if (entity.Type() == IPdfStoredEntity::entityObject)
            result.Own.push_back(dynamic_cast<CPdfStoredObject&>(entity).GetNumber());
        else if (entity.Type() == IPdfStoredEntity::entityObjectsRun)
        {
            // A run stands for several objects written on their own, so its members join the same
            // list as single objects. The tests then need not know which of them were put into
            // runs.
            const auto& run = dynamic_cast<CPdfStoredObjectsRun&>(entity);
            for (int k = 0; k < run.GetCount(); ++k)
                result.Own.push_back(run.GetSource(k).GetRefNumber());
        }
        else if (entity.Type() == IPdfStoredEntity::entityPackage)
        {
            auto& p = dynamic_cast<CPdfStoredPackage&>(entity);
            result.PackageNumbers.push_back(p.GetObject().GetNumber());
            result.Packages.emplace_back();
            for (int k = 0; k < p.GetCount(); ++k)
            {
                // The index must equal the place in the package, because a cross-reference row
                // finds a compressed object by package and index. A contained object is not
                // encrypted by itself, as encryption applies to the object stream as a whole.
                EXPECT_EQ(p.GetContained(k).GetIndexInPackage(), k);
                EXPECT_FALSE(p.GetContained(k).GetEncrypt());
                result.Packages.back().push_back(p.GetContained(k).GetNumber());
            }
        }
    }
    return result;
}

TEST(ObjectsPackager, StreamsEncryptionDictionaryAndOldGenerationsStayOutside)
{
    for (bool encrypted : {false, true})
    {
        CReachabilityDocument d;
        CPdfStoredDocument stored;
        CPdfStoredXrefSection section(xrefSectionOrdinary, nullptr, -1, -1);
        const PackagingResult r = package(d, encrypted, section, stored);
        ASSERT_EQ(r.Packages.size(), 1u);
        // The catalog of an encrypted file is written on its own; integers (lengths) always are.
        if (encrypted)
        {
            // The encryption dictionary stays outside in both cases. So does Old: a compressed
            // entry in a cross-reference stream has no field for a generation and implies 0, where
            // this object has 3.
            EXPECT_EQ(r.Packages[0], d.numbers({d.Pages, d.Page, d.Info}));
            EXPECT_EQ(r.Own, d.numbers({d.Catalog, d.Content, d.Length, d.Encrypt, d.Old}));
        }
        else
        {
            EXPECT_EQ(r.Packages[0], d.numbers({d.Catalog, d.Pages, d.Page, d.Info}));
            EXPECT_EQ(r.Own, d.numbers({d.Content, d.Length, d.Encrypt, d.Old}));
        }
        EXPECT_GT(r.PackageNumbers[0], d.Document().GetMaxObjectNumber())
            << "above every number of the document";

        int first = -1;
        const std::string all = rows(section, first);
        const std::string package = std::to_string(r.PackageNumbers[0]);
        // The dot ends the package number in the search text, so that "in12." is not found in
        // "in123.".
        EXPECT_NE(all.find(std::to_string(d.Pages->GetRefNumber()) + "in" + package + "."),
                  std::string::npos);
        // An object outside the packages is in use but has no position yet, since nothing has been
        // written.
        EXPECT_NE(all.find(std::to_string(d.Content->GetRefNumber()) + "@-1"), std::string::npos);
        // Both numbers lie inside the range of the section, so they get rows, but free ones.
        EXPECT_EQ(section.GetRecord(d.Unreachable->GetRefNumber()).Type, CXrefSectionItem::rowFree);
        EXPECT_EQ(section.GetRecord(d.Deleted->GetRefNumber()).Type, CXrefSectionItem::rowFree);
    }
}

TEST(ObjectsPackager, PackagesHoldAtMost200ByCategoryInADeterministicOrder)
{
    std::vector<int> category7;
    // Builds the same document afresh on each call and notes the numbers of its category 7 objects
    // on the side.
    auto build = [&category7]()
    {
        // Without this the second round would compare against 90 numbers, the 45 of the first
        // round among them.
        category7.clear();
        auto d = std::make_unique<CReachabilityDocument>();
        CPdfValueCreator& v = d->Document().GetValueCreator();
        CPdfArray* many = v.CreateArray();
        // Every tenth of the 450 arrays goes to category 7, which makes 45 there and leaves 405 in
        // the default category.
        for (int i = 0; i < 450; ++i)
        {
            CPdfObject& item = AddObject(d->Document(), v.CreateArray());
            if (i % 10 == 0)
            {
                item.SetPackageId(7);
                category7.push_back(item.GetRefNumber());
            }
            many->Add(d->ref(&item));
        }
        // Hangs the arrays on the catalog; the search would not reach them otherwise.
        CReachabilityDocument::set(d->Catalog, "Many", many);
        return d;
    };
    std::vector<std::vector<int>> first;
    // The second round works on a newly built document, so a grouping that followed memory
    // addresses could come out differently.
    for (int round = 0; round < 2; ++round)
    {
        auto d = build();
        CPdfStoredDocument stored;
        CPdfStoredXrefSection section(xrefSectionOrdinary, nullptr, -1, -1);
        const PackagingResult r = package(*d, false, section, stored);
        std::vector<size_t> sizes;
        for (const auto& p : r.Packages)
            sizes.push_back(p.size());
        // 405 default objects with the catalog, pages, page and info; 45 of category 7 apart from them.
        EXPECT_EQ(sizes, (std::vector<size_t>{200, 200, 45, 9})) << "round " << round;
        // The 409 default objects fill two packages and leave 9 over, as 200 + 200 + 9. The 45 of
        // category 7 come before that remainder, hence index 2, and keep the order in which they
        // were created.
        EXPECT_EQ(r.Packages[2], category7);
        if (round == 0)
            first = r.Packages;
        else
            EXPECT_EQ(r.Packages, first) << "the same document groups the same way";
    }
}

} // namespace

namespace
{

// Writes one item through a real file writer into a string. The empty document and default
// parameters exist only to construct the writer; the numbers in the text come from the item and
// the renumbering passed in.
std::string writeItem(const CPdfStructureItemStoredObject& item, const IRenumberingInfo& renumbering)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
    CStringWriteStream output;
    CPdfFile file(document.Get(), *params, renumbering, output, nullptr, true, document.Get());
    file.WriteStructureItem(item);
    // Bytes the writer still holds would be missing from the text without this.
    file.Flush();
    return output.Text();
}

TEST(StructureItem, WrittenFromTheTemplatesWithRenumberedNumbers)
{
    CPdfStoredDocument stored;
    CPdfStructureItemStoredObject paragraph(stored, 20, 0, nullptr, steP, 12, 10, 4);
    // The flag tells the two kinds of kid apart: false gives a plain number in /K, true an object
    // number written as a reference.
    paragraph.AddKid(3, false);
    paragraph.AddKid(4, false);
    paragraph.AddKid(15, true);
    WriterTesting::CMapRenumbering renumbering;
    EXPECT_EQ(writeItem(paragraph, renumbering),
              "<< /Type /StructElem /S /P /Pg 12 0 R /P 10 0 R /K [ 3 4 15 0 R ]>>");
    // Page, parent and the object kid follow the map, while kids 3 and 4 stay as they are, because
    // they are not object numbers.
    renumbering.Map = {{12, 112}, {10, 110}, {15, 115}};
    EXPECT_EQ(writeItem(paragraph, renumbering),
              "<< /Type /StructElem /S /P /Pg 112 0 R /P 110 0 R /K [ 3 4 115 0 R ]>>");

    CPdfStructureItemStoredObject document(stored, 21, 0, nullptr, steDocument, 12, 9, -1);
    // This element has page 12 but no kids, and comes out with neither /Pg nor /K. Its parent 9 is
    // not in the map and keeps its number.
    EXPECT_EQ(writeItem(document, renumbering), "<< /Type /StructElem /S /Document /P 9 0 R >>");
    // An element on no page has no /Pg rather than a reference to object -1.
    CPdfStructureItemStoredObject pageless(stored, 22, 0, nullptr, steSpan, -1, 21, -1);
    pageless.AddKid(7, false);
    EXPECT_EQ(writeItem(pageless, renumbering), "<< /Type /StructElem /S /Span /P 21 0 R /K [ 7 ]>>");
}

Orv::CArray<unsigned char> archived(CPdfStructureItemStoredObject& item)
{
    Orv::CMemoryFile file;
    {
        // The inner block destroys the archive before the length is taken, so that anything it
        // writes out at its end is counted.
        Orv::CArchive archive(&file, Orv::CArchive::store);
        item.Serialize(archive);
    }
    Orv::CArray<unsigned char> bytes;
    bytes.SetSize(static_cast<int>(file.GetLength()));
    file.Seek(0, Orv::CBaseFile::begin);
    file.Read(bytes.GetData(), bytes.GetSize());
    return bytes;
}

// Loads the bytes into an item that already exists. A failure of the load passes on to the caller,
// which the damage checks rely on.
void restore(const Orv::CArray<unsigned char>& bytes, CPdfStructureItemStoredObject& item)
{
    Orv::CMemoryFile file;
    file.Write(bytes.GetData(), bytes.GetSize());
    // Writing left the position at the end, and a load from there would find nothing to read.
    file.Seek(0, Orv::CBaseFile::begin);
    Orv::CArchive archive(&file, Orv::CArchive::load);
    item.Serialize(archive);
}

TEST(StructureItem, ArchiveRecordHoldsNumbersOnlyAndRefusesDamage)
{
    CPdfStoredDocument stored;
    CPdfStoredXrefSection section(xrefSectionOrdinary, nullptr, -1, -1);
    CPdfStructureItemStoredObject item(stored, 30, 0, &section, nullptr, steTable, 12, 10, 8);
    item.AddKid(5, false);
    item.AddKid(44, true);
    item.SetStartPosition(1234);
    const Orv::CArray<unsigned char> bytes = archived(item);

    CPdfStructureItemStoredObject back;
    restore(bytes, back);
    EXPECT_EQ(back.GetNumber(), 30);
    EXPECT_EQ(back.GetType(), steTable);
    EXPECT_EQ(back.GetPage(), 12);
    EXPECT_EQ(back.GetParent(), 10);
    EXPECT_EQ(back.GetId(), 8);
    EXPECT_EQ(back.GetStartPos(), 1234);
    ASSERT_EQ(back.GetKidsCount(), 2);
    EXPECT_EQ(back.GetKid(1).ObjectNumber, 44);
    EXPECT_EQ(back.GetOwner(), nullptr) << "no address survives the record";
    EXPECT_EQ(back.GetSection(), nullptr);

    // Every truncation, and a kid count made negative, fail as damaged archives.
    for (int size = 0; size < bytes.GetSize(); ++size)
    {
        Orv::CArray<unsigned char> cut = bytes;
        cut.SetSize(size);
        CPdfStructureItemStoredObject damaged;
        ORV_EXPECT_CHECK(restore(cut, damaged), Orv::ERR_BAD_ARCHIVE);
    }
    Orv::CArray<unsigned char> negative = bytes;
    // In this record the kid count takes the four bytes before the last 16, and 0xFF in each of
    // them reads as -1. The offset fits an item with two kids and has to follow any change to the
    // kids or the layout.
    for (int i = 0; i < 4; ++i)
        negative[negative.GetSize() - 16 - 4 + i] = 0xFF;
    CPdfStructureItemStoredObject damaged;
    ORV_EXPECT_CHECK(restore(negative, damaged), Orv::ERR_BAD_ARCHIVE);
}

} // namespace

namespace
{

TEST(StoredObject, OnlyXmlMetadataStreamsChangeTheirFlags)
{
    struct MetadataCase
    {
        const char* Type;
        const char* Subtype;
        bool HasStream;
        bool FileEncrypted;
        bool MetadataEncrypted;
        bool Encrypt;
        bool Compress;
    };
    // Both flags start true, as the last three rows show. An XML metadata stream loses compression
    // in each case, but encryption only where the file is encrypted and its metadata is not, the
    // first row. Without a stream, or with another type or subtype, nothing changes.
    const MetadataCase cases[] = {
        {"Metadata", "XML", true, true, false, false, false},
        {"Metadata", "XML", true, true, true, true, false},
        {"Metadata", "XML", true, false, false, true, false},
        {"Metadata", "XML", false, true, false, true, true},
        {"Metadata", "Image", true, true, false, true, true},
        {"XObject", "XML", true, true, false, true, true},
    };
    for (const MetadataCase& c : cases)
    {
        CPdfStoredDocument stored;
        Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
        CPdfValueCreator& v = document->GetValueCreator();
        CPdfDictionary* dict = v.CreateDictionary();
        dict->SetValue(Orv::CString("Type"), v.CreateName(Orv::CString(c.Type)));
        dict->SetValue(Orv::CString("Subtype"), v.CreateName(Orv::CString(c.Subtype)));
        CPdfObject& object = AddObject(*document, dict);
        if (c.HasStream)
            object.CreateStream();
        Orv::CPtr<CPdfStoredObject> entity(new CPdfStoredObject(object, stored, nullptr));
        entity->CorrectEncryptionAndCompression(c.FileEncrypted, c.MetadataEncrypted);
        EXPECT_EQ(entity->GetEncrypt(), c.Encrypt) << c.Type << " " << c.Subtype << " " << c.FileEncrypted;
        EXPECT_EQ(entity->GetCompress(), c.Compress) << c.Type << " " << c.Subtype << " " << c.HasStream;
    }
}

TEST(StoredObject, TemporaryStreamReplacesTheSourceStreamUntilDeleted)
{
    CPdfStoredDocument stored;
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    CPdfDictionary* dict = document->GetValueCreator().CreateDictionary();
    CPdfObject& object = AddObject(*document, dict);
    object.CreateStream()->Write(reinterpret_cast<const unsigned char*>("plain"), 5);
    Orv::CPtr<CPdfStoredObject> entity(new CPdfStoredObject(object, stored, nullptr));
    // With no temporary stream, the entity passes through the document's own stream and not a copy
    // of it.
    EXPECT_EQ(entity->ObjectStream(), object.GetStream());

    IPdfObjectStream& temp = entity->GetOrCreateTempStream(nullptr);
    temp.Write(reinterpret_cast<const unsigned char*>("encoded!"), 8);
    EXPECT_EQ(&entity->GetOrCreateTempStream(nullptr), &temp) << "made once";
    ASSERT_EQ(entity->ObjectStream(), &temp);
    unsigned char bytes[16] = {};
    // Asks for 16 bytes and gets the 8 there are: a read past the end is cut short and returns the
    // count.
    EXPECT_EQ(entity->ObjectStream()->Read(0, bytes, 16), 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 8), "encoded!");
    // The temporary stream hangs on an object of the working document with a number of its own,
    // which keeps it out of the source document.
    EXPECT_GT(temp.GetObjectW()->GetRefNumber(), 0);
    EXPECT_EQ(temp.GetObjectW()->GetDocument(), &stored.GetWorkingDocument());

    entity->DeleteTempStream();
    EXPECT_EQ(entity->ObjectStream(), object.GetStream());
    EXPECT_EQ(object.GetStream()->Read(0, bytes, 16), 5) << "the document's stream is untouched";
    // The remaining stream belongs to the source document, so the entity refuses to delete or
    // replace it. The next test shows both calls working on an object of the working document.
    ORV_EXPECT_INTERNAL_ERROR(entity->DeleteStream());
    Orv::CMemoryFile file;
    ORV_EXPECT_INTERNAL_ERROR(entity->CreateObjectStreamFromFile(file));
}

TEST(StoredObject, WorkingDocumentObjectsTakeStreamsFromFiles)
{
    CPdfStoredDocument stored;
    CPdfStoredXrefSection section(xrefSectionOrdinary, nullptr, -1, -1);
    IPdfObjectStream* stream = nullptr;
    Orv::CPtr<CPdfStoredObject> entity;
    // Fills in both the stream and the entity, and also registers the new object's number in the
    // section, as the last check of this test shows.
    CPdfDictionary& dict = stored.CreateDictObjectWithStream(stream, entity, section);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(entity->ObjectBody(), &dict);
    EXPECT_EQ(entity->ObjectStream(), stream);
    // This object has no source stream to fall back on, so nothing is left after the deletion.
    entity->DeleteStream();
    EXPECT_EQ(entity->ObjectStream(), nullptr);

    Orv::CMemoryFile file;
    file.Write("0123456789", 10);
    // The file is passed with its position at the end, after the write, and still all ten bytes
    // arrive.
    IPdfObjectStream& fromFile = entity->CreateObjectStreamFromFile(file);
    EXPECT_EQ(fromFile.GetSize(), 10);
    ORV_EXPECT_INTERNAL_ERROR(section.RegisterObject(entity->GetNumber(), 0));
}

} // namespace

namespace
{

TEST(ObjectsPackager, SignatureDictionariesAnywhereInABodyKeepItOutside)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    CPdfValueCreator& v = document->GetValueCreator();
    // The flag on the dictionary marks a signature here; the dictionary has no /Type or other
    // entries to recognize it by.
    auto signature = [&]()
    {
        CPdfDictionary* sig = v.CreateDictionary();
        sig->SetActiveSignature(true);
        return sig;
    };
    CPdfObject& own = AddObject(*document, signature());
    // Buries the signature several levels down, as a value in a widget inside the /Kids array of a
    // field, so a check of the top dictionary alone would miss it.
    CPdfDictionary* field = v.CreateDictionary();
    CPdfArray* kids = v.CreateArray();
    CPdfDictionary* widget = v.CreateDictionary();
    widget->SetValue(Orv::CString("V"), signature());
    kids->Add(widget);
    field->SetValue(Orv::CString("Kids"), kids);
    CPdfObject& nested = AddObject(*document, field);
    CPdfDictionary* pointing = v.CreateDictionary();
    pointing->SetValue(Orv::CString("V"), v.CreateRef(own.GetRefNumber(), 0, *document));
    CPdfObject& referring = AddObject(*document, pointing);

    CPdfStoredDocument stored;
    CPdfStoredXrefSection section(xrefSectionOrdinary, nullptr, -1, -1);
    CPdfObjectsPackager packager(stored, section, false, nullptr);
    // False means the object has to be written on its own. A signature covers byte ranges of the
    // file around its own value, which cannot be laid out inside a compressed object stream.
    EXPECT_FALSE(packager.TryCompressObject(own));
    EXPECT_FALSE(packager.TryCompressObject(nested)) << "a signature inside the body";
    // The check stops at references: the signature is in another object, which is judged by
    // itself.
    EXPECT_TRUE(packager.TryCompressObject(referring)) << "a reference to a signature object";
}

} // namespace
