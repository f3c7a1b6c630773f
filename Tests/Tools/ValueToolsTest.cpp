// The flags converter, the GUID value and the mail-address tools.

#include "FlagsConvertor.h"
#include "Guid.h"
#include "MailTools.h"

#include "Orv/Files.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

TEST(FlagsConvertor, ConvertsBothWays)
{
    const OrvExt::CFlagsConvertor::CPair pairs[] = {{0x1, 0x10}, {0x6, 0x20}};
    const OrvExt::CFlagsConvertor c(pairs, 2);
    EXPECT_EQ(c.Convert(0x4), 0x20u);
    EXPECT_EQ(c.Convert(0x5), 0x10u);
    EXPECT_EQ(c.Convert(0x8), 0u);
    EXPECT_EQ(c.ReverseConvert(0x20), 0x6u);
    EXPECT_EQ(c.GetAllFromFlags(), 0x7u);
    EXPECT_EQ(c.GetAllToFlags(), 0x30u);
    EXPECT_TRUE(c.areFlagsCorrect());

    const OrvExt::CFlagsConvertor inverted(pairs, 1, 0x1);
    EXPECT_EQ(inverted.Convert(0), 0x10u);
    EXPECT_EQ(inverted.Convert(0x1), 0u);
    EXPECT_EQ(inverted.ReverseConvert(0x10), 0u);
    EXPECT_EQ(inverted.ReverseConvert(0x40), 0x1u);

    const OrvExt::CFlagsConvertor::CPair shared[] = {{0x1, 0x10}, {0x3, 0x20}};
    EXPECT_FALSE(OrvExt::CFlagsConvertor(shared, 2).areFlagsCorrect());
    EXPECT_FALSE(OrvExt::CFlagsConvertor(pairs, 2, 0x8).areFlagsCorrect());
    EXPECT_TRUE(OrvExt::CFlagsConvertor(nullptr, 0).areFlagsCorrect());
    EXPECT_EQ(OrvExt::CFlagsConvertor(nullptr, 0).Convert(0xFF), 0u);
}

TEST(Guid, IsRandomAndRoundTrips)
{
    COM::CGuid null;
    EXPECT_TRUE(null.IsNull());
    std::set<Orv::CUnicodeString> seen;
    for (int i = 0; i < 64; ++i)
    {
        const COM::CGuid g = COM::CGuid::CreateNewUniqueGuid();
        EXPECT_FALSE(g.IsNull());
        EXPECT_TRUE(seen.insert(g.ToString()).second);
        EXPECT_EQ(g.ToString()[15], L'4'); // version 4
        COM::CGuid read;
        ASSERT_TRUE(read.FromString(g.ToString()));
        EXPECT_TRUE(read == g);
        EXPECT_EQ(read.HashKey(), g.HashKey());
    }
    COM::CGuid g;
    ASSERT_TRUE(g.FromString(L"{00112233-4455-6677-8899-aabbccddeeff}"));
    EXPECT_EQ(g.Get().Data1, 0x00112233u);
    EXPECT_EQ(g.Get().Data4[7], 0xFF);
    EXPECT_EQ(g.ToString(), Orv::CUnicodeString(L"{00112233-4455-6677-8899-AABBCCDDEEFF}"));
    for (const wchar_t* bad :
         {L"", L"{00112233-4455-6677-8899-aabbccddeeff", L"00112233-4455-6677-8899+aabbccddeeff",
          L"0011223g-4455-6677-8899-aabbccddeeff", L"+0112233-4455-6677-8899-aabbccddeeff"})
    {
        COM::CGuid kept = g;
        EXPECT_FALSE(kept.FromString(bad)) << OrvTesting::Utf8(bad);
        EXPECT_TRUE(kept == g);
    }

    Orv::CMemoryFile file;
    {
        Orv::CArchive store(&file, Orv::CArchive::store);
        store << g;
        ORV_EXPECT_INTERNAL_ERROR(store >> g);
        store.Close();
    }
    ASSERT_EQ(file.GetLength(), 16);
    EXPECT_EQ(file.GetBuffer()[0], 0x33); // Data1 little-endian
    EXPECT_EQ(file.GetBuffer()[8], 0x88);
    file.Seek(0, Orv::CBaseFile::begin);
    Orv::CArchive load(&file, Orv::CArchive::load);
    COM::CGuid back;
    load >> back;
    EXPECT_TRUE(back == g);
}

TEST(MailTools, ChecksAddresses)
{
    for (const wchar_t* good : {L"a@b.c", L"first.last@mail.example.org", L"x.@y.z"})
        EXPECT_NO_THROW(Mapi::CheckEmailAddress(good)) << OrvTesting::Utf8(good);
    for (const wchar_t* bad :
         {L"@b.c", L"a@b@c.d", L"a@bc", L"a@.bc", L"a@b.", L"a@b..c", L"a b@c.d", L"<a@b.c>", L""})
        ORV_EXPECT_CHECK(Mapi::CheckEmailAddress(bad), Mapi::ERR_TOOLS_WRONG_EMAIL_ADDRESS_PATTERN);
}

TEST(MailTools, SplitsRecipientLists)
{
    Orv::CArray<Mapi::CRecipient> r;
    Mapi::SplitAddressString(L"\"Doe, John\" <john@example.com>; jane@example.org ,, Ann Smith <ann@x.y>", r);
    ASSERT_EQ(r.GetSize(), 3);
    EXPECT_EQ(r[0].Name, Orv::CUnicodeString(L"Doe, John"));
    EXPECT_EQ(r[0].Address, Orv::CUnicodeString(L"john@example.com"));
    EXPECT_EQ(r[1].Name, Orv::CUnicodeString());
    EXPECT_EQ(r[1].Address, Orv::CUnicodeString(L"jane@example.org"));
    EXPECT_EQ(r[2].Name, Orv::CUnicodeString(L"Ann Smith "));
    EXPECT_EQ(r[2].Address, Orv::CUnicodeString(L"ann@x.y"));

    ORV_EXPECT_CHECK(Mapi::SplitAddressString(L"a@b.c, Name Only", r),
                     Mapi::ERR_TOOLS_WRONG_EMAIL_ADDRESS_PATTERN);
    ASSERT_EQ(r.GetSize(), 1);
    EXPECT_EQ(r[0].Address, Orv::CUnicodeString(L"a@b.c"));
}

} // namespace
