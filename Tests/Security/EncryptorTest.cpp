/*
 * Checks the records that CPDFEncryptor writes against a table of expected choices, against values
 * written by qpdf, and by opening them again with CPdfDecryptor. Small helpers build a request
 * with fixed passwords and return the finished record. Revisions 2 to 4 give the same record for
 * the same input and can be compared directly. Revision 6 draws random bytes, so for the
 * comparison a scoped object replaces the library's random source with bytes recovered from qpdf's
 * file.
 */
#include "PdfCryptoModules.h"
#include "PdfDecryptor.h"
#include "PdfEncryptor.h"
#include "PdfErrors.h"
#include "SecurityTestData.h"

#include <Orv/Random.h>
#include <OrvTesting/OrvTesting.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Pagewright;
using SecurityTest::BytesFromHex;
using SecurityTest::BytesOf;
using SecurityTest::PasswordOf;
using SecurityTest::ToHex;

namespace
{

// The passwords are always "user" and "owner", and the tests that open the result rely on this.
// The default -4 is 0xFFFFFFFC: every permission bit set and the two lowest bits clear.
CPdfEncryptionInfo request(int algorithm, int keyLength, bool encryptMetadata, int permissions = -4)
{
    return SecurityTest::EncryptionRequest(algorithm, keyLength, encryptMetadata, permissions, L"user",
                                           L"owner");
}

// Construction and reading of the record both happen in here, so the refusal tests catch an
// exception from either step.
CPdfCryptionInfo encrypt(const CPdfEncryptionInfo& request, const TCryptBytes& fileId)
{
    CPDFEncryptor encryptor(request, fileId);
    CPdfCryptionInfo info;
    encryptor.GetCryptionInfo(info);
    return info;
}

// A record has to be opened with the identifier it was made with, because revisions up to 4 hash
// it into the key.
const TCryptBytes fileId = BytesFromHex("8753dfef0af03947b5fd1ca8122a9651");

// Replays fixed bytes as the secure random source.
class CReplayedRandom
{
public:
    explicit CReplayedRandom(const std::vector<unsigned char>& bytes)
    {
        // Bytes and counter are set before the source is switched, so the first draw already
        // starts at index 0.
        s_bytes = bytes;
        s_used = 0;
        m_previous = Orv::Testing::SetRandomSource(&Serve);
    }
    // Puts the former source back even when a failed assertion leaves the test early; later tests
    // would otherwise be served the replayed bytes.
    ~CReplayedRandom() { Orv::Testing::SetRandomSource(m_previous); }
    static size_t Used() { return s_used; }

private:
    static void Serve(void* buffer, size_t count)
    {
        // A request beyond the prepared bytes fails the test and returns before anything is
        // copied, leaving the buffer and the counter as they were.
        ASSERT_LE(s_used + count, s_bytes.size());
        std::memcpy(buffer, s_bytes.data() + s_used, count);
        s_used += count;
    }

    // The state is static because the source is a plain function without a context argument. Only
    // one replay can therefore be active at a time.
    static inline std::vector<unsigned char> s_bytes;
    static inline size_t s_used = 0;
    Orv::Testing::TRandomSource m_previous;
};

} // namespace

