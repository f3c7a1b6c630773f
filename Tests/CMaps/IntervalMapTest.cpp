/*
 * Random Assign and Fill calls run on an interval map and on a plain table with one slot per key,
 * and the two must agree after every call. The table states the contract: Assign overwrites the
 * whole range, Fill takes only the keys that have no index yet. A second test covers the top of
 * the unsigned range.
 */
#include "IntervalMap.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace Pagewright;

namespace
{

// Assign and Fill over a small key space, in many orders, against a table of every key.
TEST(IntervalMap, AgreesWithATableOfEveryKey)
{
    constexpr unsigned Keys = 64;
    constexpr size_t None = ~size_t(0);
    // The fixed seed repeats the same calls in every run, so a reported round and key can be found
    // again.
    std::mt19937 random(46);
    for (int round = 0; round < 200; ++round)
    {
        CIntervalMap map;
        std::vector<size_t> table(Keys, None);
        for (size_t index = 0; index < 12; ++index)
        {
            // The range is never empty and stays inside the table: a low of 60 gives a high of 60
            // to 63.
            const unsigned low = random() % Keys, high = low + random() % (Keys - low);
            const bool assign = random() % 2 != 0;
            if (assign)
                map.Assign(low, high, index);
            else
                map.Fill(low, high, index);
            for (unsigned key = low; key <= high; ++key)
                if (assign || table[key] == None)
                    table[key] = index;
            unsigned next = 0;
            for (const auto& [key, interval] : map)
            {
                ASSERT_EQ(key, interval.low);
                ASSERT_LE(interval.low, interval.high);
                ASSERT_GE(interval.low, next); // disjoint, by their low key
                next = interval.high + 1;
            }
            for (unsigned key = 0; key < Keys; ++key)
            {
                const CIntervalMap::CInterval* found = map.Find(key);
                ASSERT_EQ(found != nullptr ? found->index : None, table[key])
                    << "round " << round << " key " << key;
            }
        }
    }
}

TEST(IntervalMap, HighestKeys)
{
    CIntervalMap map;
    map.Fill(0xFFFFFFF0u, 0xFFFFFFFFu, 1);
    map.Fill(0, 0xFFFFFFFFu, 2);
    // One past this key wraps to 0. The map should now hold 2 up to 0xFFFFFFEF, 1 up to 0xFFFFFFFE
    // and 3 at the last key.
    map.Assign(0xFFFFFFFFu, 0xFFFFFFFFu, 3);
    EXPECT_EQ(map.Find(0xFFFFFFFEu)->index, 1u);
    EXPECT_EQ(map.Find(0xFFFFFFFFu)->index, 3u);
    EXPECT_EQ(map.Find(5)->index, 2u);
    EXPECT_TRUE(CIntervalMap().IsEmpty());
    EXPECT_EQ(CIntervalMap().Find(0), nullptr);
}

} // namespace
