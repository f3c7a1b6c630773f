/*
 * Keeps a set of values from 0 to 0xFFFF as bits in pages that are allocated when first written. A
 * null page and a page of zeros mean the same, because removing values leaves the page allocated;
 * comparison, copying and the emptiness test therefore go through hasMembers. Each set owns its
 * pages and frees them in RemoveAll or on destruction.
 */
#include "Orv/PagedBitSet.h"

#include "Orv/Exceptions.h"

#include <bit>
#include <cstring>
#include <utility>

namespace Orv
{

namespace
{

bool hasMembers(const uint32_t* page) noexcept
{
    if (page == nullptr)
        return false;
    for (int w = 0; w < CPagedBitSet::PageWords; ++w)
        if (page[w] != 0)
            return true;
    return false;
}

} // namespace

CPagedBitSet::CPagedBitSet(const CPagedBitSet& other)
{
    *this = other;
}

CPagedBitSet::CPagedBitSet(CPagedBitSet&& other) noexcept
{
    std::swap(m_pages, other.m_pages);
}

CPagedBitSet& CPagedBitSet::operator=(const CPagedBitSet& other)
{
    if (this == &other)
        return *this;
    // Pages already present are reused, and those without members in the source are released, so a
    // copy carries no empty pages.
    for (int p = 0; p < PageCount; ++p)
    {
        if (hasMembers(other.m_pages[p]))
            std::memcpy(GetOrCreatePage(p), other.m_pages[p], sizeof(uint32_t) * PageWords);
        else
            ReleasePage(p);
    }
    return *this;
}

CPagedBitSet& CPagedBitSet::operator=(CPagedBitSet&& other) noexcept
{
    // The old pages pass to the other set, which frees them later.
    std::swap(m_pages, other.m_pages);
    return *this;
}

CPagedBitSet::~CPagedBitSet()
{
    RemoveAll();
}

// A value above 0xFFFF is an error here, whereas Remove ignores it and Contains answers false.
void CPagedBitSet::Add(unsigned value)
{
    if (value > 0xFFFF)
        ORV_INTERNAL_ERROR();
    // Value 100 is bit 100 % 32 = 4 of word 100 / 32 = 3, taken modulo PageWords to stay within
    // its page.
    GetOrCreatePage(int(value / PageBits))[(value / 32) % PageWords] |= 1u << (value % 32);
}

void CPagedBitSet::Remove(unsigned value) noexcept
{
    if (value > 0xFFFF)
        return;
    if (uint32_t* page = m_pages[value / PageBits])
        page[(value / 32) % PageWords] &= ~(1u << (value % 32));
}

bool CPagedBitSet::Contains(unsigned value) const noexcept
{
    if (value > 0xFFFF)
        return false;
    const uint32_t* page = m_pages[value / PageBits];
    return page != nullptr && (page[(value / 32) % PageWords] >> (value % 32) & 1u) != 0;
}

bool CPagedBitSet::IsEmpty() const noexcept
{
    for (const uint32_t* page : m_pages)
        if (hasMembers(page))
            return false;
    return true;
}

int CPagedBitSet::GetCount() const noexcept
{
    int count = 0;
    for (const uint32_t* page : m_pages)
        if (page != nullptr)
            for (int w = 0; w < PageWords; ++w)
                count += std::popcount(page[w]);
    return count;
}

void CPagedBitSet::RemoveAll() noexcept
{
    for (int p = 0; p < PageCount; ++p)
        ReleasePage(p);
}

// Returns the smallest member above the given value, or -1; start with -1 to visit the whole set.
int CPagedBitSet::GetNext(int after) const noexcept
{
    int value = after + 1;
    while (value >= 0 && value <= 0xFFFF)
    {
        const uint32_t* page = m_pages[value / PageBits];
        if (page == nullptr)
        {
            value = (value / PageBits + 1) * PageBits;
            continue;
        }
        // The shift drops the bits below value. After 37 with 40 present, value is 38, the shift
        // is 6, and two trailing zeros give 38 + 2 = 40.
        const uint32_t word = page[(value / 32) % PageWords] >> (value % 32);
        if (word != 0)
            return value + std::countr_zero(word);
        value = (value / 32 + 1) * 32;
    }
    return -1;
}

uint32_t* CPagedBitSet::GetOrCreatePage(int page)
{
    if (unsigned(page) >= unsigned(PageCount))
        ORV_INTERNAL_ERROR();
    // The parentheses zero the new words, so a fresh page has no members.
    if (m_pages[page] == nullptr)
        m_pages[page] = new uint32_t[PageWords]();
    return m_pages[page];
}

void CPagedBitSet::ReleasePage(int page) noexcept
{
    delete[] std::exchange(m_pages[page], nullptr);
}

bool CPagedBitSet::operator==(const CPagedBitSet& other) const noexcept
{
    for (int p = 0; p < PageCount; ++p)
    {
        const uint32_t* a = m_pages[p];
        const uint32_t* b = other.m_pages[p];
        if (!hasMembers(a) && !hasMembers(b))
            continue;
        // At least one side has members here, so a null page on the other means a difference.
        if (a == nullptr || b == nullptr || std::memcmp(a, b, sizeof(uint32_t) * PageWords) != 0)
            return false;
    }
    return true;
}

} // namespace Orv
