/*
 * Runs CPdfDecryptor on the encryption records of prepared files and on altered copies of them. A
 * fixture is a table of named texts with the record, the identifier, the passwords, the expected
 * file key and one encrypted title, so a key can be checked both by value and by use. The
 * parameterised suite repeats its tests for the listed fixtures; the plain suite picks single ones
 * and changes fields before opening. GetCryptionInfo and PermsMatch are asked only after a
 * CreateKey call has succeeded. A wrong password has to give false, a malformed record an internal
 * error.
 */
#include "PdfDecryptor.h"
#include "PdfEncryption.Utils.h"
#include "PdfObjEncryptor.h"
#include "SecurityTestData.h"

#include <OrvTesting/OrvTesting.h>

#include <gtest/gtest.h>

#include <functional>

using namespace Pagewright;
using SecurityTest::BytesFromHex;
using SecurityTest::PasswordOf;
using SecurityTest::ToHex;

namespace
{

// Files encrypted by qpdf (and two revision 3 files with 40-bit keys that qpdf does not write), see
// make_fixtures.py.
const char* const fixtures[] = {"r2-rc4-40",    "r3-rc4-128", "r3-rc4-40",  "r3-rc4-40-whole-rehash",
                                "r4-rc4-128",   "r4-aes-128", "r5-aes-256", "r6-aes-256",
                                "r6-empty-user"};

// GoogleTest makes a new instance for each test and parameter, so a test may alter these members,
// as the one that flips a bit of the identifier does.
class DecryptorFixture : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        fixture = SecurityTest::ReadFixture(GetParam());
        info = SecurityTest::CryptionInfoOf(fixture);
        fileId = BytesFromHex(fixture.at("ID0"));
    }

    // The file key a decryptor derives, after checking that it deciphers the file's /Title.
    std::string openedKey(CPdfDecryptor& decryptor)
    {
        CPdfCryptionInfo opened;
        decryptor.GetCryptionInfo(opened);
        // This has to hold for revisions 2 to 4 as well, which have no /Perms: with nothing to
        // compare, the answer is a match.
        EXPECT_TRUE(decryptor.PermsMatch());
        CPDFObjEncryptor objects(opened.FileKey, opened.IsAES, opened.R);
        // Has to come before Decrypt: up to revision 4 the key for a string is derived from the
        // file key together with the object and generation number.
        objects.InitForPDFObj(std::stoi(fixture.at("TitleObject")), std::stoi(fixture.at("TitleGeneration")));
        TCryptBytes title = BytesFromHex(fixture.at("TitleEncrypted"));
        // Decrypts in place. The whole result is compared, so an initialisation vector or padding
        // left over from AES would show.
        objects.Decrypt(title);
        EXPECT_EQ(ToHex(title), fixture.at("TitlePlain"));
        return ToHex(opened.FileKey);
    }

    SecurityTest::TFixture fixture;
    CPdfCryptionInfo info;
    TCryptBytes fileId;
};

// Only openWithUserPassword fills the members. Several tests declare their own fixture, info or
// opened, which hide the members of the same name.
class Decryptor : public testing::Test
{
protected:
    // Opens a fixture's file with its user password after a change to its encryption record; false when
    // refused. The record the decryptor then gives is in opened.
    bool openWithUserPassword(const char* name, const std::function<void(CPdfCryptionInfo&)>& change)
    {
        fixture = SecurityTest::ReadFixture(name);
        info = SecurityTest::CryptionInfoOf(fixture);
        // The change comes before the decryptor is built, so the decryptor sees only the altered
        // record. The member info keeps the altered values for later comparison.
        change(info);
        CPdfDecryptor decryptor(info, BytesFromHex(fixture.at("ID0")));
        // On refusal opened is not filled, so a test must assert success before it reads that
        // record.
        if (!decryptor.CreateKeyByUserPassword(PasswordOf(fixture, "UserPassword")))
            return false;
        decryptor.GetCryptionInfo(opened);
        return true;
    }

    SecurityTest::TFixture fixture;
    CPdfCryptionInfo info;
    CPdfCryptionInfo opened;
};

} // namespace

TEST_P(DecryptorFixture, UserPasswordOpens)
{
    CPdfDecryptor decryptor(info, fileId);
    ASSERT_TRUE(decryptor.CreateKeyByUserPassword(PasswordOf(fixture, "UserPassword")));
    EXPECT_EQ(openedKey(decryptor), fixture.at("FileKey"));
}

