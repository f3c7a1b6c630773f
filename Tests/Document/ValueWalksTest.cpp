#include "DocumentTesting.h"
#include "InteractiveFactoryImpl.h"
#include "PdfDigitalSignatureValidator.h"
#include "PdfDocument.h"
#include "PdfObject.h"
#include "PdfUsedObjectsFinder.h"
#include "PdfValueBadRefFinder.h"
#include "PdfValueVisitor.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/HashTable.h"

#include <OrvTesting/OrvTesting.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Pagewright;
using DocumentTesting::CFileImage;

namespace
{

// Catalog 1 and info 7; the page 3 points back at its parent 2 (a cycle) and lists annotation 4
// twice; 4 leads to 5, which is marked deleted and is the only way to 6; 3 also refers to object 20,
// which the file does not have, and to 8, which is removed from the document.
CFileImage graph()
{
    return CFileImage(
        {"1 0 obj <</Type /Catalog /Pages 2 0 R>> endobj",
         "2 0 obj <</Type /Pages /Kids [3 0 R] /Count 1>> endobj",
         "3 0 obj <</Type /Page /Parent 2 0 R /Annots [4 0 R 4 0 R] /X 20 0 R /Y 8 0 R>> endobj",
         "4 0 obj <</Type /Annot /P 3 0 R /Next 5 0 R>> endobj", "5 0 obj <</Old 6 0 R>> endobj",
         "6 0 obj (only through the deleted one) endobj", "7 0 obj <</Producer (test) /Root 1 0 R>> endobj",
         "8 0 obj (removed) endobj"},
        7);
}

std::set<int> numbersOf(const Orv::CHashTable<const CPdfObject*>& used)
{
    std::set<int> numbers;
    for (int p = used.GetFirstPosition(); p != -1; p = used.GetNextPosition(p))
        numbers.insert(used.GetKeyAt(p)->GetRefNumber());
    return numbers;
}

} // namespace

TEST(ValueWalks, UsedObjectsSkipDeletedObjectsAndWhatOnlyTheyReach)
{
    CFileImage image = graph();
    image.Object(5)->MarkAsDeleted(true);
    image.Document().DeleteObject(image.Object(8));

    Orv::CHashTable<const CPdfObject*> used;
    CPdfUsedObjectsFinder finder(&image.Document(), used);
    finder.VisitDocument();
    EXPECT_EQ((std::set<int>{1, 2, 3, 4, 7}), numbersOf(used));

    Orv::CHashTable<const CPdfObject*> pageOnly;
    CPdfUsedObjectsFinder pageFinder(&image.Document(), pageOnly);
    pageFinder.AddIgnoredType("Page");
    pageFinder.AddIgnoredType("Pages");
    pageFinder.VisitValue(image.Object(4)->GetObjectBody());
    EXPECT_EQ((std::set<int>{}), numbersOf(pageOnly)) << "/P of the annotation is not followed into the page";
}

namespace
{

// Counts the scalars the walk enters.
class CScalarCounter : public CPdfValueVisitor
{
public:
    using CPdfValueVisitor::CPdfValueVisitor;
    int Ints = 0;
    int Strings = 0;

protected:
    bool UniqueVisitInt(const CPdfInt*) override { return ++Ints, true; }
    bool UniqueVisitString(const CPdfString*) override { return ++Strings, true; }
};

} // namespace

