#include "Orv/Hash.h"

namespace Orv
{

namespace
{

constexpr unsigned FnvOffset = 2166136261u;
constexpr unsigned FnvPrime = 16777619u;

} // namespace

unsigned HashMemoryBlock(const void* data, size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    unsigned h = FnvOffset;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * FnvPrime;
    return h;
}

unsigned GetUnicodeStringHash(const CUnicodeString& s)
{
    unsigned h = FnvOffset;
    for (int i = 0; i < s.GetLength(); ++i)
    {
        const auto c = static_cast<unsigned>(s[i]);
        for (int shift = 0; shift < 32; shift += 8)
            h = (h ^ ((c >> shift) & 0xFF)) * FnvPrime;
    }
    return h;
}

} // namespace Orv