// In the standard's scheme the owner password recovers the user password from /O up to revision 4,
// and unwraps the file key from /OE from revision 5 on. Both ways must end at the key that the
// user password gives.
TEST_P(DecryptorFixture, OwnerPasswordOpensWithTheSameKey)
{
    CPdfDecryptor decryptor(info, fileId);
    ASSERT_TRUE(decryptor.CreateKeyByOwnerPassword(PasswordOf(fixture, "OwnerPassword")));
    EXPECT_EQ(openedKey(decryptor), fixture.at("FileKey"));
}

TEST_P(DecryptorFixture, WrongPasswordsAreRefused)
{
    // One candidate ends in a space and one is a single non-ASCII letter, so that trimming or
    // loose encoding of passwords would be noticed.
    for (const wchar_t* wrong : {L"wrong", L"User", L"owner6 ", L"\u00e9"})
    {
        // Both methods are called on one object: a refused user password must not make the owner
        // attempt succeed.
        CPdfDecryptor decryptor(info, fileId);
        EXPECT_FALSE(decryptor.CreateKeyByUserPassword(wrong)) << GetParam();
        EXPECT_FALSE(decryptor.CreateKeyByOwnerPassword(wrong)) << GetParam();
    }
    // The owner password is not a user password.
    CPdfDecryptor decryptor(info, fileId);
    EXPECT_FALSE(decryptor.CreateKeyByUserPassword(PasswordOf(fixture, "OwnerPassword")));
}

// The file identifier enters the key up to revision 4 and not from revision 5 on.
TEST_P(DecryptorFixture, FileIdentifierCountsBeforeRevision5)
{
    fileId[0] ^= 1;
    CPdfDecryptor decryptor(info, fileId);
    // The expected answer depends on the fixture: with one bit flipped, revisions 2 to 4 derive
    // another key and refuse, while revisions 5 and 6 open as before.
    EXPECT_EQ(decryptor.CreateKeyByUserPassword(PasswordOf(fixture, "UserPassword")), info.R >= 5);
}

