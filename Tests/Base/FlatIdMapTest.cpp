#include "FlatIdMap.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <unordered_map>

using namespace Pagewright;

namespace
{

// Runs random operations on the map and on a standard map side by side; after each step every key
// of the range answers alike. The keys come from a narrow range, and from sequences like the ids and
// packed object numbers the objects manager uses, so that probing runs collide, wrap and are cut by
// removals.
void checkAgainstStandardMap(const std::vector<long long>& keys, unsigned seed)
{
    CFlatIdMap<int, -1> map;
    std::unordered_map<long long, int> expected;
    std::mt19937 random(seed);
    for (int step = 0; step < 20000; ++step)
    {
        const long long key = keys[random() % keys.size()];
        if (random() % 3 == 0)
        {
            map.Erase(key);
            expected.erase(key);
        }
        else
        {
            const int value = static_cast<int>(random() % 1000);
            map.Set(key, value);
            expected[key] = value;
        }
        ASSERT_EQ(map.Count(), expected.size()) << "step " << step;
        if (step % 97 == 0)
            for (const long long k : keys)
            {
                const auto it = expected.find(k);
                ASSERT_EQ(map.Find(k), it == expected.end() ? -1 : it->second)
                    << "step " << step << " key " << k;
            }
    }
}

} // namespace

TEST(FlatIdMap, AnswersLikeAStandardMapUnderRandomSetsAndErasures)
{
    const struct
    {
        const char* name;
        long long first;
        long long stride;
    } ranges[] = {
        {"sequential ids", 0, 1},
        {"ids of several kinds interleaved", 1000, 3},
        {"object numbers with generation 0", 1LL << 32, 1LL << 32},
        {"negative keys", -500, 1},
        {"keys over the whole range, wrapping", std::numeric_limits<long long>::min(),
         std::numeric_limits<long long>::max() / 100},
    };
    for (const auto& range : ranges)
    {
        SCOPED_TRACE(range.name);
        std::vector<long long> keys;
        for (int i = 0; i < 300; ++i)
            keys.push_back(static_cast<long long>(static_cast<unsigned long long>(range.first) +
                                                  static_cast<unsigned long long>(range.stride) * i));
        checkAgainstStandardMap(keys, 7);
    }
}

TEST(FlatIdMap, EmptyMapFindsNothingAndErasingAbsentKeysChangesNothing)
{
    CFlatIdMap<const char*, nullptr> map;
    EXPECT_EQ(map.Find(0), nullptr);
    map.Erase(0);
    map.Set(5, "five");
    map.Erase(6);
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_STREQ(map.Find(5), "five");
    map.Set(5, "again");
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_STREQ(map.Find(5), "again");
}
