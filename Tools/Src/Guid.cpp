/*
 * Creates, prints, parses, compares, hashes and archives 128-bit identifiers. toBytes and
 * fromBytes are exact inverses and fix one 16-byte layout, which comparison, hashing and the
 * archive operators share. A change to one helper has to be matched in the other, and it would
 * alter how stored identifiers are read.
 */
#include "Guid.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"
#include "Orv/Hash.h"
#include "Orv/Random.h"

namespace COM
{

namespace
{

void toBytes(const _GUID& g, unsigned char* bytes)
{
    // Shifting gives the same bytes on any host: Data1 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(g.Data1 >> (8 * i));
    for (int i = 0; i < 2; ++i)
    {
        bytes[4 + i] = static_cast<unsigned char>(g.Data2 >> (8 * i));
        bytes[6 + i] = static_cast<unsigned char>(g.Data3 >> (8 * i));
    }
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = g.Data4[i];
}

_GUID fromBytes(const unsigned char* bytes)
{
    // Starts from zero because the loops below OR the bytes in.
    _GUID g{};
    for (int i = 0; i < 4; ++i)
        g.Data1 |= std::uint32_t(bytes[i]) << (8 * i);
    for (int i = 0; i < 2; ++i)
    {
        g.Data2 = static_cast<std::uint16_t>(g.Data2 | bytes[4 + i] << (8 * i));
        g.Data3 = static_cast<std::uint16_t>(g.Data3 | bytes[6 + i] << (8 * i));
    }
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = bytes[8 + i];
    return g;
}

} // namespace

CGuid CGuid::CreateNewUniqueGuid()
{
    unsigned char bytes[16];
    Orv::GetSecureRandomBytes(bytes, sizeof bytes);
    _GUID g = fromBytes(bytes);
    // Fixes the version digit and, in the next line, the two variant bits: 0xABCD becomes 0x4BCD
    // and 0xFF becomes 0xBF. The other 122 bits stay random.
    g.Data3 = static_cast<std::uint16_t>((g.Data3 & 0x0FFF) | 0x4000);
    g.Data4[0] = static_cast<std::uint8_t>((g.Data4[0] & 0x3F) | 0x80);
    return CGuid(g);
}

bool CGuid::IsNull() const
{
    return *this == CGuid();
}

Orv::CUnicodeString CGuid::ToString() const
{
    const _GUID& g = m_guid;
    return Orv::Format(L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                       g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                       g.Data4[7]);
}

bool CGuid::FromString(const Orv::CUnicodeString& text)
{
    Orv::CUnicodeString hex = text;
    // 38 is 36 characters plus both braces; text with only one brace fails the length check below.
    if (hex.GetLength() == 38 && hex[0] == L'{' && hex[37] == L'}')
        hex = hex.Mid(1, 36);
    if (hex.GetLength() != 36)
        return false;
    unsigned char bytes[16];
    int n = 0;
    for (int i = 0; i < 36;)
    {
        // The dashes of the 8-4-4-4-12 grouping. The 32 characters left form 16 pairs, which fill
        // the buffer exactly.
        if (i == 8 || i == 13 || i == 18 || i == 23)
        {
            if (hex[i++] != L'-')
                return false;
            continue;
        }
        unsigned byte = 0;
        // The sign test rejects a pair such as "+5", which has two characters but is not two hex
        // digits.
        if (!hex.Mid(i, 2).Value(byte, 16) || hex[i] == L'+' || hex[i] == L'-')
            return false;
        bytes[n++] = static_cast<unsigned char>(byte);
        i += 2;
    }
    // The text gives Data1 to Data3 most significant byte first.
    const unsigned char memoryOrder[16] = {bytes[3],  bytes[2],  bytes[1],  bytes[0], bytes[5],  bytes[4],
                                           bytes[7],  bytes[6],  bytes[8],  bytes[9], bytes[10], bytes[11],
                                           bytes[12], bytes[13], bytes[14], bytes[15]};
    // Text "01020304" was read as 01 02 03 04 and reordered to 04 03 02 01, from which fromBytes
    // builds Data1 0x01020304.
    m_guid = fromBytes(memoryOrder);
    return true;
}

bool CGuid::operator==(const CGuid& other) const
{
    unsigned char a[16], b[16];
    toBytes(m_guid, a);
    toBytes(other.m_guid, b);
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

unsigned CGuid::HashKey() const
{
    unsigned char bytes[16];
    // Hashes the same bytes that operator== compares, so equal identifiers have equal keys.
    toBytes(m_guid, bytes);
    return Orv::HashMemoryBlock(bytes, sizeof bytes);
}

Orv::CArchive& operator<<(Orv::CArchive& archive, const CGuid& guid)
{
    if (!archive.IsStoring())
        ORV_INTERNAL_ERROR();
    unsigned char bytes[16];
    toBytes(guid.Get(), bytes);
    archive.Write(bytes, sizeof bytes);
    return archive;
}

Orv::CArchive& operator>>(Orv::CArchive& archive, CGuid& guid)
{
    if (!archive.IsLoading())
        ORV_INTERNAL_ERROR();
    unsigned char bytes[16];
    // Reads into a local buffer first, so an exception here leaves guid unchanged.
    archive.ReadExact(bytes, sizeof bytes);
    guid = CGuid(fromBytes(bytes));
    return archive;
}

} // namespace COM
