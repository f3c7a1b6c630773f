#pragma once

// The object library's hash functions of bytes and strings.

#include "Orv/Api.h"
#include "Orv/String.h"

#include <cstddef>

namespace Orv
{

// 32-bit FNV-1a of a block of bytes.
ORV_API unsigned HashMemoryBlock(const void* data, size_t size);

// The hash of a byte string's bytes.
inline unsigned GetMBCStringHash(const CString& s)
{
    return HashMemoryBlock(s.c_str(), size_t(s.GetLength()));
}
// FNV-1a over the string's 32-bit units, each taken least significant byte first.
ORV_API unsigned GetUnicodeStringHash(const CUnicodeString& s);

// Hashes of map keys; key types of their own provide further HashKey overloads found by argument lookup.
inline unsigned HashKey(int v)
{
    return unsigned(v);
}
inline unsigned HashKey(unsigned v)
{
    return v;
}
inline unsigned HashKey(long long v)
{
    return unsigned(v) ^ unsigned(static_cast<unsigned long long>(v) >> 32);
}
inline unsigned HashKey(unsigned long long v)
{
    return unsigned(v) ^ unsigned(v >> 32);
}
inline unsigned HashKey(long v)
{
    return HashKey(static_cast<long long>(v));
}
inline unsigned HashKey(unsigned long v)
{
    return HashKey(static_cast<unsigned long long>(v));
}
// The low 32 bits of the address.
inline unsigned HashKey(const void* p)
{
    return unsigned(reinterpret_cast<size_t>(p));
}
inline unsigned HashKey(const CString& s)
{
    return GetMBCStringHash(s);
}
inline unsigned HashKey(const CUnicodeString& s)
{
    return GetUnicodeStringHash(s);
}

} // namespace Orv