TEST(Encryptor, ChoosesVersionRevisionAndKeyLength)
{
    // RC4 with 5 bytes stays at revision 2 until a right that only revision 3 knows, 0x800 or
    // 0x100, is withheld. Other RC4 lengths take version 2 with revision 3, and unencrypted
    // metadata needs version 4. AES ignores the requested length: asked for 5, it gives 16 or 32
    // bytes.
    const struct
    {
        int algorithm;
        int keyLength;
        bool encryptMetadata;
        int permissions;
        int v, r, expectedKeyLength;
        bool isAES;
    } cases[] = {
        {CPdfEncryptionInfo::Rc4, 5, true, -4, 1, 2, 5, false},
        {CPdfEncryptionInfo::Rc4, 5, true, -4 & ~0x800, 1, 3, 5, false},
        {CPdfEncryptionInfo::Rc4, 5, true, -4 & ~0x100, 1, 3, 5, false},
        {CPdfEncryptionInfo::Rc4, 7, true, -4, 2, 3, 7, false},
        {CPdfEncryptionInfo::Rc4, 16, true, -4, 2, 3, 16, false},
        {CPdfEncryptionInfo::Rc4, 16, false, -4, 4, 4, 16, false},
        {CPdfEncryptionInfo::Aes128, 5, true, -4, 4, 4, 16, true},
        {CPdfEncryptionInfo::Aes128, 16, false, -4, 4, 4, 16, true},
        {CPdfEncryptionInfo::Aes256, 5, true, -4, 5, 6, 32, true},
    };
    for (const auto& test : cases)
    {
        const CPdfCryptionInfo info =
            encrypt(request(test.algorithm, test.keyLength, test.encryptMetadata, test.permissions), fileId);
        EXPECT_EQ(info.V, test.v) << test.algorithm << ' ' << test.keyLength;
        EXPECT_EQ(info.R, test.r) << test.algorithm << ' ' << test.keyLength;
        EXPECT_EQ(info.KeyLength, test.expectedKeyLength);
        EXPECT_EQ(info.FileKey.GetSize(), test.expectedKeyLength);
        EXPECT_EQ(info.IsAES, test.isAES);
        EXPECT_EQ(info.P, test.permissions);
        EXPECT_EQ(info.EncryptMetadata, test.encryptMetadata);
        EXPECT_EQ(ToHex(info.FileId), ToHex(fileId));
        // Revision 6 stores a 32-byte hash and two 8-byte salts in /O and /U, 48 in all; /OE and
        // /UE wrap the 32-byte key and /Perms is one AES block. Before that, /O and /U have 32
        // bytes and the other three stay empty.
        EXPECT_EQ(info.O.GetSize(), test.r == 6 ? 48 : 32);
        EXPECT_EQ(info.U.GetSize(), test.r == 6 ? 48 : 32);
        EXPECT_EQ(info.OE.GetSize(), test.r == 6 ? 32 : 0);
        EXPECT_EQ(info.UE.GetSize(), test.r == 6 ? 32 : 0);
        EXPECT_EQ(info.Perms.GetSize(), test.r == 6 ? 16 : 0);
    }
}

