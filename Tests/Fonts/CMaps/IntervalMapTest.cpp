#include "IntervalMap.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace Pagewright;

namespace
{

// Assign and Fill over a small key space, in many orders, against a table of every key: looked up after
// each addition (the intervals made so far and one given), and after many (more than the map merges as
// runs, so sorted).
TEST(IntervalMap, AgreesWithATableOfEveryKey)
{
    constexpr unsigned Keys = 64;
    constexpr size_t None = ~size_t(0);
    const struct
    {
        size_t additions, between;
    } cases[] = {{12, 1}, {40, 40}, {40, 7}};
    std::mt19937 random(46);
    for (const auto& c : cases)
        for (int round = 0; round < 200; ++round)
        {
            CIntervalMap map;
            std::vector<size_t> table(Keys, None);
            for (size_t index = 0; index < c.additions; ++index)
            {
                const unsigned low = random() % Keys, high = low + random() % (Keys - low);
                const bool assign = random() % 2 != 0;
                if (assign)
                    map.Assign(low, high, index);
                else
                    map.Fill(low, high, index);
                for (unsigned key = low; key <= high; ++key)
                    if (assign || table[key] == None)
                        table[key] = index;
                if ((index + 1) % c.between != 0 && index + 1 != c.additions)
                    continue;
                unsigned next = 0;
                for (const CIntervalMap::CInterval& interval : map)
                {
                    ASSERT_LE(interval.low, interval.high);
                    ASSERT_GE(interval.low, next); // disjoint, by their low key
                    next = interval.high + 1;
                }
                for (unsigned key = 0; key < Keys; ++key)
                {
                    const CIntervalMap::CInterval* found = map.Find(key);
                    ASSERT_EQ(found != nullptr ? found->index : None, table[key])
                        << c.additions << " by " << c.between << ", round " << round << " key " << key;
                }
            }
        }
}

TEST(IntervalMap, HighestKeys)
{
    CIntervalMap map;
    map.Fill(0xFFFFFFF0u, 0xFFFFFFFFu, 1);
    map.Fill(0, 0xFFFFFFFFu, 2);
    map.Assign(0xFFFFFFFFu, 0xFFFFFFFFu, 3);
    EXPECT_EQ(map.Find(0xFFFFFFFEu)->index, 1u);
    EXPECT_EQ(map.Find(0xFFFFFFFFu)->index, 3u);
    EXPECT_EQ(map.Find(5)->index, 2u);
    EXPECT_TRUE(CIntervalMap().IsEmpty());
    EXPECT_EQ(CIntervalMap().Find(0), nullptr);
}

} // namespace
