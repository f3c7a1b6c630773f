// The legal attestation of a document, reached from its catalog: created, read and checked.

#include "../../Structure/StructureTreeTesting.h"

#include "PdfLegalAttestationImpl.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using StructureTesting::CTree;

namespace
{

TEST(LegalAttestation, ReachedFromTheCatalog)
{
    // The catalog here starts without /Legal, so the plain getter gives null until
    // GetOrCreateLegal puts the dictionary in. Both then give the same object.
    CTree tree("2 0 obj\n<< /Type /StructTreeRoot >>\nendobj\n");
    EXPECT_EQ(tree.Catalog().GetLegal(), nullptr);
    IPdfLegalAttestation& legal = tree.Catalog().GetOrCreateLegal();
    EXPECT_EQ(tree.Catalog().GetLegal(), &legal);
    // An absent count reads as -1 and an absent flag as false, so the 0 set below still differs
    // from no entry at all.
    EXPECT_EQ(legal.GetJavaScriptActions(), -1);
    EXPECT_FALSE(legal.GetOptionalContent());
    legal.SetTrueTypeFonts(0);
    legal.SetOptionalContent(true);
    legal.SetAttestation(L"Reviewed");
    EXPECT_EQ(legal.GetTrueTypeFonts(), 0);
    EXPECT_TRUE(legal.GetOptionalContent());
    EXPECT_EQ(legal.GetAttestation(), L"Reviewed");
    EXPECT_EQ(tree.Body(1), "<</Type /Catalog /StructTreeRoot 2,0R /Legal <</TrueTypeFonts 0 "
                            "/OptionalContent true /Attestation (Reviewed)>>>>");

    TypedTesting::CDocumentImage image(
        "1 0 obj\n<< /Type /Catalog /Legal 2 0 R >>\nendobj\n"
        "2 0 obj\n<< /JavaScriptActions 3 /URIActions 2.0 /Type /X >>\nendobj\n");
    Orv::CPtr<CCatalogObjectImpl> catalog(
        new CCatalogObjectImpl(Orv::CPtr<CPdfObject>(image.Object(1)), image.Cache()));
    IPdfLegalAttestation* read = catalog->GetLegal();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetJavaScriptActions(), 3);
    // /URIActions 2.0 is a real, not an integer, and so reads as if absent: -1, not 2.
    EXPECT_EQ(read->GetURIActions(), -1);
    TypedTesting::CRecordingCallback callback(0);
    EXPECT_TRUE(read->CheckIntegrity(callback));
    // /Type is reported as an unknown key, yet CheckIntegrity still returns true: a report alone
    // does not fail the check.
    EXPECT_EQ(callback.Reports(), "2,0,Type in PdfLegalAttestation");
}

} // namespace