TEST(Encryptor, RefusesWeakAndUnknownRequests)
{
    // RC4 keys below 40 bits are refused as a request the library does not carry out.
    for (int keyLength : {0, 1, 4, -3})
    {
        ORV_EXPECT_CHECK(encrypt(request(CPdfEncryptionInfo::Rc4, keyLength, true), fileId),
                         ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
    }
    // 17 is above the 16-byte limit of RC4. The next request asks for unencrypted metadata, which
    // takes revision 4 and hence a 16-byte key, with only 5 bytes. The remaining ones name no
    // algorithm to encrypt with.
    ORV_EXPECT_INTERNAL_ERROR(encrypt(request(CPdfEncryptionInfo::Rc4, 17, true), fileId));
    ORV_EXPECT_INTERNAL_ERROR(encrypt(request(CPdfEncryptionInfo::Rc4, 5, false), fileId));
    ORV_EXPECT_INTERNAL_ERROR(encrypt(request(CPdfEncryptionInfo::NoEncryption, 5, true), fileId));
    ORV_EXPECT_INTERNAL_ERROR(encrypt(request(CPdfEncryptionInfo::KeepDocumentEncryption, 5, true), fileId));
    ORV_EXPECT_INTERNAL_ERROR(encrypt(request(5, 5, true), fileId));
}

// Revisions 2 to 4 are deterministic: the same passwords, permissions and identifier give the values
// that qpdf wrote (and, for the 40-bit revision 3 file, the /O that qpdf and poppler take).
TEST(Encryptor, Rev2To4ValuesMatchQpdf)
{
    const struct
    {
        const char* fixture;
        int algorithm;
    } cases[] = {
        {"r2-rc4-40", CPdfEncryptionInfo::Rc4},
        {"r3-rc4-128", CPdfEncryptionInfo::Rc4},
        {"r3-rc4-40", CPdfEncryptionInfo::Rc4},
        {"r4-aes-128", CPdfEncryptionInfo::Aes128},
    };
    for (const auto& test : cases)
    {
        const SecurityTest::TFixture fixture = SecurityTest::ReadFixture(test.fixture);
        const CPdfCryptionInfo expected = SecurityTest::CryptionInfoOf(fixture);
        // Only inputs are copied from qpdf's record. Version and revision are left for the
        // encryptor to choose and are compared afterwards.
        CPdfEncryptionInfo wanted;
        wanted.Algorithm = test.algorithm;
        wanted.KeyLength = expected.KeyLength;
        wanted.UserPassword = PasswordOf(fixture, "UserPassword");
        wanted.OwnerPassword = PasswordOf(fixture, "OwnerPassword");
        wanted.Permissions = expected.P;
        wanted.EncryptMetadata = expected.EncryptMetadata;
        const CPdfCryptionInfo info = encrypt(wanted, BytesFromHex(fixture.at("ID0")));
        EXPECT_EQ(info.V, expected.V) << test.fixture;
        EXPECT_EQ(info.R, expected.R) << test.fixture;
        EXPECT_EQ(ToHex(info.O), ToHex(expected.O)) << test.fixture;
        // In revision 2 all 32 bytes of /U are determined, later only the first 16. The hex text
        // has two digits per byte, hence the doubling below.
        const int compared = info.R == 2 ? 32 : 16;
        EXPECT_EQ(ToHex(info.U).substr(0, 2 * compared), ToHex(expected.U).substr(0, 2 * compared))
            << test.fixture;
        EXPECT_EQ(ToHex(info.FileKey), fixture.at("FileKey")) << test.fixture;
        if (info.R >= 3)
        {
            // Hex digit 32 is byte 16: the encryptor fills the undetermined half of /U with zeros,
            // 16 bytes or 32 digits.
            EXPECT_EQ(ToHex(info.U).substr(32), std::string(32, '0')) << test.fixture;
        }
    }
}

// With qpdf's file key, salts and random Perms bytes replayed as the random source, revision 6 gives
// exactly the /U, /UE, /O, /OE and /Perms that qpdf wrote.
TEST(Encryptor, Rev6ValuesMatchQpdfForTheSameRandomBytes)
{
    for (const char* name : {"r6-aes-256", "r6-empty-user"})
    {
        const SecurityTest::TFixture fixture = SecurityTest::ReadFixture(name);
        const CPdfCryptionInfo expected = SecurityTest::CryptionInfoOf(fixture);
        const std::vector<unsigned char> fileKey = SecurityTest::FromHex(fixture.at("FileKey"));

        // The random bytes of /Perms are visible only after deciphering it with the file key. The
        // block then holds /P in its first bytes, a metadata letter and "adb" at 8 to 11, and the
        // random bytes at 12 to 15.
        TCryptBytes perms = expected.Perms;
        Orv::CPtr<Pagesmith::IAesEncryption> aes = CreateAesEncryption();
        aes->SetKey(BytesFromHex(fixture.at("FileKey")));
        aes->Decrypt(perms, false, false);
        // Digits 16 to 23 are bytes 8 to 11, "Tadb" or "Fadb". This confirms the deciphering
        // before its last four bytes are used.
        ASSERT_EQ(ToHex(perms).substr(16, 8), expected.EncryptMetadata ? "54616462" : "46616462");

        // The order has to be the one in which the encryptor draws: 32 bytes of file key, 16 of
        // user salts, 16 of owner salts and 4 for /Perms, 68 in all. If the encryptor drew in
        // another order, the values below would no longer match.
        std::vector<unsigned char> random = fileKey;
        const std::vector<unsigned char> u = SecurityTest::FromHex(fixture.at("U"));
        const std::vector<unsigned char> o = SecurityTest::FromHex(fixture.at("O"));
        random.insert(random.end(), u.begin() + 32, u.end());
        random.insert(random.end(), o.begin() + 32, o.end());
        random.insert(random.end(), perms.GetData() + 12, perms.GetData() + 16);

        // KeyLength is not set, because AES-256 fixes it at 32 bytes whatever is asked.
        CPdfEncryptionInfo wanted;
        wanted.Algorithm = CPdfEncryptionInfo::Aes256;
        wanted.UserPassword = PasswordOf(fixture, "UserPassword");
        wanted.OwnerPassword = PasswordOf(fixture, "OwnerPassword");
        wanted.Permissions = expected.P;
        wanted.EncryptMetadata = expected.EncryptMetadata;
        // Has to exist before encrypt runs, and after the byte list is complete, since it takes a
        // copy.
        CReplayedRandom replay(random);
        const CPdfCryptionInfo info = encrypt(wanted, BytesFromHex(fixture.at("ID0")));
        // Fewer bytes drawn would show here, more would already have failed in Serve.
        EXPECT_EQ(CReplayedRandom::Used(), random.size()) << name;
        EXPECT_EQ(ToHex(info.FileKey), fixture.at("FileKey")) << name;
        EXPECT_EQ(ToHex(info.U), ToHex(expected.U)) << name;
        EXPECT_EQ(ToHex(info.UE), ToHex(expected.UE)) << name;
        EXPECT_EQ(ToHex(info.O), ToHex(expected.O)) << name;
        EXPECT_EQ(ToHex(info.OE), ToHex(expected.OE)) << name;
        EXPECT_EQ(ToHex(info.Perms), ToHex(expected.Perms)) << name;
    }
}

// Every value written opens with both passwords, the file key comes back and /Perms checks out.
TEST(Encryptor, OwnValuesOpenWithBothPasswords)
{
    // The requests cover revisions 2, 3, 4 and 6. -3904 is 0xFFFFF0C0, which lacks 0x100 and
    // 0x800, so the second request gets revision 3 where the first, with the same key length, gets
    // revision 2.
    const CPdfEncryptionInfo requests[] = {
        request(CPdfEncryptionInfo::Rc4, 5, true),
        request(CPdfEncryptionInfo::Rc4, 5, true, -3904),
        request(CPdfEncryptionInfo::Rc4, 8, true, -3904),
        request(CPdfEncryptionInfo::Rc4, 16, true),
        request(CPdfEncryptionInfo::Rc4, 16, false),
        request(CPdfEncryptionInfo::Aes128, 16, true),
        request(CPdfEncryptionInfo::Aes128, 16, false),
        request(CPdfEncryptionInfo::Aes256, 32, true, -1324),
        request(CPdfEncryptionInfo::Aes256, 32, false),
    };
    for (const CPdfEncryptionInfo& wanted : requests)
    {
        const CPdfCryptionInfo info = encrypt(wanted, fileId);
        for (const bool owner : {false, true})
        {
            CPdfDecryptor decryptor(info, fileId);
            ASSERT_TRUE(owner ? decryptor.CreateKeyByOwnerPassword(L"owner")
                              : decryptor.CreateKeyByUserPassword(L"user"))
                << "R " << info.R << " key length " << info.KeyLength << (owner ? " owner" : " user");
            CPdfCryptionInfo opened;
            decryptor.GetCryptionInfo(opened);
            EXPECT_EQ(ToHex(opened.FileKey), ToHex(info.FileKey));
            // Below revision 4 the decryptor reports encrypted metadata regardless of the request.
            EXPECT_EQ(opened.EncryptMetadata, wanted.EncryptMetadata || info.R < 4);
            EXPECT_TRUE(decryptor.PermsMatch());
        }
        CPdfDecryptor decryptor(info, fileId);
        // The two passwords are not interchangeable: each opens only through its own method.
        EXPECT_FALSE(decryptor.CreateKeyByUserPassword(L"owner"));
        EXPECT_FALSE(decryptor.CreateKeyByOwnerPassword(L"user"));
    }
}

TEST(Encryptor, EmptyOwnerPasswordIsTheUserPassword)
{
    for (int algorithm : {CPdfEncryptionInfo::Rc4, CPdfEncryptionInfo::Aes256})
    {
        CPdfEncryptionInfo wanted = request(algorithm, 16, true);
        // The user password takes the place of the empty one when /O is made. If the empty text
        // itself were used, anybody could open the file as owner by giving no password.
        wanted.OwnerPassword = L"";
        const CPdfCryptionInfo info = encrypt(wanted, fileId);
        CPdfDecryptor decryptor(info, fileId);
        EXPECT_TRUE(decryptor.CreateKeyByOwnerPassword(L"user")) << algorithm;
        CPdfDecryptor empty(info, fileId);
        EXPECT_FALSE(empty.CreateKeyByOwnerPassword(L"")) << algorithm;
    }
}

TEST(Encryptor, Rev6DrawsFreshRandomValues)
{
    // The two requests are identical, so any difference between the records comes from the random
    // source.
    const CPdfCryptionInfo first = encrypt(request(CPdfEncryptionInfo::Aes256, 32, true), fileId);
    const CPdfCryptionInfo second = encrypt(request(CPdfEncryptionInfo::Aes256, 32, true), fileId);
    EXPECT_NE(ToHex(first.FileKey), ToHex(second.FileKey));
    // Digits 64 to 79 are bytes 32 to 39, the validation salt, and digits 80 to 95 are bytes 40 to
    // 47, the key salt. They are compared apart so that one fixed salt cannot hide behind the
    // other.
    EXPECT_NE(ToHex(first.U).substr(64, 16), ToHex(second.U).substr(64, 16));
    EXPECT_NE(ToHex(first.U).substr(80, 16), ToHex(second.U).substr(80, 16));
    EXPECT_NE(ToHex(first.O).substr(64, 16), ToHex(second.O).substr(64, 16));
    EXPECT_NE(ToHex(first.O).substr(80, 16), ToHex(second.O).substr(80, 16));
    EXPECT_NE(ToHex(first.UE), ToHex(second.UE));
    EXPECT_NE(ToHex(first.OE), ToHex(second.OE));
    EXPECT_NE(ToHex(first.Perms), ToHex(second.Perms));
}

// Non-ASCII passwords are encoded alike on writing and reading, and revision 6 uses only the first 127
// UTF-8 bytes.
TEST(Encryptor, PasswordsEncodeAlikeOnBothSides)
{
    // The letter takes two bytes, so 63 of them fill 126 and x is byte 127, the last one used.
    // "yz" and "QQ" both fall beyond the limit.
    const std::wstring longPassword = std::wstring(63, L'\u00e9') + L"xyz"; // 129 UTF-8 bytes
    const std::wstring sameFirst127Bytes = std::wstring(63, L'\u00e9') + L"xQQ";
    // With 62 letters the x is already byte 125, inside the limit, so this password has to be
    // refused.
    const std::wstring shorter = std::wstring(62, L'\u00e9') + L"xyz";
    const struct
    {
        int algorithm;
        // These pointers refer into the strings above, which must outlive the table.
        const wchar_t* user;
        const wchar_t* sameUser;
        const wchar_t* otherUser;
    } cases[] = {
        {CPdfEncryptionInfo::Rc4, L"\u20ac caf\u00e9 \u2122", L"\u20ac caf\u00e9 \u2122",
         L"\u20ac cafe \u2122"},
        {CPdfEncryptionInfo::Aes256, L"\u03a9mega \u79d8\u5bc6", L"\u03a9mega \u79d8\u5bc6",
         L"\u03a9mega \u79d8"},
        {CPdfEncryptionInfo::Aes256, longPassword.c_str(), sameFirst127Bytes.c_str(), shorter.c_str()},
    };
    // The refused passwords differ by one accent, by a missing last character or by one letter
    // less, so an encoding that dropped or merged characters would let them in.
    for (const auto& test : cases)
    {
        CPdfEncryptionInfo wanted = request(test.algorithm, 16, true);
        wanted.UserPassword = test.user;
        const CPdfCryptionInfo info = encrypt(wanted, fileId);
        CPdfDecryptor same(info, fileId);
        EXPECT_TRUE(same.CreateKeyByUserPassword(test.sameUser));
        CPdfDecryptor other(info, fileId);
        EXPECT_FALSE(other.CreateKeyByUserPassword(test.otherUser));
    }
}
