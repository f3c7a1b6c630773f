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

long long CRefTargetsByNumber::key(int number, int generation)
{
    return static_cast<long long>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(number)) << 32) |
                                  static_cast<std::uint32_t>(generation));
}

CPdfRefTarget* CRefTargetsByNumber::Find(int number, int generation) const
{
    // A target of generation 0 entered before the array reached its number stays in the table.
    if (generation == 0 && number > 0 && static_cast<size_t>(number) < m_byNumber.size())
        if (CPdfRefTarget* target = m_byNumber[static_cast<size_t>(number)])
            return target;
    return m_others.Find(key(number, generation));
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
    return true;
}

void CRefTargetsByNumber::Set(int number, int generation, CPdfRefTarget* target)
{
    if (generation != 0 || !reach(number))
    {
        m_others.Set(key(number, generation), target);
        return;
    }
    CPdfRefTarget*& slot = m_byNumber[static_cast<size_t>(number)];
    if (slot == nullptr)
        ++m_inArray;
    slot = target;
    m_others.Erase(key(number, generation));
}

void CRefTargetsByNumber::Erase(int number, int generation)
{
    if (generation == 0 && number > 0 && static_cast<size_t>(number) < m_byNumber.size())
        if (CPdfRefTarget*& slot = m_byNumber[static_cast<size_t>(number)]; slot != nullptr)
        {
            slot = nullptr;
            --m_inArray;
            return;
        }
    m_others.Erase(key(number, generation));
}

} // namespace Pagewright
