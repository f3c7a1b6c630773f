/*
 * Tests a bit set for values from 0 to 65535 that allocates its storage page by page, and the
 * rounding of rational numbers. Set contents are compared by walking them in ascending order, and
 * single pages are inspected to show what was allocated.
 */
#include "Orv/PagedBitSet.h"
#include "Orv/Rational.h"

#include "OrvTesting/OrvTesting.h"

#include <vector>

namespace
{

// Both GetFirst and GetNext signal the end with a negative value, so an empty set gives an empty
// vector.
std::vector<int> members(const Orv::CPagedBitSet& set)
{
    std::vector<int> values;
    for (int v = set.GetFirst(); v >= 0; v = set.GetNext(v))
        values.push_back(v);
    return values;
}

} // namespace

TEST(PagedBitSet, HoldsValuesInPagesAllocatedOnFirstUse)
{
    Orv::CPagedBitSet set;
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(set.GetFirst(), -1);
    // Values on both sides of a word edge (31, 32) and a page edge (255, 256), plus the largest,
    // added out of order.
    for (unsigned v : {5u, 0u, 255u, 256u, 65535u, 31u, 32u})
        set.Add(v);
    EXPECT_EQ(members(set), (std::vector<int>{0, 5, 31, 32, 255, 256, 65535}));
    EXPECT_EQ(set.GetCount(), 7);
    EXPECT_TRUE(set.Contains(256));
    EXPECT_FALSE(set.Contains(257));
    EXPECT_FALSE(set.Contains(70000));
    EXPECT_TRUE(set.GetPage(0) != nullptr);
    // A page covers 256 values, so page 2 would hold 512 to 767, and none of those was added.
    EXPECT_TRUE(set.GetPage(2) == nullptr);
    // 65535 / 32 = 2047 and 2047 mod 8 = 7, with bit 31 set.
    EXPECT_EQ(set.GetPage(255)[7], 0x80000000u) << "bit v mod 32 of word (v / 32) mod 8";
    ORV_EXPECT_INTERNAL_ERROR(set.Add(65536));

    set.Remove(65535);
    Orv::CPagedBitSet copy(set);
    EXPECT_TRUE(copy.GetPage(255) == nullptr) << "a copy takes only pages with members";
    EXPECT_TRUE(copy == set);
    copy.Add(1000);
    EXPECT_FALSE(copy == set);
    copy = set;
    EXPECT_EQ(members(copy), members(set));
    copy.RemoveAll();
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(Rational, KeepsAPositiveDenominatorAndRoundsHalvesUpward)
{
    const Orv::rational half(-1, -2);
    EXPECT_EQ(half.numerator(), 1);
    EXPECT_EQ(half.denominator(), 2);
    const Orv::rational negative(3, -4);
    EXPECT_EQ(negative.numerator(), -3);
    EXPECT_EQ(negative.denominator(), 4);
    EXPECT_EQ(half.Scale(3), 2);   // 1.5
    EXPECT_EQ(half.Scale(-3), -1); // -1.5 rounds upward
    EXPECT_EQ(Orv::RoundDivide(11, 2), 6);
    EXPECT_EQ(Orv::RoundDivide(-11, 2), -5);
    // 18540 / 2048 is about 9.05, which rounds to 9.
    EXPECT_EQ(Orv::RoundDivide(10 * 1854, 2048), 9);

    ORV_EXPECT_CHECK(Orv::rational(1, 0), Orv::ERR_DIVIDE_ZERO);
    ORV_EXPECT_CHECK(Orv::RoundDivide(1, 0), Orv::ERR_DIVIDE_ZERO);
}
