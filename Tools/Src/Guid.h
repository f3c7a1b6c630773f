#pragma once

// 128-bit globally unique identifiers. Part of the tools library.

#include "Orv/Archive.h"
#include "Orv/String.h"

#include <cstdint>

// The platform's 128-bit identifier: a 32-bit number, two 16-bit numbers and eight bytes.
struct _GUID
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

namespace COM
{

// A 128-bit globally unique identifier; the null identifier is all zeros.
class CGuid
{
public:
    CGuid() = default;
    CGuid(const _GUID& guid) : m_guid(guid) {}

    // A new random identifier (RFC 4122 version 4) from the secure random source.
    static CGuid CreateNewUniqueGuid();

    bool IsNull() const;
    void SetNull() { m_guid = _GUID{}; }
    const _GUID& Get() const { return m_guid; }

    // The registry form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper-case.
    Orv::CUnicodeString ToString() const;
    // That form, either case, braces optional; false leaves the identifier as it was.
    bool FromString(const Orv::CUnicodeString& text);

    bool operator==(const CGuid& other) const;
    bool operator==(const _GUID& other) const { return *this == CGuid(other); }
    unsigned HashKey() const;

private:
    _GUID m_guid{};
};

// The 16 bytes as they lie in memory: Data1, Data2 and Data3 little-endian, then Data4. The archive must
// store (<<) or load (>>); otherwise an internal error.
Orv::CArchive& operator<<(Orv::CArchive& archive, const CGuid& guid);
Orv::CArchive& operator>>(Orv::CArchive& archive, CGuid& guid);

} // namespace COM