TEST(ValueWalks, BodiesThatAreReferencesEndAndMarkedScalarsAreSkipped)
{
    // 2 and 3 are each other's whole body; 4 holds the scalars.
    CFileImage image({"1 0 obj <</Type /Catalog>> endobj", "2 0 obj 3 0 R endobj", "3 0 obj 2 0 R endobj",
                      "4 0 obj [1 2 (a) 2 0 R] endobj"});
    Orv::CHashTable<const CPdfObject*> used;
    CPdfUsedObjectsFinder finder(&image.Document(), used);
    finder.VisitValue(image.Object(4)->GetObjectBody());
    EXPECT_EQ((std::set<int>{2, 3}), numbersOf(used));

    CPdfArray* items = image.Object(4)->GetObjectBody()->AsArray();
    CScalarCounter all(&image.Document());
    all.VisitValue(items);
    EXPECT_EQ(2, all.Ints);
    EXPECT_EQ(1, all.Strings);

    CScalarCounter marked(&image.Document());
    marked.AddVisitedValue(items->GetItem(0));
    marked.AddVisitedValue(items->GetItem(2));
    marked.VisitValue(items);
    EXPECT_EQ(1, marked.Ints);
    EXPECT_EQ(0, marked.Strings);
}

TEST(ValueWalks, BadReferencesAreThoseToMissingAndRemovedObjects)
{
    CFileImage image = graph();
    image.Object(5)->MarkAsDeleted(true);
    // The page's references are read before 8 goes, so they point at its target, which goes with it.
    image.Object(3)->GetObjectBody();
    image.Document().DeleteObject(image.Object(8));

    CPdfValueBadRefFinder finder(&image.Document());
    finder.VisitDocument();
    ASSERT_EQ(2, finder.GetBadReferences().GetSize());
    // The file never had 20; 8 was removed, so its number is gone. A reference to the object only
    // marked deleted (5) still leads somewhere.
    EXPECT_EQ(Orv::CUnicodeString(L"20 0 R\r\nnull\r\n"), finder.DebugDump());
}

TEST(ValueWalks, DeepChainsAndCyclesNeitherOverflowNorHang)
{
    // 100000 objects linked by /Next, the last back to the first, built in memory.
    Orv::CPtr<CPdfDocument> document(CInteractiveFactoryImpl::CreateDocument());
    CPdfValueCreator& creator = document->GetValueCreator();
    const int count = 100000;
    std::vector<CPdfObject*> objects;
    for (int i = 0; i < count; ++i)
        objects.push_back(static_cast<CPdfObject*>(document->AddObject()));
    for (int i = 0; i < count; ++i)
    {
        CPdfDictionary* dict = creator.CreateDictionary();
        const CPdfObject* next = objects[size_t((i + 1) % count)];
        dict->SetValue("Next", creator.CreateRef(next->GetRefNumber(), 0, *document));
        objects[size_t(i)]->SetObjectBody(dict);
    }
    CPdfValueBadRefFinder bad(document.Get());
    bad.VisitValue(objects[0]->GetObjectBody());
    EXPECT_EQ(0, bad.GetBadReferences().GetSize());

    Orv::CHashTable<const CPdfObject*> used;
    CPdfUsedObjectsFinder finder(document.Get(), used);
    finder.VisitValue(objects[0]->GetObjectBody());
    EXPECT_EQ(count, used.GetCount());

    // The first object was made in memory: nothing signed it, and the walk stops there.
    Orv::CArray<int> ranges;
    ranges.Add(0);
    ranges.Add(1 << 30);
    CPdfDigitalSignatureValidator validator(document.Get(), ranges);
    validator.VisitValue(creator.CreateRef(objects[0]->GetRefNumber(), 0, *document));
    EXPECT_FALSE(validator.IsValid());
    EXPECT_EQ(Orv::CUnicodeString(L"2 0 obj\r\n"), validator.GetDebugDump());
}

namespace
{

// Catalog 1 and page 2 are signed; 3 is what a case puts outside the signed range, reached from the
// page, and 4 is reached only through 3.
struct ValidatorCase
{
    const char* name;
    std::string outside;
    bool valid;
};

const ValidatorCase validatorCases[] = {
    {"plain dictionary", "3 0 obj <</Kind /Font>> endobj", false},
    {"signature dictionary", "3 0 obj <</Type /Sig /ByteRange [0 1 2 3] /Contents <00>>> endobj", true},
    {"widget holding a signature", "3 0 obj <</Subtype /Widget /FT /Sig /V <</Type /Sig>>>> endobj", true},
    {"widget without a signature", "3 0 obj <</Subtype /Widget /V <</Kind /Other>>>> endobj", false},
    {"annotation", "3 0 obj <</Type /Annot /Subtype /Text>> endobj", false},
    {"untyped dictionary with /ByteRange", "3 0 obj <</ByteRange [0 1 2 3]>> endobj", false},
    {"signature leading to a changed object", "3 0 obj <</Type /Sig /Reference 4 0 R>> endobj", false},
};

class SignedRanges : public testing::TestWithParam<ValidatorCase>
{
};

} // namespace

