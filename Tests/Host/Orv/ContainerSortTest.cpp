/*
 * Runs the quick sort on arrays and raw ranges and compares the results with std::sort or fixed
 * answers. The same random records are sorted once by number and once by text, with one comparator
 * returning bool and the other the sign of an int.
 */
#include "Orv/FastArray.h"
#include "Orv/Sort.h"
#include "Orv/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{

struct CRecord
{
    int sortKey;
    Orv::CString key;
};

// Keys compared as strcmp compares them, answering the sign as an int.
int CompareKeys(const CRecord& a, const CRecord& b)
{
    return std::strcmp(a.key.c_str(), b.key.c_str());
}

TEST(SortTest, SortsWithBoolAndSignComparators)
{
    std::mt19937 random(7);
    for (int count : {0, 1, 2, 3, 16, 17, 100, 1000})
    {
        std::vector<int> reference;
        Orv::CArray<CRecord> byRank, byKey;
        for (int i = 0; i < count; ++i)
        {
            const int v = int(random() % 50);
            reference.push_back(v);
            // The text follows from the number alone, so it can be recomputed after sorting. The
            // numbers 2 and 3 give k838 and k757, so the two sort orders differ.
            const std::string text = "k" + std::to_string(v * 7919 % 1000);
            byRank.Add(CRecord{v, Orv::CString(text.c_str())});
            byKey.Add(CRecord{v, Orv::CString(text.c_str())});
        }
        // Here true means that a goes first, while the next call signals that with a negative int.
        // As true converts to 1, the sort must tell the two result kinds apart.
        Orv::doQuickSort(byRank, [](const CRecord& a, const CRecord& b) { return a.sortKey < b.sortKey; });
        Orv::doQuickSort(byKey, CompareKeys);

        std::sort(reference.begin(), reference.end());
        std::vector<int> ranks;
        // Recomputing the text from the number shows that records were moved whole.
        for (const CRecord& r : byRank)
        {
            ranks.push_back(r.sortKey);
            EXPECT_EQ(r.key, Orv::CString(("k" + std::to_string(r.sortKey * 7919 % 1000)).c_str()));
        }
        EXPECT_EQ(ranks, reference) << count;

        std::vector<std::string> keys, expectedKeys;
        for (const CRecord& r : byKey)
            keys.push_back(r.key.c_str());
        for (int v : reference)
            expectedKeys.push_back("k" + std::to_string(v * 7919 % 1000));
        std::sort(expectedKeys.begin(), expectedKeys.end(),
                  [](const std::string& a, const std::string& b)
                  { return std::strcmp(a.c_str(), b.c_str()) < 0; });
        EXPECT_EQ(keys, expectedKeys) << count;
    }
}

TEST(SortTest, SortsRawRangesAndSmallBufferArrays)
{
    Orv::CFastArray<unsigned char, 8> bytes;
    for (unsigned char c : std::string("pagewright"))
        bytes.Add(c);
    // Negative when a is larger, which sorts downwards. The ten letters exceed the 8 in the
    // array's type.
    Orv::doQuickSort(bytes, [](unsigned char a, unsigned char b) { return int(b) - int(a); });
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetSize())),
              "wtrpihggea");

    int numbers[] = {5, -1, 3, 3, 0};
    // Only the first four numbers are in range; the final 0 must stay last, though a full sort
    // would place it second.
    Orv::doQuickSort(numbers, 4, [](int a, int b) { return a < b; });
    EXPECT_EQ(std::vector<int>(numbers, numbers + 5), (std::vector<int>{-1, 3, 3, 5, 0}));
}

} // namespace
