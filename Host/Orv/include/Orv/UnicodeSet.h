#pragma once

// The object library's sets of characters.

#include "Orv/Memory.h"

#include <bitset>
#include <cstdint>
#include <memory>

namespace Orv
{

// A set of the characters U+0000 to U+FFFF, kept in pages of 1,024 that exist once they have members.
class CUnicodeSet
{
public:
    static constexpr int PageSize = 1024;
    static constexpr int PageCount = 65536 / PageSize;

    CUnicodeSet() = default;
    CUnicodeSet(const CUnicodeSet& other) { *this = other; }
    CUnicodeSet& operator=(const CUnicodeSet& other)
    {
        for (int p = 0; p < PageCount; ++p)
            m_pages[p] = other.m_pages[p] ? std::make_unique<CPage>(*other.m_pages[p]) : nullptr;
        return *this;
    }

    // Characters outside the set's range are ignored.
    void Add(std::uint32_t character)
    {
        if (character > 0xFFFF)
            return;
        auto& page = m_pages[character / PageSize];
        if (!page)
            page = std::make_unique<CPage>();
        page->set(character % PageSize);
    }
    bool Contains(std::uint32_t character) const
    {
        return character <= 0xFFFF && m_pages[character / PageSize] &&
               m_pages[character / PageSize]->test(character % PageSize);
    }
    int GetCount() const
    {
        int count = 0;
        for (const auto& page : m_pages)
            count += page ? int(page->count()) : 0;
        return count;
    }
    bool IsEmpty() const { return GetCount() == 0; }
    // Calls f(character) for every member in increasing order.
    template <class F>
    void ForEach(F f) const
    {
        for (int p = 0; p < PageCount; ++p)
            if (m_pages[p])
                for (int i = 0; i < PageSize; ++i)
                    if (m_pages[p]->test(size_t(i)))
                        f(std::uint32_t(p * PageSize + i));
    }

private:
    using CPage = std::bitset<PageSize>;
    std::unique_ptr<CPage> m_pages[PageCount];
};

} // namespace Orv
