/*
 * Checks the hash map and the hash table whose entries sit at dense positions 0 to count-1. The
 * central test drives a map and a simple vector model through the same random operations and
 * compares them position by position, for several key types and hash traits. The remaining tests
 * pin down single promises: which duplicate a lookup finds, how walks behave while entries are
 * added or removed, and when counted values are released. Many of them depend on one rule, that a
 * removal moves the last entry into the freed position.
 */
#include "ContainerTestTypes.h"

#include "Orv/HashTable.h"
#include "Orv/Map.h"
#include "Orv/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace ContainerTesting;

namespace
{

// Every key in one chain, so only the chain's order decides which of several equal keys is found.
template <class K>
struct COneChainTraits
{
    static unsigned Hash(const K&) { return 7; }
    static bool Equal(const K& a, const K& b) { return a == b; }
};

// The behaviour the map promises, written as plainly as possible: entries in position order, each with
// its insertion sequence; removal moves the last entry into the hole; lookups take the earliest insertion.
class CMapModel
{
public:
    // The sequence number travels with the entry when a removal moves it, so insertion order
    // survives although position order changes.
    struct CEntry
    {
        int key;
        int value;
        int seq;
    };

    const std::vector<CEntry>& Entries() const { return m_entries; }
    void Add(int key, int value) { m_entries.push_back({key, value, m_seq++}); }
    // Replaces the value of the earliest entry under the key and leaves its position and sequence
    // number alone. Later duplicates keep their values.
    void SetAt(int key, int value)
    {
        const int i = First(key);
        if (i < 0)
            Add(key, value);
        else
            m_entries[size_t(i)].value = value;
    }
    bool RemoveKey(int key)
    {
        const int i = First(key);
        if (i >= 0)
            RemoveAt(i);
        return i >= 0;
    }
    // Needs a valid index. Removing index 0 from A, B, C leaves C, B; removing the last index
    // copies the entry onto itself before dropping it.
    void RemoveAt(int i)
    {
        m_entries[size_t(i)] = m_entries.back();
        m_entries.pop_back();
    }
    // The sequence counter runs on after clearing, which is harmless because only the relative
    // order of numbers is compared.
    void RemoveAll() { m_entries.clear(); }
    // Scans the whole vector for the lowest sequence number, since a moved entry can stand in
    // front of an older one with the same key. Returns -1 if the key is absent.
    int First(int key) const
    {
        int best = -1;
        for (size_t i = 0; i < m_entries.size(); ++i)
        {
            if (m_entries[i].key == key && (best < 0 || m_entries[i].seq < m_entries[size_t(best)].seq))
                best = int(i);
        }
        return best;
    }
    std::vector<int> ValuesOf(int key) const
    {
        std::vector<CEntry> found;
        for (const CEntry& e : m_entries)
        {
            if (e.key == key)
                found.push_back(e);
        }
        // Sequence numbers are unique, so the unstable sort still gives one definite order.
        std::sort(found.begin(), found.end(), [](const CEntry& a, const CEntry& b) { return a.seq < b.seq; });
        std::vector<int> values;
        for (const CEntry& e : found)
            values.push_back(e.value);
        return values;
    }

private:
    std::vector<CEntry> m_entries;
    int m_seq = 0;
};

// Bundles a key type with its traits, because a typed test receives a single type parameter per
// run.
template <class K, class Traits>
struct CMapConfig
{
    using Key = K;
    using KeyTraits = Traits;
};

template <class Config>
class MapAgainstModelTest : public testing::Test
{
protected:
    ~MapAgainstModelTest() override { EXPECT_EQ(CTracked::s_live, 0) << "values leaked or destroyed twice"; }
};

using MapConfigs =
    testing::Types<CMapConfig<int, Orv::CHashTraits<int>>, CMapConfig<int, COneChainTraits<int>>,
                   CMapConfig<long long, Orv::CHashTraits<long long>>,
                   CMapConfig<Orv::CString, Orv::CHashTraits<Orv::CString>>,
                   CMapConfig<Orv::CString, COneChainTraits<Orv::CString>>>;
TYPED_TEST_SUITE(MapAgainstModelTest, MapConfigs);

// Random adds (with many repeated keys), replacements, removals by key, by position and of all duplicates,
// growing the map through several rehashes and shrinking it again; after every step the map must hold
// exactly the model's entries at the model's positions.
TYPED_TEST(MapAgainstModelTest, RandomOperationsMatchTheModel)
{
    using K = typename TypeParam::Key;
    constexpr int keyRange = 40;
    Orv::CMap<K, CTracked, Orv::CurrentMemoryManager, typename TypeParam::KeyTraits> map;
    CMapModel model;
    std::mt19937 random(12345);
    // Takes the remainder of the raw generator output, which the standard fixes for a given seed,
    // so a failing step can be reproduced. n must be positive.
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };

    for (int step = 0; step < 4000; ++step)
    {
        // Phases that grow the map to a few hundred entries and shrink it again.
        const bool growing = (step / 1000) % 2 == 0;
        // With only 40 keys and up to hundreds of entries, duplicates are frequent.
        const int key = pick(keyRange);
        const K k = Make<K>(key);
        // Using the step as the value marks which operation wrote an entry, so a mix-up between
        // duplicates shows.
        const int value = step;
        const int op = pick(100);
        // The thresholds set the mix. A growing phase adds in 45 of 100 steps and removes by key
        // or position in 20; a shrinking phase adds in 15 and removes that way in 55.
        if (op < (growing ? 45 : 15))
        {
            map.Add(k, CTracked(value));
            model.Add(key, value);
        }
        else if (op < (growing ? 70 : 30))
        {
            map.SetAt(k, CTracked(value));
            model.SetAt(key, value);
        }
        else if (op < (growing ? 75 : 35))
        {
            map[k] = CTracked(value);
            model.SetAt(key, value);
        }
        else if (op < (growing ? 85 : 65))
        {
            EXPECT_EQ(map.RemoveKey(k), model.RemoveKey(key));
        }
        else if (op < (growing ? 95 : 90))
        {
            if (map.GetCount() > 0)
            {
                const int position = pick(map.GetCount());
                map.RemoveAt(position);
                model.RemoveAt(position);
            }
        }
        else if (op < 99)
        {
            int expected = 0;
            // The model removes the earliest duplicate again and again, while the map removes them
            // in one call. The position check below then requires both ways to leave the survivors
            // in the same order.
            while (model.RemoveKey(key))
                ++expected;
            EXPECT_EQ(map.RemoveAllKeys(k), expected);
        }
        else if (pick(20) == 0)
        {
            map.RemoveAll();
            model.RemoveAll();
        }

        const auto& entries = model.Entries();
        ASSERT_EQ(map.GetCount(), int(entries.size())) << "step " << step;
        int visited = 0;
        for (int p = map.GetFirstPosition(); p != -1; p = map.GetNextPosition(p), ++visited)
        {
            // Positions must run 0, 1, 2 without gaps, which lets p index the model's vector
            // directly.
            ASSERT_EQ(p, visited);
            ASSERT_EQ(ValueOf(map.GetKeyAt(p)), entries[size_t(p)].key)
                << "step " << step << " position " << p;
            ASSERT_EQ(map.GetValueAt(p).Value(), entries[size_t(p)].value)
                << "step " << step << " position " << p;
        }
        ASSERT_EQ(visited, int(entries.size()));
        // Probing all 40 keys costs far more than one operation, so it runs on every seventh step.
        // Absent keys are probed too and must give null.
        if (step % 7 == 0)
        {
            for (int probe = 0; probe < keyRange; ++probe)
            {
                const K pk = Make<K>(probe);
                const int first = model.First(probe);
                const CTracked* found = map.Lookup(pk);
                ASSERT_EQ(found != nullptr, first >= 0) << "step " << step << " key " << probe;
                if (found != nullptr)
                {
                    ASSERT_EQ(found->Value(), entries[size_t(first)].value)
                        << "step " << step << " key " << probe;
                }
                std::vector<int> all;
                std::as_const(map).ForEachValue(pk, [&](const CTracked& v) { all.push_back(v.Value()); });
                ASSERT_EQ(all, model.ValuesOf(probe)) << "step " << step << " key " << probe;
            }
        }
    }
}

