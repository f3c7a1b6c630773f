/*
 * Checks the parameter classes in memory, with no document involved. Saving parameters are built
 * from the concrete class but used through their interface: a test sets options through setters or
 * a returned reference, then compares what the getters, the version check and the copy give. The
 * safe version and the output precision are driven by tables whose rows hold the inputs next to
 * the expected answer. Output precision needs no object, being a static query from a kind and a
 * value to a number of digits.
 */
#include "PdfFileEncryptionParams.h"
#include "PdfOutputPrecisionParams.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"

#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;

namespace
{

// Created directly: the registered names are exercised by the module test over the shared library.
Orv::CPtr<IPdfSavingParams> savingParams()
{
    // Each call gives a new object, so no setting carries over from one test or table row to the
    // next.
    return Orv::CPtr<IPdfSavingParams>(new CPdfSavingParamsImpl);
}

} // namespace

TEST(ParsingParams, DefaultsKeepEncryptionAndFlate)
{
    Orv::CPtr<IPdfParsingParams> params(new CPdfParsingParamsImpl);
    EXPECT_TRUE(params->GetKeepEncryption());
    EXPECT_TRUE(params->GetKeepFlateCompression());
    params->SetKeepEncryption(false);
    EXPECT_FALSE(params->GetKeepEncryption());
}

TEST(SavingParams, FreshParametersNeedVersion5AndPassTheCheck)
{
    Orv::CPtr<IPdfSavingParams> params = savingParams();
    EXPECT_EQ(params->GetVersion(), PdfVersion17);
    EXPECT_EQ(params->GetUserEncryptionParams().Algorithm, CPdfEncryptionInfo::NoEncryption);
    EXPECT_TRUE(params->GetUseFlateCompression());
    EXPECT_TRUE(params->GetUseObjectPackaging());
    EXPECT_TRUE(params->GetWriteXrefAsStream());
    EXPECT_FALSE(params->GetLinearizationEnabled());
    EXPECT_EQ(params->GetFileEncryptionParams(), nullptr);
    // Packaging and the cross-reference stream, both on by default, ask for 1.5. The declared 1.7
    // is above that, so the check passes.
    EXPECT_EQ(params->FindSafeVersionForParams(), PdfVersion15);
    EXPECT_TRUE(params->CheckParamsAgainstVersion());
}

