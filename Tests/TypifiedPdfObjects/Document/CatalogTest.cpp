#include "PageTreeTesting.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;

namespace
{

struct CCatalog
{
    explicit CCatalog(const std::string& catalog, const std::string& more = "")
        : image("1 0 obj " + catalog + " endobj\n" + more)
    {
        image.Cache().SetRoot(image.Object(1));
    }
    ICatalogObject& Catalog() { return *image.Cache().GetRoot(); }
    std::string Describe(const Orv::CString& key)
    {
        return image.Describe(image.Object(1)->GetObjectBody()->AsDict()->GetValue(key));
    }

    TypedTesting::CDocumentImage image;
};

} // namespace

TEST(Catalog, PageModeReadsUseNoneForWhatItDoesNotKnowAndWritesEveryMode)
{
    const std::pair<const char*, TPageMode> reads[] = {
        {"<</Type/Catalog>>", PageModeUseNone},
        {"<</Type/Catalog/PageMode/UseNone>>", PageModeUseNone},
        {"<</Type/Catalog/PageMode/Foo>>", PageModeUseNone},
        {"<</Type/Catalog/PageMode (UseThumbs)>>", PageModeUseNone},
        {"<</Type/Catalog/PageMode/UseOC>>", PageModeUseOC},
    };
    for (const auto& [text, mode] : reads)
        EXPECT_EQ(CCatalog(text).Catalog().GetPageMode(), mode) << text;
    const char* const names[] = {"UseNone",    "UseOutlines", "UseThumbs",
                                 "FullScreen", "UseOC",       "UseAttachments"};
    for (int mode = PageModeUseNone; mode <= PageModeUseAttachments; ++mode)
    {
        CCatalog catalog("<</Type/Catalog>>");
        catalog.Catalog().SetPageMode(TPageMode(mode));
        EXPECT_EQ(catalog.image.Body(1), std::string("<</Type /Catalog /PageMode /") + names[mode] + ">>");
        EXPECT_EQ(catalog.Catalog().GetPageMode(), mode);
    }
    ORV_EXPECT_INTERNAL_ERROR(CCatalog("<<>>").Catalog().SetPageMode(TPageMode(6)));
}

TEST(Catalog, APageTreeRootWrittenIntoTheCatalogMovesIntoAnObjectWithItsKids)
{
    CCatalog catalog("<</Type/Catalog/Pages<</Type/Pages/Kids[2 0 R]/Count 1>>>>",
                     "2 0 obj <</Type/Page>> endobj\n");
    EXPECT_EQ(catalog.Catalog().GetPages(), nullptr);
    IPagesObject& pages = catalog.Catalog().GetOrCreatePages();
    EXPECT_EQ(catalog.Catalog().GetPages(), &pages);
    EXPECT_EQ(catalog.image.Body(1), "<</Type /Catalog /Pages 3,0R>>");
    EXPECT_EQ(catalog.image.Body(3), "<</Type /Pages /Kids [2,0R] /Count 1>>");
    // Without any /Pages a new node is made.
    CCatalog empty("<</Type/Catalog/Pages 7>>");
    empty.Catalog().GetOrCreatePages();
    EXPECT_EQ(empty.image.Body(2), "<</Type /Pages>>");
}

TEST(Catalog, ARootThatIsNoDictionaryBecomesAnEmptyCatalog)
{
    CCatalog catalog("[1 2 3]");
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
    EXPECT_TRUE(catalog.Catalog().CheckIntegrity(callback));
    EXPECT_EQ(callback.Reports(), "2,0,Foo in Object: 1 0 obj; 0,4,Type in Object: 1 0 obj; "
                                  "0,4,Pages in Object: 1 0 obj; 0,3,Object: 1 0 obj");
    ORV_EXPECT_INTERNAL_ERROR(catalog.Catalog().CreateCopy());
}

TEST(Catalog, MetadataOutputIntentsAndMarkInformation)
{
    CCatalog catalog("<</Type/Catalog/Metadata<</Type/Metadata>>/MarkInfo 2 0 R/OutputIntents[3 0 R 7]>>",
                     "2 0 obj <</Marked true>> endobj\n3 0 obj <</Type/OutputIntent/S/GTS_PDFA1>> endobj\n");
    ICatalogObject& root = catalog.Catalog();
    // A direct dictionary is no metadata stream: it moves into a new object that the key references.
    EXPECT_EQ(root.GetMetadata(), nullptr);
    IMetadataObject& metadata = root.GetOrCrCreateMetadata();
    EXPECT_EQ(root.GetMetadata(), &metadata);
    EXPECT_EQ(catalog.image.Body(4), "<</Type /Metadata>>");
    EXPECT_EQ(catalog.Describe(PdfNames::Metadata), "4,0R");
    root.SetMetadata(nullptr);
    EXPECT_EQ(root.GetMetadata(), nullptr);
    EXPECT_EQ(catalog.Describe(PdfNames::Metadata), "<none>");
    root.SetMetadata(&metadata);
    EXPECT_EQ(catalog.Describe(PdfNames::Metadata), "4,0R");
    // Without any /Metadata a new stream object is made with its required entries.
    CCatalog bare("<</Type/Catalog>>");
    bare.Catalog().GetOrCrCreateMetadata();
    EXPECT_EQ(bare.image.Body(2), "<</Type /Metadata /Subtype /XML>>");
    // Mark information through a reference, and none for a number.
    ASSERT_NE(root.GetMarkInfo(), nullptr);
    EXPECT_TRUE(root.GetMarkInfo()->GetMarked());
    EXPECT_EQ(CCatalog("<</MarkInfo 5>>").Catalog().GetMarkInfo(), nullptr);
    // Output intents: the referenced one reads, the number is none; added ones are direct and filled.
    ASSERT_EQ(root.GetOutputIntentsCount(), 2);
    ASSERT_NE(root.GetOutputIntentsItem(0), nullptr);
    EXPECT_EQ(root.GetOutputIntentsItem(0)->GetType(), OutputIntentPDFA1);
    EXPECT_EQ(root.GetOutputIntentsItem(1), nullptr);
    root.RemoveOutputIntentsItem(1);
    root.AddOutputIntentsItem().SetType(OutputIntentPDFX);
    root.AddOutputIntentsItem();
    EXPECT_EQ(root.GetOutputIntentsCount(), 3);
    // A direct entry is removed as well as a reference.
    root.RemoveOutputIntentsItem(2);
    root.RemoveOutputIntentsItem(0);
    EXPECT_EQ(catalog.Describe(PdfNames::OutputIntents), "[<</Type /OutputIntent /S /GTS_PDFX>>]");
    root.RemoveAllOutputIntentsItems();
    EXPECT_EQ(catalog.Describe(PdfNames::OutputIntents), "[]");
}
