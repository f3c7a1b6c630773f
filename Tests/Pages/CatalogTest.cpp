/*
 * Checks how the catalog wrapper reads, repairs and writes the root dictionary of a document. Each
 * test builds a small file image from text, makes object 1 the cache's root and calls the wrapper.
 * It then compares the printed bodies of the objects, so changes to the underlying dictionary are
 * seen as well as return values.
 */
#include "PageTreeTesting.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;

namespace
{

struct CCatalog
{
    // The catalog text becomes object 1, and further objects can follow it. The root has to be set
    // here, before Catalog() dereferences it.
    explicit CCatalog(const std::string& catalog, const std::string& more = "")
        : image("1 0 obj " + catalog + " endobj\n" + more)
    {
        image.Cache().SetRoot(image.Object(1));
    }
    ICatalogObject& Catalog() { return *image.Cache().GetRoot(); }

    TypedTesting::CDocumentImage image;
};

} // namespace

TEST(Catalog, PageModeReadsUseNoneForWhatItDoesNotKnowAndWritesEveryMode)
{
    // A missing entry, an unknown name and a string in place of a name all read as UseNone.
    const std::pair<const char*, TPageMode> reads[] = {
        {"<</Type/Catalog>>", PageModeUseNone},
        {"<</Type/Catalog/PageMode/UseNone>>", PageModeUseNone},
        {"<</Type/Catalog/PageMode/Foo>>", PageModeUseNone},
        {"<</Type/Catalog/PageMode (UseThumbs)>>", PageModeUseNone},
        {"<</Type/Catalog/PageMode/UseOC>>", PageModeUseOC},
    };
    for (const auto& [text, mode] : reads)
        EXPECT_EQ(CCatalog(text).Catalog().GetPageMode(), mode) << text;
    // In the order of the enum, since the mode is used as the index.
    const char* const names[] = {"UseNone",    "UseOutlines", "UseThumbs",
                                 "FullScreen", "UseOC",       "UseAttachments"};
    for (int mode = PageModeUseNone; mode <= PageModeUseAttachments; ++mode)
    {
        CCatalog catalog("<</Type/Catalog>>");
        catalog.Catalog().SetPageMode(TPageMode(mode));
        EXPECT_EQ(catalog.image.Body(1), std::string("<</Type /Catalog /PageMode /") + names[mode] + ">>");
        EXPECT_EQ(catalog.Catalog().GetPageMode(), mode);
    }
    // One past the last of the six modes.
    ORV_EXPECT_INTERNAL_ERROR(CCatalog("<<>>").Catalog().SetPageMode(TPageMode(6)));
}

TEST(Catalog, APageTreeRootWrittenIntoTheCatalogMovesIntoAnObjectWithItsKids)
{
    CCatalog catalog("<</Type/Catalog/Pages<</Type/Pages/Kids[2 0 R]/Count 1>>>>",
                     "2 0 obj <</Type/Page>> endobj\n");
    // A node written directly into the catalog is not returned as it stands. GetOrCreatePages
    // first moves it into object 3, the next free number after 1 and 2.
    EXPECT_EQ(catalog.Catalog().GetPages(), nullptr);
    IPagesObject& pages = catalog.Catalog().GetOrCreatePages();
    EXPECT_EQ(catalog.Catalog().GetPages(), &pages);
    EXPECT_EQ(catalog.image.Body(1), "<</Type /Catalog /Pages 3,0R>>");
    EXPECT_EQ(catalog.image.Body(3), "<</Type /Pages /Kids [2,0R] /Count 1>>");
    // Without any /Pages a new node is made.
    CCatalog empty("<</Type/Catalog/Pages 7>>");
    // The number 7 is no page tree node, so it is replaced by a new one in object 2.
    empty.Catalog().GetOrCreatePages();
    EXPECT_EQ(empty.image.Body(2), "<</Type /Pages>>");
}

TEST(Catalog, ARootThatIsNoDictionaryBecomesAnEmptyCatalog)
{
    CCatalog catalog("[1 2 3]");
    // Setting the root has already replaced the array. The type is added only by
    // FillRequiredFields.
    EXPECT_EQ(catalog.image.Body(1), "<<>>");
    catalog.Catalog().FillRequiredFields();
    EXPECT_EQ(catalog.image.Body(1), "<</Type /Catalog>>");
    // The cache knows the catalog without holding it among the other wrappers.
    CPdfDictionary* dict = catalog.image.Object(1)->GetObjectBody()->AsDict();
    EXPECT_EQ(catalog.image.Cache().GetTypifiedItem(dict), &catalog.Catalog());
    EXPECT_EQ(catalog.image.Cache().GetCount(), 0);
}

TEST(Catalog, ChecksReportAMissingTypeAndPagesAndTheCatalogIsNeverCopied)
{
    CCatalog catalog("<</Version/1.4/Foo 1>>");
    TypedTesting::CRecordingCallback callback(2);
    // The result is true even though problems are reported. Foo is reported as well, but Version
    // is not.
    EXPECT_TRUE(catalog.Catalog().CheckIntegrity(callback));
    EXPECT_EQ(callback.Reports(), "2,0,Foo in Object: 1 0 obj; 0,4,Type in Object: 1 0 obj; "
                                  "0,4,Pages in Object: 1 0 obj; 0,3,Object: 1 0 obj");
    ORV_EXPECT_INTERNAL_ERROR(catalog.Catalog().CreateCopy());
}