// GoogleTest allows only letters, digits and underscores in the generated names, so "r6-aes-256"
// becomes "r6_aes_256". The names must also stay distinct after the replacement.
INSTANTIATE_TEST_SUITE_P(QpdfFiles, DecryptorFixture, testing::ValuesIn(fixtures),
                         [](const testing::TestParamInfo<const char*>& param)
                         {
                             std::string name = param.param;
                             for (char& c : name)
                             {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

// The owner key of revision 3 with a key below 16 bytes comes in two forms: re-hashing the first five
// bytes (qpdf and poppler) and re-hashing the whole digest (the standard's wording). Both open.
TEST_F(Decryptor, BothOwnerKeyFormsOpenFortyBitRevision3)
{
    // With a 16-byte key the two forms coincide, because the key is then the whole MD5 digest;
    // only a shorter key tells them apart. A decryptor that knew one form would recover a wrong
    // user password from the /O of the other file and refuse it.
    for (const char* name : {"r3-rc4-40", "r3-rc4-40-whole-rehash"})
    {
        const SecurityTest::TFixture fixture = SecurityTest::ReadFixture(name);
        CPdfDecryptor decryptor(SecurityTest::CryptionInfoOf(fixture), BytesFromHex(fixture.at("ID0")));
        ASSERT_TRUE(decryptor.CreateKeyByOwnerPassword(L"owner40")) << name;
        CPdfCryptionInfo opened;
        decryptor.GetCryptionInfo(opened);
        EXPECT_EQ(ToHex(opened.FileKey), fixture.at("FileKey")) << name;
    }
}

// qpdf wrote /EncryptMetadata false; a reader that missed the entry still opens the file on the second
// attempt, and the record then says false.
TEST_F(Decryptor, UnencryptedMetadataWithoutTheEntryOpensOnTheSecondAttempt)
{
    ASSERT_TRUE(openWithUserPassword("r4-aes-128",
                                     [](CPdfCryptionInfo& info)
                                     {
                                         // A failing ASSERT here leaves only the lambda, not the
                                         // test, but the test still counts as failed.
                                         ASSERT_FALSE(info.EncryptMetadata);
                                         // In revision 4, false adds four 0xFF bytes to the data
                                         // hashed into the key. The first attempt with true
                                         // therefore gives a key that does not fit /U, and the
                                         // second with false gives the right one.
                                         info.EncryptMetadata = true;
                                     }));
    EXPECT_FALSE(opened.EncryptMetadata);
    EXPECT_EQ(ToHex(opened.FileKey), fixture.at("FileKey"));
}

TEST_F(Decryptor, RevisionsBefore4ReportEncryptedMetadata)
{
    // The entry has no meaning before revision 4. The false set here must neither change the key,
    // or the file would not open, nor come back in the record.
    ASSERT_TRUE(
        openWithUserPassword("r3-rc4-128", [](CPdfCryptionInfo& info) { info.EncryptMetadata = false; }));
    EXPECT_TRUE(opened.EncryptMetadata);
}

TEST_F(Decryptor, Revision3ComparesOnlyTheFirst16BytesOfU)
{
    // From revision 3 on, bytes 16 to 31 of /U are arbitrary filling, so a change at index 20 must
    // not matter.
    EXPECT_TRUE(openWithUserPassword("r3-rc4-128", [](CPdfCryptionInfo& info) { info.U[20] ^= 0xFF; }));
    EXPECT_FALSE(openWithUserPassword("r3-rc4-128",
                                      [](CPdfCryptionInfo& info)
                                      {
                                          info.U[20] ^= 0xFF;
                                          // Index 3 lies in the compared part. As the change at
                                          // index 20 alone still opens, the refusal comes from
                                          // this one.
                                          info.U[3] ^= 0xFF;
                                      }));
}

// /Perms seals /P and /EncryptMetadata in revisions 5 and 6: an altered value still opens, but is reported.
TEST_F(Decryptor, AlteredPermissionsAreReported)
{
    for (const char* name : {"r5-aes-256", "r6-aes-256"})
    {
        const SecurityTest::TFixture fixture = SecurityTest::ReadFixture(name);
        const TCryptBytes fileId = BytesFromHex(fixture.at("ID0"));
        CPdfCryptionInfo info = SecurityTest::CryptionInfoOf(fixture);
        {
            CPdfDecryptor decryptor(info, fileId);
            ASSERT_TRUE(decryptor.CreateKeyByOwnerPassword(PasswordOf(fixture, "OwnerPassword")));
            // The unaltered record has to match first, so that the mismatches below can be put
            // down to the single change made in each copy.
            EXPECT_TRUE(decryptor.PermsMatch()) << name;
        }
        CPdfCryptionInfo otherRights = info;
        // Flips one permission bit. /P does not enter the key in revisions 5 and 6, so the
        // password still opens and only the comparison with the deciphered /Perms reveals the
        // change.
        otherRights.P ^= 0x800;
        CPdfDecryptor altered(otherRights, fileId);
        ASSERT_TRUE(altered.CreateKeyByUserPassword(PasswordOf(fixture, "UserPassword")));
        EXPECT_FALSE(altered.PermsMatch()) << name;

        CPdfCryptionInfo plainMetadata = info;
        plainMetadata.EncryptMetadata = false;
        CPdfDecryptor metadata(plainMetadata, fileId);
        ASSERT_TRUE(metadata.CreateKeyByUserPassword(PasswordOf(fixture, "UserPassword")));
        EXPECT_FALSE(metadata.PermsMatch()) << name;

        CPdfCryptionInfo noPerms = info;
        // In these revisions an empty /Perms counts as a mismatch and not as an error, unlike
        // before revision 5, where its absence is normal.
        noPerms.Perms.SetSize(0);
        CPdfDecryptor missing(noPerms, fileId);
        ASSERT_TRUE(missing.CreateKeyByUserPassword(PasswordOf(fixture, "UserPassword")));
        EXPECT_FALSE(missing.PermsMatch()) << name;
    }
}

// The same text in another Unicode form (decomposed) opens after SASLprep.
TEST_F(Decryptor, Rev6PasswordsAreSaslPrepared)
{
    const SecurityTest::TFixture fixture = SecurityTest::ReadFixture("r6-aes-256");
    // Pins the composed spelling in the fixture, so that the spellings tried below really are
    // different input.
    ASSERT_EQ(PasswordOf(fixture, "UserPassword"), Orv::CUnicodeString(L"p\u00e4ssw\u00f6rt"));
    CPdfDecryptor decryptor(SecurityTest::CryptionInfoOf(fixture), BytesFromHex(fixture.at("ID0")));
    // The letter a followed by U+0308 is composed to U+00E4 by the normalisation step, and o
    // likewise to U+00F6.
    EXPECT_TRUE(decryptor.CreateKeyByUserPassword(L"pa\u0308sswo\u0308rt"));
    // A soft hyphen maps to nothing and a no-break space to a space.
    CPdfDecryptor mapped(SecurityTest::CryptionInfoOf(fixture), BytesFromHex(fixture.at("ID0")));
    EXPECT_TRUE(mapped.CreateKeyByUserPassword(L"p\u00e4ss\u00adw\u00f6rt"));
}

// The euro sign is 0xA0 in PDFDocEncoding (qpdf wrote this file), not 0x80 as in Windows-1252.
TEST_F(Decryptor, Rev4PasswordsArePdfDocEncoded)
{
    const SecurityTest::TFixture fixture = SecurityTest::ReadFixture("r4-aes-128");
    const CPdfCryptionInfo info = SecurityTest::CryptionInfoOf(fixture);
    const TCryptBytes fileId = BytesFromHex(fixture.at("ID0"));
    // The wide password and the byte string after it must come to the same bytes, 63 61 66 E9 A0.
    // The last attempt differs only in its final byte, 80.
    CPdfDecryptor wide(info, fileId);
    EXPECT_TRUE(wide.CreateKeyByUserPassword(Orv::CUnicodeString(L"caf\u00e9\u20ac")));
    CPdfDecryptor pdfDoc(info, fileId);
    EXPECT_TRUE(pdfDoc.CreateKeyByUserPassword(Orv::CString("caf\xe9\xa0")));
    CPdfDecryptor windows(info, fileId);
    EXPECT_FALSE(windows.CreateKeyByUserPassword(Orv::CString("caf\xe9\x80")));
}

TEST_F(Decryptor, UnknownRevisions)
{
    const SecurityTest::TFixture fixture = SecurityTest::ReadFixture("r6-empty-user");
    CPdfCryptionInfo info = SecurityTest::CryptionInfoOf(fixture);
    // A revision above the known ones is answered with false like a wrong password, whereas
    // revision 1 below raises an internal error.
    info.R = 7;
    CPdfDecryptor seven(info, TCryptBytes());
    EXPECT_FALSE(seven.CreateKeyByUserPassword(L""));
    EXPECT_FALSE(seven.CreateKeyByOwnerPassword(L"owner6"));
    info.R = 1;
    CPdfDecryptor one(info, TCryptBytes());
    ORV_EXPECT_INTERNAL_ERROR(one.CreateKeyByUserPassword(L""));
    ORV_EXPECT_INTERNAL_ERROR(one.CreateKeyByOwnerPassword(L""));
}

// Malformed values end the test with an exception, never with a read outside the data.
TEST_F(Decryptor, MalformedValuesFail)
{
    const SecurityTest::TFixture r2 = SecurityTest::ReadFixture("r2-rc4-40");
    const SecurityTest::TFixture r6 = SecurityTest::ReadFixture("r6-aes-256");
    // The lengths lie at or near the limits. Revision 2 has 5-byte keys, so 16 is refused;
    // revision 3 takes at most 16 and not 0. /U needs 32 bytes in revision 2, its 16 compared
    // bytes in revision 3, and 48 in revision 6, a 32-byte hash and two 8-byte salts. /UE holds a
    // 32-byte key, so 16 is half of it.
    const struct
    {
        // A reference, so r2 and r6 must outlive the table. The change can be a plain function
        // pointer because the lambdas capture nothing.
        const SecurityTest::TFixture& fixture;
        void (*change)(CPdfCryptionInfo&);
    } cases[] = {
        {r2, [](CPdfCryptionInfo& info) { info.KeyLength = 16; }},
        {r2, [](CPdfCryptionInfo& info) { info.U.SetSize(31); }},
        {r2, [](CPdfCryptionInfo& info) { info.R = 3, info.KeyLength = 17; }},
        {r2, [](CPdfCryptionInfo& info) { info.R = 3, info.KeyLength = 0; }},
        {r2, [](CPdfCryptionInfo& info) { info.R = 3, info.U.SetSize(15); }},
        {r6, [](CPdfCryptionInfo& info) { info.U.SetSize(47); }},
        {r6, [](CPdfCryptionInfo& info) { info.UE.SetSize(16); }},
    };
    for (const auto& test : cases)
    {
        CPdfCryptionInfo info = SecurityTest::CryptionInfoOf(test.fixture);
        test.change(info);
        CPdfDecryptor decryptor(info, BytesFromHex(test.fixture.at("ID0")));
        ORV_EXPECT_INTERNAL_ERROR(
            decryptor.CreateKeyByUserPassword(PasswordOf(test.fixture, "UserPassword")));
    }
    CPdfCryptionInfo shortO = SecurityTest::CryptionInfoOf(r6);
    // 40 bytes hold the hash and the first salt of /O but not the second. The owner method is used
    // because the user password is checked against /U.
    shortO.O.SetSize(40);
    CPdfDecryptor decryptor(shortO, TCryptBytes());
    ORV_EXPECT_INTERNAL_ERROR(decryptor.CreateKeyByOwnerPassword(L"x"));
}

TEST_F(Decryptor, GetCryptionInfoKeepsTheRecord)
{
    // The empty change leaves info as the fixture gave it, so the comparisons show that deriving
    // the key adds FileKey and does not disturb the other fields.
    ASSERT_TRUE(openWithUserPassword("r6-aes-256", [](CPdfCryptionInfo&) {}));
    EXPECT_EQ(opened.R, 6);
    EXPECT_EQ(opened.V, 5);
    EXPECT_EQ(opened.P, info.P);
    EXPECT_TRUE(opened.IsAES);
    EXPECT_EQ(ToHex(opened.O), ToHex(info.O));
    EXPECT_EQ(ToHex(opened.UE), ToHex(info.UE));
    EXPECT_EQ(ToHex(opened.Perms), ToHex(info.Perms));
    EXPECT_EQ(ToHex(opened.FileKey), fixture.at("FileKey"));
}

// Values of any length and any revision give an answer or an exception, never a read outside the data.
TEST_F(Decryptor, AnyValueLengthsAreSafe)
{
    // The lengths sit on and beside the sizes the algorithms work with: 16, 32 and 48, along with
    // empty, tiny and overlong values.
    const int lengths[] = {0, 1, 15, 16, 31, 32, 47, 48, 64};
    int answered = 0;
    // 5 revisions, 4 key lengths, 9 lengths, 5 fields and 2 kinds of password make 1800 attempts.
    for (int r = 2; r <= 6; ++r)
    {
        for (int keyLength : {0, 5, 16, 32})
        {
            for (int length : lengths)
            {
                for (int field = 0; field < 5; ++field)
                {
                    CPdfCryptionInfo info;
                    info.R = r;
                    info.V = r >= 5 ? 5 : 2;
                    info.KeyLength = keyLength;
                    TCryptBytes* fields[] = {&info.O, &info.U, &info.OE, &info.UE, &info.Perms};
                    for (int i = 0; i < 5; ++i)
                    {
                        // One field at a time takes the tried length and the others keep their
                        // full size, 48 for /O and /U, 32 for /OE and /UE and 16 for /Perms.
                        // Otherwise the first bad field would hide the checks on the rest.
                        const int size = i == field ? length : (i < 2 ? 48 : (i == 4 ? 16 : 32));
                        fields[i]->SetSize(size);
                        // A fixed pattern that differs between the fields, so a failure can be
                        // repeated. For b = 7 in /U it gives 7 * 37 + 1 = 260, stored as 4.
                        for (int b = 0; b < size; ++b)
                        {
                            (*fields[i])[b] = static_cast<unsigned char>(b * 37 + i);
                        }
                    }
                    for (bool owner : {false, true})
                    {
                        CPdfDecryptor decryptor(info, BytesFromHex("0102"));
                        // Both outcomes are accepted, false or a library exception. The exception
                        // arrives as a pointer and is released by its own Delete.
                        try
                        {
                            EXPECT_FALSE(owner ? decryptor.CreateKeyByOwnerPassword(L"pw")
                                               : decryptor.CreateKeyByUserPassword(L"pw"));
                            ++answered;
                        }
                        catch (Orv::CException* e)
                        {
                            e->Delete();
                        }
                    }
                }
            }
        }
    }
    // Shows that some combinations got as far as a password check; if all of them threw, the loop
    // would prove little.
    EXPECT_GT(answered, 0);
}