TEST(SavingParams, SafeVersionFollowsTheRequestedFeatures)
{
    struct Case
    {
        const char* what;
        // The row names give the meaning of the numbers: 0 for no encryption, 1 for keeping the
        // document's own, 2 for RC4, 3 for AES-128 and 4 for AES-256.
        int algorithm;
        bool encryptMetadata;
        int keyLength;
        int permissions;
        bool packaging;
        bool xrefStream;
        bool linearized;
        int version;
        // Lowest version that has all the requested features, as the digit after "1."; 0 means
        // that nothing asks for a particular version.
        int safe;
        // In each row this is true exactly when safe is not above version: AES-128 needs 6, so it
        // fails at 5.
        bool ok;
    };
    // Neighbouring rows isolate what raises the need. RC4 with a 5-byte key needs 1, but clearing
    // bit 12 of the permissions (-4 - 0x800 = -2052) raises that to 4, and leaving the metadata
    // unencrypted raises it to 5. Where features combine, the highest need wins: AES-256 gives 7
    // although linearization alone needs only 2.
    const Case cases[] = {
        {"defaults at 1.4", 0, false, 5, -4, true, true, false, 4, 5, false},
        {"plain 1.4", 0, false, 5, -4, false, false, false, 4, 0, true},
        {"RC4 40 all permissions", 2, true, 5, -4, false, false, false, 1, 1, true},
        {"RC4 40 without bit 12", 2, true, 5, -4 - 0x800, false, false, false, 3, 4, false},
        {"RC4 128", 2, true, 16, -4, false, false, false, 4, 4, true},
        {"RC4 metadata clear", 2, false, 5, -4, false, false, false, 5, 5, true},
        {"AES-128", 3, true, 16, -4, false, false, false, 5, 6, false},
        {"AES-256 packed linearized", 4, true, 32, -4, true, false, true, 7, 7, true},
        {"linearized only", 0, false, 5, -4, false, false, true, 2, 2, true},
        {"keep own encryption", 1, true, 5, -4, false, false, false, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Orv::CPtr<IPdfSavingParams> params = savingParams();
        CPdfEncryptionInfo info;
        info.Algorithm = c.algorithm;
        info.EncryptMetadata = c.encryptMetadata;
        info.KeyLength = c.keyLength;
        info.Permissions = c.permissions;
        params->SetUserEncryptionParams(info);
        params->SetUseObjectPackaging(c.packaging);
        params->SetWriteXrefAsStream(c.xrefStream);
        params->SetLinearizationEnabled(c.linearized);
        // The declared version does not influence the safe one: the defaults give 1.5 under 1.7 in
        // the test above and under 1.4 in the first row.
        params->SetVersion(static_cast<TPdfFileVersion>(c.version));
        EXPECT_EQ(params->FindSafeVersionForParams(), c.safe);
        EXPECT_EQ(params->CheckParamsAgainstVersion(), c.ok);
    }
}

TEST(SavingParams, CopyFromCopiesTheMaskedGroupsOnly)
{
    // Every value set on the source differs from the default, so a copied setting can be told from
    // one left alone.
    Orv::CPtr<IPdfSavingParams> source = savingParams();
    source->SetVersion(PdfVersion13);
    // The getter returns a reference to the stored settings, so this assignment changes the source
    // itself.
    source->GetUserEncryptionParams().Algorithm = CPdfEncryptionInfo::Aes128;
    source->SetUseFlateCompression(false);
    source->SetUseObjectPackaging(false);
    source->SetWriteXrefAsStream(false);
    source->SetLinearizationEnabled(true);
    source->SetMaxLineLength(200);
    source->SetEndOfLineSymbols(0);

    Orv::CPtr<IPdfSavingParams> all = savingParams();
    // Line length and end-of-line symbols belong to no copy group. Even with every mask bit set
    // the target keeps its 120 and 1, not the source's 200 and 0.
    all->CopyFrom(source.Get(), 0xFFFFFFFFu);
    EXPECT_EQ(all->GetVersion(), PdfVersion13);
    EXPECT_EQ(all->GetUserEncryptionParams().Algorithm, CPdfEncryptionInfo::Aes128);
    EXPECT_FALSE(all->GetUseFlateCompression());
    EXPECT_FALSE(all->GetUseObjectPackaging());
    EXPECT_FALSE(all->GetWriteXrefAsStream());
    EXPECT_TRUE(all->GetLinearizationEnabled());
    EXPECT_EQ(all->GetMaxLineLength(), 120);
    EXPECT_EQ(all->GetEndOfLineSymbols(), 1);

    Orv::CPtr<IPdfSavingParams> some = savingParams();
    some->CopyFrom(source.Get(), IPdfSavingParams::CopyVersion | IPdfSavingParams::CopyLinearization);
    EXPECT_EQ(some->GetVersion(), PdfVersion13);
    // The source has Flate off; true here shows that a group outside the mask was not touched.
    EXPECT_TRUE(some->GetUseFlateCompression());
    EXPECT_TRUE(some->GetLinearizationEnabled());
    // A null source is accepted and changes nothing, whatever the mask.
    some->CopyFrom(nullptr, 0xFFFFFFFFu);
    EXPECT_EQ(some->GetVersion(), PdfVersion13);
}

TEST(SavingParams, CopyingEncryptionClonesOrClearsTheFileEncryption)
{
    Orv::CPtr<IPdfSavingParams> withFile = savingParams();
    Orv::CPtr<IPdfFileEncryptionParams> file(new CPdfFileEncryptionParams);
    // A recognisable value, to show below that the contents came across although the object is a
    // different one.
    file->GetPdfCryptionInfo().R = 4;
    withFile->SetFileEncryptionParams(file);

    Orv::CPtr<IPdfSavingParams> target = savingParams();
    target->CopyFrom(withFile.Get(), IPdfSavingParams::CopyEncryption);
    ASSERT_NE(target->GetFileEncryptionParams(), nullptr);
    EXPECT_NE(target->GetFileEncryptionParams(), file.Get());
    EXPECT_EQ(target->GetFileEncryptionParams()->GetPdfCryptionInfo().R, 4);

    // Copying replaces the group, it does not merge: a source without file encryption removes the
    // target's. The temporary source lives until the end of the full expression, so its raw
    // pointer is valid throughout the call.
    target->CopyFrom(savingParams().Get(), IPdfSavingParams::CopyEncryption);
    EXPECT_EQ(target->GetFileEncryptionParams(), nullptr);
}

TEST(SavingParams, LineLengthBelow80IsRefusedAndTheOldValueStays)
{
    Orv::CPtr<IPdfSavingParams> params = savingParams();
    // The limit is inclusive: 79 is refused and leaves the default 120 in place, 80 is accepted.
    ORV_EXPECT_INTERNAL_ERROR(params->SetMaxLineLength(79));
    EXPECT_EQ(params->GetMaxLineLength(), 120);
    params->SetMaxLineLength(80);
    EXPECT_EQ(params->GetMaxLineLength(), 80);
    params->SetMaxLineLength(1000);
    EXPECT_EQ(params->GetMaxLineLength(), 1000);
}

TEST(OutputPrecision, DigitsFollowKindAndMagnitude)
{
    struct Case
    {
        int type;
        float value;
        int digits;
    };
    // Digits fall as the magnitude grows, and the sign does not matter: for kind 10, 0.5 gives 5,
    // 12.5 gives 3, and both 612 and -612 give 2. Values too close to zero give 0 digits: 0.0001
    // still gets 5, 0.00001 none. Zero is answered even for kind 11, which is refused for other
    // values.
    const Case cases[] = {
        {10, 612.f, 2},     {10, 0.5f, 5},     {10, 12.5f, 3},   {0, 1.f, 3},     {0, 0.25f, 4},
        {3, 100.f, 1},      {3, 1000.f, 0},    {5, 12.f, 2},     {5, 1000.f, 1},  {7, 0.f, 0},
        {9, -0.000001f, 0}, {10, 0.00001f, 0}, {10, 0.0001f, 5}, {10, -612.f, 2}, {11, 0.f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.type << " value " << c.value);
        EXPECT_EQ(CPdfOutputPrecisionParams::GetPrecision(static_cast<TPdfOuputType>(c.type), c.value),
                  c.digits);
    }
}

TEST(OutputPrecision, KindOutsideTheTableIsAnInternalError)
{
    // The value must not be zero here, since zero gives 0 digits for kind 11 instead of an error.
    ORV_EXPECT_INTERNAL_ERROR(CPdfOutputPrecisionParams::GetPrecision(static_cast<TPdfOuputType>(11), 1.f));
    ORV_EXPECT_INTERNAL_ERROR(CPdfOutputPrecisionParams::GetPrecision(static_cast<TPdfOuputType>(-1), 1.f));
}
