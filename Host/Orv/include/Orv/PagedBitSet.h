#pragma once

// The object library's set of 16-bit values (glyph indices, CIDs).

#include "Orv/Api.h"

#include <cstdint>

namespace Orv
{

// A set of the values 0 to 65535 (glyph indices, CIDs): 256 pages of 256 bits, each page absent until it
// gets its first member. Bit v lives in page v / 256, word (v / 32) mod 8, bit v mod 32.
class ORV_API CPagedBitSet
{
public:
    static constexpr int PageCount = 256;
    static constexpr int PageBits = 256;
    static constexpr int PageWords = PageBits / 32;

    CPagedBitSet() noexcept = default;
    // A copy allocates only the pages that have members.
    CPagedBitSet(const CPagedBitSet& other);
    CPagedBitSet(CPagedBitSet&& other) noexcept;
    CPagedBitSet& operator=(const CPagedBitSet& other);
    CPagedBitSet& operator=(CPagedBitSet&& other) noexcept;
    ~CPagedBitSet();

    // Values above 65535 are an internal error.
    void Add(unsigned value);
    void Remove(unsigned value) noexcept;
    bool Contains(unsigned value) const noexcept;
    bool IsEmpty() const noexcept;
    int GetCount() const noexcept;
    // Releases every page.
    void RemoveAll() noexcept;

    // The members in increasing order: the first, and the one after a value; -1 when there is none.
    int GetFirst() const noexcept { return GetNext(-1); }
    int GetNext(int after) const noexcept;

    // The page's words, or null when the page is absent.
    const uint32_t* GetPage(int page) const noexcept { return m_pages[page]; }
    // The page's words, allocated cleared when absent.
    uint32_t* GetOrCreatePage(int page);
    void ReleasePage(int page) noexcept;

    bool operator==(const CPagedBitSet& other) const noexcept;

private:
    uint32_t* m_pages[PageCount] = {};
};

} // namespace Orv
