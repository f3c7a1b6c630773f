/*
 * Checks CPdfDocument with and without its wrappers. A document of objects alone adds and counts
 * objects and answers null for root, info and fake resources, while the typified views, the
 * catalog and the pages raise an internal error. The other test starts from
 * CPdfDocumentWrappers::CreateDocument, creates the catalog and then follows one page through the
 * document's own methods.
 */
#include "PdfDocument.h"
#include "PdfDocumentWrappers.h"
#include "PdfObject.h"
#include "PdfValues.h"

#include <OrvTesting/OrvTesting.h>

#include <gtest/gtest.h>

using namespace Pagewright;

// The document of objects alone, as the object layers make it, and the one its wrappers complete.

TEST(PdfDocument, OfObjectsAloneHoldsObjectsAndRefusesWhatNeedsItsWrappers)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
    auto* object = static_cast<CPdfObject*>(document->AddObject());
    object->SetObjectBody(document->GetValueCreator().CreateDictionary());
    EXPECT_EQ(1, document->Count());
    EXPECT_EQ(nullptr, document->GetRootRef());
    EXPECT_EQ(nullptr, document->GetInfoRef());
    EXPECT_EQ(nullptr, document->GetFakeResources());
    Orv::CArray<int> ranges;
    ranges.Add(0);
    ranges.Add(10);
    EXPECT_TRUE(document->ValidateByteRanges(ranges)) << "nothing is reachable without a catalog";
    ORV_EXPECT_INTERNAL_ERROR(document->GetTypifiedContainer());
    ORV_EXPECT_INTERNAL_ERROR(document->GetTypifiedTrailer());
    ORV_EXPECT_INTERNAL_ERROR(document->GetPagesCount());
    ORV_EXPECT_INTERNAL_ERROR(document->AddPage());
    ORV_EXPECT_INTERNAL_ERROR(document->CreateCatalog());
    ORV_EXPECT_INTERNAL_ERROR(document->GetPageIndexByObject(object));
}

TEST(PdfDocument, TakesItsWrappersOnceAndForwardsItsPagesToThem)
{
    Orv::CPtr<CPdfDocument> document = CPdfDocumentWrappers::CreateDocument(nullptr);
    // CreateDocument has already given the document its wrappers, so a second set is refused.
    ORV_EXPECT_INTERNAL_ERROR(
        document->SetWrappers(std::make_unique<CPdfDocumentWrappers>(*document, nullptr)));
    document->CreateCatalog();
    EXPECT_NE(nullptr, document->GetRootRef());
    // In a new document the container and the trailer are one and the same object.
    EXPECT_EQ(&document->GetTypifiedContainer(), document->GetTypifiedTrailer());
    EXPECT_EQ(0, document->GetPagesCount());
    IPageObject* page = document->AddPage();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(1, document->GetPagesCount());
    // Page indexes count from 0, so the only page is found at 0 in both directions.
    EXPECT_EQ(0, document->GetPageIndex(page));
    EXPECT_EQ(page, document->GetPage(0));
    IResourcesDict* resources = &document->GetOrCreateFakeResources();
    EXPECT_EQ(resources, document->GetFakeResources());
}