TEST_P(SignedRanges, OnlySignaturesAndTheirWidgetsMayLieOutside)
{
    const ValidatorCase& c = GetParam();
    CFileImage image({"1 0 obj <</Type /Catalog /Pages 2 0 R>> endobj",
                      "2 0 obj <</Type /Page /Annots [3 0 R]>> endobj", c.outside,
                      "4 0 obj <</Changed true>> endobj"});
    Orv::CArray<int> ranges;
    ranges.Add(0);
    ranges.Add(int(image.Last(2) + 1));
    CPdfDigitalSignatureValidator validator(&image.Document(), ranges);
    validator.VisitValue(image.Document().GetTypifiedContainer().GetRootRef());
    EXPECT_EQ(c.valid, validator.IsValid()) << testing::PrintToString(validator.GetDebugDump());
}

INSTANTIATE_TEST_SUITE_P(Validator, SignedRanges, testing::ValuesIn(validatorCases),
                         [](const testing::TestParamInfo<ValidatorCase>& info)
                         {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(SignedRanges, PlacementOfAnObjectAgainstThePairs)
{
    CFileImage image({"1 0 obj <</Type /Catalog>> endobj"});
    const long long start = image.Start(1);
    const long long last = image.Last(1);
    struct
    {
        std::vector<int> pairs;
        int placement;
    } cases[] = {
        {{}, 1},
        {{0, int(last + 1)}, 0},
        {{int(start), int(last - start + 1)}, 0},
        {{0, int(start + 3)}, 2},                              // ends inside the object
        {{0, int(start + 3), 0, int(last + 1)}, 2},            // the first pair it touches decides
        {{0, int(start)}, 1},                                  // ends just before it
        {{int(last + 1), 100}, 1},                             // begins just after it
        {{0, 0, int(start), -5, 0, int(last + 1)}, 0},         // empty and negative pairs cover nothing
        {{int(start), 2147483647, 2147483647, 2147483647}, 0}, // no 32-bit wrap
    };
    const CPdfObjectByteRange range = image.Object(1)->GetByteRange();
    ASSERT_EQ(start, range.Start);
    ASSERT_LE(range.End, last);
    for (const auto& c : cases)
    {
        Orv::CArray<int> pairs;
        for (int v : c.pairs)
            pairs.Add(v);
        CPdfDigitalSignatureValidator validator(&image.Document(), pairs);
        EXPECT_EQ(c.placement, validator.getObjectByteRangePlacement(range))
            << testing::PrintToString(c.pairs);
    }
    Orv::CArray<int> odd;
    odd.Add(1);
    ORV_EXPECT_INTERNAL_ERROR(CPdfDigitalSignatureValidator(&image.Document(), odd));
}

TEST(SignedRanges, DocumentChecksWhatTheCatalogReaches)
{
    CFileImage image({"1 0 obj <</Type /Catalog /Pages 2 0 R>> endobj",
                      "2 0 obj <</Type /Pages /Kids []>> endobj",
                      "3 0 obj <</Producer (outside, but not reached from the catalog)>> endobj"},
                     3);
    Orv::CArray<int> ranges;
    ranges.Add(0);
    ranges.Add(int(image.Last(2) + 1));
    EXPECT_TRUE(image.Document().ValidateByteRanges(ranges));
    ranges[1] = int(image.Last(1) + 1);
    EXPECT_FALSE(image.Document().ValidateByteRanges(ranges));
}