// The later duplicate sits in front of the earlier one once a removal has moved it; lookups must still
// find the earlier one, also after the table has been rebuilt by growth.
TEST(MapTest, FirstInsertedDuplicateWinsAfterMovesAndRehashing)
{
    Orv::CMap<long long, int> map;
    map.Add(1, 10);
    map.Add(42, 1);
    map.Add(42, 2);
    // Positions held 1, 42 and 42 with values 10, 1 and 2. Removing position 0 leaves values 2 and
    // 1, so position order now contradicts insertion order.
    map.RemoveAt(0); // the second 42 moves to position 0
    ASSERT_EQ(map.GetKeyAt(0), 42);
    ASSERT_EQ(map.GetValueAt(0), 2);
    EXPECT_EQ(*map.Lookup(42), 1);
    for (long long k = 100; k < 5000; ++k)
        map.Add(k, int(k));
    map.Add(42, 3);
    EXPECT_EQ(*map.Lookup(42), 1);
    std::vector<int> all;
    map.ForEachValue(42, [&](int v) { all.push_back(v); });
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3}));

    // Changes only the earliest entry, making the values 7, 2, 3. Removing the key once then takes
    // the 7 and uncovers the 2.
    map.SetAt(42, 7);
    int value = 0;
    ASSERT_TRUE(map.Lookup(42, value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(map.RemoveKey(42));
    EXPECT_EQ(*map.Lookup(42), 2);
    EXPECT_EQ(map.RemoveAllKeys(42), 2);
    EXPECT_EQ(map.Lookup(42), nullptr);
    EXPECT_FALSE(map.Lookup(42, value));
    EXPECT_EQ(map.GetCount(), 4900);
    for (long long k = 100; k < 5000; ++k)
        ASSERT_EQ(*map.Lookup(k), int(k)) << k;
}

// A walk from the first position that adds entries while it runs visits them too, each exactly once.
TEST(MapTest, WalkVisitsEntriesAddedDuringIt)
{
    Orv::CMap<long long, int> map;
    map.Add(1, 0);
    map.Add(2, 0);
    std::vector<long long> visited;
    // The next position is asked for after the body has added its entries, so the walk reaches
    // them even when it stood on the last one.
    for (int p = map.GetFirstPosition(); p != -1; p = map.GetNextPosition(p))
    {
        const long long key = map.GetKeyAt(p);
        const int depth = map.GetValueAt(p);
        visited.push_back(key);
        if (depth < 8)
        {
            map.Add(key * 2 + 1000, depth + 1);
            map.Add(key * 2 + 1000, depth + 1); // a second entry under the same key
        }
    }
    EXPECT_EQ(int(visited.size()), map.GetCount());
    // Each entry of depth 0 to 7 adds two more, so depth d holds 2 * 2^d entries. Depths 0 to 8
    // sum to 2 * (2^9 - 1) = 1022.
    EXPECT_EQ(map.GetCount(), 2 * (1 << 9) - 2);
    for (int p = 0; p < map.GetCount(); ++p)
        EXPECT_EQ(visited[size_t(p)], map.GetKeyAt(p));
}

// Walking from the last position down, removing the entry at hand moves only entries already visited.
TEST(MapTest, BackwardWalkRemovesWithoutSkippingOrRevisiting)
{
    Orv::CMap<int, int> map;
    for (int k = 0; k < 300; ++k)
        map.Add(k % 100, k);
    std::multiset<int> visited;
    // After 299 and 298 are removed, 297 stays. Removing position 296 then moves 297 into it, and
    // the walk goes on to 295 without meeting 297 again.
    for (int p = map.GetCount() - 1; p >= 0; --p)
    {
        const int value = map.GetValueAt(p);
        visited.insert(value);
        if (value % 3 != 0)
            map.RemoveAt(p);
    }
    EXPECT_EQ(visited.size(), 300u);
    // The total alone could hide one value skipped and another seen twice; 300 distinct values
    // rule that out.
    EXPECT_EQ(std::set<int>(visited.begin(), visited.end()).size(), 300u);
    ASSERT_EQ(map.GetCount(), 100);
    std::set<int> left;
    for (int p = map.GetFirstPosition(); p != -1; p = map.GetNextPosition(p))
        left.insert(map.GetValueAt(p));
    for (int v = 0; v < 300; v += 3)
        EXPECT_EQ(left.count(v), 1u) << v;
}

// Turning records into objects one at a time: the first position's key is removed until none remain.
TEST(MapTest, RemovingTheFirstEntryRepeatedlyTakesEachKeyOnce)
{
    constexpr int count = 20000;
    Orv::CMap<int, long long> records;
    for (int number = 1; number <= count; ++number)
        records.SetAt(number, 100LL * number);
    std::vector<bool> seen(count + 1, false);
    int steps = 0;
    while (records.GetCount() > 0)
    {
        const int p = records.GetFirstPosition();
        ASSERT_EQ(p, 0);
        const int number = records.GetKeyAt(p);
        ASSERT_EQ(records.GetValueAt(p), 100LL * number);
        ASSERT_FALSE(seen[size_t(number)]) << number;
        seen[size_t(number)] = true;
        // Each removal brings the last entry to position 0, so the keys come up as 1, 20000, 19999
        // and so on down to 2.
        ASSERT_TRUE(records.RemoveKey(number));
        ++steps;
    }
    EXPECT_EQ(steps, count);
    EXPECT_EQ(records.GetFirstPosition(), -1);
}

TEST(MapTest, SetAtAndIndexingKeepOneEntryPerKey)
{
    Orv::CMap<Orv::CString, int> map;
    const Orv::CString type("Type"), count("Count"), kids("Kids");
    map.SetAt(type, 1);
    map.SetAt(count, 3);
    map.SetAt(kids, 4);
    // Replacing a value must not move the entry: Type stays at position 0.
    map.SetAt(type, 2);
    EXPECT_EQ(map[count], 3);
    // Indexing an absent key adds it with the value 0, even when the result is only read. This is
    // why Parent becomes the fourth entry.
    EXPECT_EQ(map[Orv::CString("Parent")], 0);
    ++map[Orv::CString("Parent")];
    ASSERT_EQ(map.GetCount(), 4);
    const char* order[] = {"Type", "Count", "Kids", "Parent"};
    const int values[] = {2, 3, 4, 1};
    for (int p = 0; p < 4; ++p)
    {
        EXPECT_EQ(map.GetKeyAt(p), Orv::CString(order[p]));
        EXPECT_EQ(map.GetValueAt(p), values[p]);
    }
    EXPECT_EQ(map.GetNextPosition(3), -1);
    EXPECT_EQ(map.GetNextPosition(-1), -1);
}

// Counts its living instances, so a test can see when the last counted pointer to one has gone.
class CWrapper : public Orv::CFastObject
{
public:
    static inline int s_live = 0;
    CWrapper() { ++s_live; }
    ~CWrapper() override { --s_live; }
};

// A cache of counted wrappers under 64-bit identifiers, two of them under one identifier.
TEST(MapTest, CountedValuesAreReleasedByRemovalAndDestruction)
{
    {
        Orv::CMap<long long, Orv::CPtr<CWrapper>> cache;
        // The shift leaves the low 32 bits of each identifier zero, so keys cut down to 32 bits
        // would all compare equal.
        for (long long id = 1; id <= 50; ++id)
            cache.Add(id << 33, Orv::CPtr<CWrapper>(new CWrapper));
        cache.Add(7LL << 33, Orv::CPtr<CWrapper>(new CWrapper));
        EXPECT_EQ(CWrapper::s_live, 51);
        EXPECT_EQ(cache.RemoveAllKeys(7LL << 33), 2);
        EXPECT_EQ(CWrapper::s_live, 49);
        // Copying the map copies pointers, not wrappers: each wrapper now has two owners, and
        // clearing the first map destroys none.
        Orv::CMap<long long, Orv::CPtr<CWrapper>> copy(cache);
        EXPECT_EQ((*copy.Lookup(9LL << 33))->GetRefCount(), 2);
        cache.RemoveAll();
        EXPECT_EQ(CWrapper::s_live, 49);
        // Moving transfers ownership without adding references, so the count is back to 1 and the
        // source is empty.
        cache = std::move(copy);
        EXPECT_EQ(copy.GetCount(), 0);
        EXPECT_EQ(cache.GetCount(), 49);
        EXPECT_EQ((*cache.Lookup(9LL << 33))->GetRefCount(), 1);
    }
    EXPECT_EQ(CWrapper::s_live, 0);
}

TEST(HashTableTest, HoldsEachKeyOnceWithDensePositions)
{
    struct CItem
    {
        int payload[4];
    };
    // The vector keeps its size from here on, so the element addresses used as keys stay valid.
    std::vector<CItem> items(1000);
    Orv::CHashTable<const void*> set;
    for (const CItem& item : items)
        EXPECT_TRUE(set.Add(&item));
    for (const CItem& item : items)
        EXPECT_FALSE(set.Add(&item));
    ASSERT_EQ(set.GetCount(), 1000);
    // Going downwards, the entry moved into a freed position has already been examined, so no item
    // with an even index is missed.
    for (int p = set.GetCount() - 1; p >= 0; --p)
    {
        const auto* item = static_cast<const CItem*>(set.GetKeyAt(p));
        if ((item - items.data()) % 2 == 0)
            set.RemoveAt(p);
    }
    EXPECT_EQ(set.GetCount(), 500);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(set.Has(&items[i]), i % 2 == 1) << i;
    EXPECT_TRUE(set.RemoveKey(&items[1]));
    EXPECT_FALSE(set.RemoveKey(&items[1]));
    std::set<const void*> walked;
    for (int p = set.GetFirstPosition(); p != -1; p = set.GetNextPosition(p))
        walked.insert(set.GetKeyAt(p));
    EXPECT_EQ(walked.size(), 499u);
}

// A name table hands out its stored copy, so equal strings share one body.
TEST(HashTableTest, LookupAnswersTheStoredKey)
{
    Orv::CHashTable<Orv::CUnicodeString> names;
    names.Add(Orv::CUnicodeString(L"Table"));
    const Orv::CUnicodeString probe(L"Table");
    const Orv::CUnicodeString* stored = names.Lookup(probe);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, &probe);
    EXPECT_EQ(*stored, probe);
    // Lookup distinguishes case, so the lower-case spelling is not found.
    EXPECT_EQ(names.Lookup(Orv::CUnicodeString(L"table")), nullptr);
    names.RemoveAll();
    EXPECT_TRUE(names.IsEmpty());
    EXPECT_FALSE(names.Has(probe));
}

} // namespace
