#include "RefTargetsByNumber.h"

#include <algorithm>
#include <cstdint>

namespace Pagewright
{

namespace
{

// The array grows to a number when it then has at most twice as many slots as targets, plus this.
constexpr size_t ArraySlack = 4096;

} // namespace

CObjId::CObjId(int number, int generation)
    : Key(static_cast<long long>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(number)) << 32) |
                                 static_cast<std::uint32_t>(generation)))
{
}

CPdfRefTarget* CRefTargetsByNumber::findInTable(int number, int generation) const
{
    return m_others.Find(CObjId(number, generation).Key);
}

void CRefTargetsByNumber::mark(int number)
{
    const size_t n = static_cast<size_t>(number);
    if (n / 64 >= m_farMarks.size())
    {
        // The marks reach far beyond the array (a bit a number), yet not to a damaged number of billions.
        if (n >= 64 * (2 * (m_inArray + m_farNumbers.size() + 1) + 16 * ArraySlack))
            return;
        m_farMarks.resize(std::max(n / 64 + 1, 2 * m_farMarks.size()), 0);
        // Numbers entered while beyond the marks' reach get theirs now.
        for (const int far : m_farNumbers)
            if (static_cast<size_t>(far) / 64 < m_farMarks.size())
                m_farMarks[static_cast<size_t>(far) / 64] |= 1ULL << (static_cast<size_t>(far) % 64);
    }
    m_farMarks[n / 64] |= 1ULL << (n % 64);
}

bool CRefTargetsByNumber::reach(int number)
{
    if (number <= 0)
        return false;
    const size_t slot = static_cast<size_t>(number);
    if (slot < m_byNumber.size())
        return true;
    const size_t bound = 2 * (m_inArray + 1) + ArraySlack;
    if (slot >= bound)
        return false;
    m_byNumber.resize(std::min(bound, std::max(slot + 1, m_byNumber.size() * 2)), nullptr);
    // Targets entered in the table before the array reached their numbers move in, so that an empty slot
    // needs no look in the table.
    std::erase_if(m_farNumbers,
                  [&](int far)
                  {
                      if (static_cast<size_t>(far) >= m_byNumber.size())
                          return false;
                      if (CPdfRefTarget* target = m_others.Find(CObjId(far, 0).Key))
                      {
                          m_byNumber[static_cast<size_t>(far)] = target;
                          ++m_inArray;
                          m_others.Erase(CObjId(far, 0).Key);
                      }
                      return true;
                  });
    return true;
}

void CRefTargetsByNumber::Set(int number, int generation, CPdfRefTarget* target)
{
    if (generation != 0 || !reach(number))
    {
        if (generation == 0 && number > 0 && m_others.Find(CObjId(number, 0).Key) == nullptr)
        {
            m_farNumbers.push_back(number);
            mark(number);
            m_highestInTable = std::max(m_highestInTable, number);
        }
        m_others.Set(CObjId(number, generation).Key, target);
        return;
    }
    CPdfRefTarget*& slot = m_byNumber[static_cast<size_t>(number)];
    if (slot == nullptr)
        ++m_inArray;
    slot = target;
}

void CRefTargetsByNumber::Erase(int number, int generation)
{
    if (generation == 0 && number > 0 && static_cast<size_t>(number) < m_byNumber.size())
    {
        if (CPdfRefTarget*& slot = m_byNumber[static_cast<size_t>(number)]; slot != nullptr)
        {
            slot = nullptr;
            --m_inArray;
        }
        return;
    }
    m_others.Erase(CObjId(number, generation).Key);
}

} // namespace Pagewright
