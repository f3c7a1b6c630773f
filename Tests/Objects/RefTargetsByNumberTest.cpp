#include "RefTargetsByNumber.h"
#include "PdfValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <random>

using namespace Pagewright;

namespace
{

using TKey = std::pair<int, int>;

// Random entries and removals against a standard map; after each batch every key answers alike. The
// arrangements make targets of generation 0 land in the table first and the array reach their numbers
// later, numbers outside the array's reach, other generations of a number held in the array, and
// replacements of an entered target.
void checkAgainstStandardMap(const std::function<TKey(std::mt19937&)>& pick, const std::vector<TKey>& before)
{
    std::vector<CPdfRefTarget> pool;
    pool.reserve(4);
    for (int i = 0; i < 4; ++i)
        pool.emplace_back(i + 1, 0);
    CRefTargetsByNumber targets;
    std::map<TKey, CPdfRefTarget*> expected;
    std::vector<TKey> seen = before;
    for (const TKey& key : before)
    {
        targets.Set(key.first, key.second, &pool[0]);
        expected[key] = &pool[0];
    }
    std::mt19937 random(11);
    for (int step = 0; step < 6000; ++step)
    {
        const TKey key = pick(random);
        seen.push_back(key);
        if (random() % 4 == 0)
        {
            targets.Erase(key.first, key.second);
            expected.erase(key);
        }
        else
        {
            CPdfRefTarget* target = &pool[random() % pool.size()];
            targets.Set(key.first, key.second, target);
            expected[key] = target;
        }
        if (step % 500 == 0 || step == 5999)
            for (const TKey& k : seen)
            {
                const auto it = expected.find(k);
                ASSERT_EQ(targets.Find(k.first, k.second), it == expected.end() ? nullptr : it->second)
                    << "step " << step << " key " << k.first << " " << k.second;
            }
    }
}

} // namespace

TEST(RefTargetsByNumber, AnswersLikeAStandardMap)
{
    // Numbers from a file's range, mostly generation 0.
    checkAgainstStandardMap(
        [](std::mt19937& r) {
            return TKey{static_cast<int>(r() % 3000), r() % 5 == 0 ? int(r() % 3) : 0};
        },
        {});
    // Entered while beyond the array's reach, then reached as lower numbers fill it.
    std::vector<TKey> high;
    for (int n = 9000; n < 9400; ++n)
        high.push_back({n, 0});
    checkAgainstStandardMap([](std::mt19937& r) { return TKey{static_cast<int>(r() % 9500), 0}; }, high);
    // Numbers no array could hold, negative ones and extreme generations.
    checkAgainstStandardMap(
        [](std::mt19937& r)
        {
            const int numbers[] = {
                std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -1, 0, 1, 2000000000, 5};
            const int generations[] = {0, 0, 65535, -1, std::numeric_limits<int>::max()};
            return TKey{numbers[r() % 7], generations[r() % 5]};
        },
        {});
}
