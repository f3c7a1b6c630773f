/*
 * Checks the object that carries a document's encryption record: how it is created by class name,
 * its defaults, cloning and assignment. The tests hold the interface pointer that create() returns
 * and reach the record through GetPdfCryptionInfo(), whose reference can be written through. A
 * test can therefore change one object's record in place and see whether another object's record
 * moved with it.
 */
#include "PdfFileEncryptionParams.h"
#include "SecurityTestData.h"

#include <Orv/Registry.h>

#include <gtest/gtest.h>

using namespace Pagewright;
using SecurityTest::BytesOf;
using SecurityTest::ToHex;

namespace
{

Orv::CPtr<IPdfFileEncryptionParams> create()
{
    return Orv::DynamicPtrCast<IPdfFileEncryptionParams>(Orv::DoCreateObject(PdfFileEncryptionParamsClass));
}

} // namespace

TEST(FileEncryptionParams, CreatedByNameWithDefaults)
{
    EXPECT_EQ(Orv::CUnicodeString(PdfFileEncryptionParamsClass),
              Orv::CUnicodeString(L"Pagewright.PdfFileEncryptionParams"));
    Orv::CPtr<IPdfFileEncryptionParams> params = create();
    ASSERT_TRUE(params);
    EXPECT_NE(dynamic_cast<CPdfFileEncryptionParams*>(params.Get()), nullptr);
    const CPdfCryptionInfo& info = params->GetPdfCryptionInfo();
    EXPECT_FALSE(info.IsAES);
    EXPECT_EQ(info.V, 1);
    EXPECT_EQ(info.R, 2);
    EXPECT_EQ(info.KeyLength, 5);
    EXPECT_EQ(info.P, -4);
    EXPECT_TRUE(info.EncryptMetadata);
    for (const TCryptBytes* bytes :
         {&info.O, &info.U, &info.OE, &info.UE, &info.Perms, &info.FileKey, &info.FileId})
    {
        EXPECT_EQ(bytes->GetSize(), 0);
    }
    // The temporary from create() lives to the end of the statement, so both objects exist at once
    // and equal addresses could only mean a shared instance.
    EXPECT_NE(create().Get(), params.Get());
}

TEST(FileEncryptionParams, CloneIsIndependent)
{
    Orv::CPtr<IPdfFileEncryptionParams> params = create();
    ASSERT_TRUE(params);
    CPdfCryptionInfo info;
    info.R = 6;
    info.V = 5;
    info.IsAES = true;
    info.FileKey = BytesOf("0123456789abcdef0123456789abcdef");
    info.O = BytesOf("owner");
    params->SetPdfCryptionInfo(info);

    Orv::CPtr<IPdfFileEncryptionParams> clone = params->Clone();
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.Get(), params.Get());
    EXPECT_EQ(clone->GetPdfCryptionInfo().R, 6);
    EXPECT_EQ(ToHex(clone->GetPdfCryptionInfo().FileKey), ToHex(info.FileKey));
    // Writes through the clone's reference; if the record were shared, the original's R would read
    // 4 instead of 6 below.
    clone->GetPdfCryptionInfo().R = 4;
    clone->GetPdfCryptionInfo().O = BytesOf("changed");
    EXPECT_EQ(params->GetPdfCryptionInfo().R, 6);
    EXPECT_EQ(ToHex(params->GetPdfCryptionInfo().O), ToHex(BytesOf("owner")));
}

TEST(FileEncryptionParams, SetWithItsOwnRecordKeepsIt)
{
    Orv::CPtr<IPdfFileEncryptionParams> params = create();
    ASSERT_TRUE(params);
    params->GetPdfCryptionInfo().U = BytesOf("user value");
    params->GetPdfCryptionInfo().P = -3904;
    // The argument refers to the object's own record, so a setter that cleared its fields before
    // copying would lose U and P here.
    params->SetPdfCryptionInfo(params->GetPdfCryptionInfo());
    EXPECT_EQ(ToHex(params->GetPdfCryptionInfo().U), ToHex(BytesOf("user value")));
    EXPECT_EQ(params->GetPdfCryptionInfo().P, -3904);
}
