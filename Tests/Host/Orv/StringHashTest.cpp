#include "Orv/Hash.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

TEST(StringHash, MemoryBlockHashIsFnv1a32)
{
    // Published FNV-1a 32-bit test vectors.
    struct
    {
        const char* text;
        unsigned hash;
    } vectors[] = {
        {"", 0x811C9DC5u},
        {"a", 0xE40C292Cu},
        {"b", 0xE70C2DE5u},
        {"foobar", 0xBF9CF968u},
        {"chongo was here!\n", 0xD49930D5u},
    };
    for (const auto& v : vectors)
    {
        EXPECT_EQ(Orv::HashMemoryBlock(v.text, std::strlen(v.text)), v.hash) << v.text;
        EXPECT_EQ(Orv::GetMBCStringHash(Orv::CString(v.text)), v.hash) << v.text;
        EXPECT_EQ(Orv::HashKey(Orv::CString(v.text)), v.hash) << v.text;
    }
    // Zero bytes are hashed like any other byte.
    EXPECT_NE(Orv::GetMBCStringHash(Orv::CString("a\0", 2)), Orv::GetMBCStringHash(Orv::CString("a")));
}

TEST(StringHash, UnicodeHashTakesEachCharacterAsFourLittleEndianBytes)
{
    const Orv::CUnicodeString text(L"a\u00e9\U0001F600");
    const unsigned char bytes[] = {0x61, 0, 0, 0, 0xE9, 0, 0, 0, 0x00, 0xF6, 0x01, 0};
    EXPECT_EQ(Orv::GetUnicodeStringHash(text), Orv::HashMemoryBlock(bytes, sizeof(bytes)));
    EXPECT_EQ(Orv::HashKey(text), Orv::GetUnicodeStringHash(text));
    EXPECT_EQ(Orv::GetUnicodeStringHash(Orv::CUnicodeString()), 0x811C9DC5u);
}

TEST(StringHash, KeyHashesOfNumbersAndPointers)
{
    EXPECT_EQ(Orv::HashKey(-1), 0xFFFFFFFFu);
    EXPECT_EQ(Orv::HashKey(7u), 7u);
    EXPECT_EQ(Orv::HashKey(0x1234567800000001LL), 0x12345679u); // the two halves combined by exclusive or
    EXPECT_EQ(Orv::HashKey(0xFFFFFFFF00000000ULL), 0xFFFFFFFFu);
    EXPECT_EQ(Orv::HashKey(-1LL), 0u);
    EXPECT_EQ(Orv::HashKey(0x0000000500000003L), 6u);
    EXPECT_EQ(Orv::HashKey(reinterpret_cast<const void*>(0x123456789ABCull)), 0x56789ABCu); // the low 32 bits
}

} // namespace
