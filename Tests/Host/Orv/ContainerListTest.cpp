/*
 * Exercises the linked list by comparing its contents with plain vectors after inserts, removals
 * and moves. Tests fill a list with 0 to n-1, change it, and read it back through one helper that
 * walks the links in both directions and checks the count. A shared fixture then checks that no
 * tracked element outlives its test.
 */
#include "ContainerTestTypes.h"

#include "Orv/List.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ContainerTesting;

namespace
{

using CTrackedList = Orv::CList<CTracked>;

// The list read forwards and, reversed, backwards: both must give the same sequence.
std::vector<int> Forward(const CTrackedList& list)
{
    std::vector<int> out;
    // GetNext returns the element at pos and moves pos on, leaving it null after the last element,
    // which ends the loop. GetPrev does the same towards the head.
    for (Orv::POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        out.push_back(list.GetNext(pos).Value());
    std::vector<int> backward;
    for (Orv::POSITION pos = list.GetTailPosition(); pos != nullptr;)
        backward.insert(backward.begin(), list.GetPrev(pos).Value());
    EXPECT_EQ(out, backward) << "next and prev links disagree";
    EXPECT_EQ(list.GetCount(), int(out.size()));
    return out;
}

// Steps from the head, so index must be below the element count: index 0 returns the head position
// itself.
Orv::POSITION PositionOf(const CTrackedList& list, int index)
{
    Orv::POSITION pos = list.GetHeadPosition();
    for (int i = 0; i < index; ++i)
        list.GetNext(pos);
    return pos;
}

class ListTest : public testing::Test
{
protected:
    // Runs after the test body has ended and its local lists are destroyed, so a nonzero count
    // means creations and destructions did not balance.
    ~ListTest() override { EXPECT_EQ(CTracked::s_live, 0) << "elements leaked or destroyed twice"; }

    static void Fill(CTrackedList& list, int n)
    {
        for (int i = 0; i < n; ++i)
            list.AddTail(CTracked(i));
    }
};

TEST_F(ListTest, InsertBeforeAndAfterEveryNode)
{
    for (int size = 1; size <= 5; ++size)
    {
        for (int at = 0; at < size; ++at)
        {
            CTrackedList before, after;
            Fill(before, size);
            Fill(after, size);
            std::vector<int> expected;
            for (int i = 0; i < size; ++i)
                expected.push_back(i);

            // With size 3 and at 1, this list becomes 0, 100, 1, 2 and the other one 0, 1, 100, 2.
            // Looping over sizes 1 to 5 covers the head, the tail, inner nodes and the single node
            // that is both ends.
            Orv::POSITION added = before.InsertBefore(PositionOf(before, at), CTracked(100));
            EXPECT_EQ(before.GetAt(added).Value(), 100);
            std::vector<int> expectedBefore = expected;
            expectedBefore.insert(expectedBefore.begin() + at, 100);
            EXPECT_EQ(Forward(before), expectedBefore) << "size " << size << " before " << at;

            after.InsertAfter(PositionOf(after, at), CTracked(100));
            std::vector<int> expectedAfter = expected;
            expectedAfter.insert(expectedAfter.begin() + at + 1, 100);
            EXPECT_EQ(Forward(after), expectedAfter) << "size " << size << " after " << at;
        }
    }
}

TEST_F(ListTest, NullPositionInsertsAtTheEnds)
{
    CTrackedList list;
    // A null position means the head for InsertBefore and the tail for InsertAfter. The list grows
    // as 2, then 1 2, then 1 2 3, and the first call also covers the empty list.
    list.InsertAfter(nullptr, CTracked(2));
    list.InsertBefore(nullptr, CTracked(1));
    list.InsertAfter(nullptr, CTracked(3));
    list.AddHead(CTracked(0));
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.GetHead().Value(), 0);
    EXPECT_EQ(list.GetTail().Value(), 3);
}

TEST_F(ListTest, RemoveAtEveryNode)
{
    for (int size = 1; size <= 5; ++size)
    {
        for (int at = 0; at < size; ++at)
        {
            CTrackedList list;
            Fill(list, size);
            // Size 1 empties the list, so the two adds below must rebuild both ends from nothing.
            // With size 3 and at 1, the list goes from 0, 2 to -5, 0, 2, 50.
            list.RemoveAt(PositionOf(list, at));
            std::vector<int> expected;
            for (int i = 0; i < size; ++i)
            {
                if (i != at)
                    expected.push_back(i);
            }
            EXPECT_EQ(Forward(list), expected) << "size " << size << " at " << at;
            // The list must stay usable at both ends after the removal.
            list.AddHead(CTracked(-5));
            list.AddTail(CTracked(50));
            expected.insert(expected.begin(), -5);
            expected.push_back(50);
            EXPECT_EQ(Forward(list), expected) << "size " << size << " at " << at;
        }
    }
}

TEST_F(ListTest, RemoveHeadAndTailHandBackTheElements)
{
    CTrackedList list;
    Fill(list, 4);
    EXPECT_EQ(list.RemoveHead().Value(), 0);
    EXPECT_EQ(list.RemoveTail().Value(), 3);
    EXPECT_EQ(list.RemoveTail().Value(), 2);
    EXPECT_EQ(list.RemoveHead().Value(), 1);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    // On an empty list these calls must report an internal error and leave the list intact, which
    // the refill below confirms.
    ORV_EXPECT_INTERNAL_ERROR(list.RemoveHead());
    ORV_EXPECT_INTERNAL_ERROR(list.RemoveTail());
    ORV_EXPECT_INTERNAL_ERROR(list.GetHead());
    ORV_EXPECT_INTERNAL_ERROR(list.RemoveAt(nullptr));
    Fill(list, 2);
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 1}));
}

TEST_F(ListTest, MovingHandsOverTheNodes)
{
    CTrackedList list;
    Fill(list, 3);
    // Taken before the move and used on the new owner afterwards, which works only if the move
    // passes on the nodes themselves instead of copying elements.
    Orv::POSITION middle = PositionOf(list, 1);
    CTrackedList moved(std::move(list));
    EXPECT_TRUE(list.IsEmpty());
    moved.SetAt(middle, CTracked(9));
    EXPECT_EQ(Forward(moved), (std::vector<int>{0, 9, 2}));
    // A moved-from list must accept new elements. The 4 added here also gives the move assignment
    // something to release, and the fixture's live count would reveal it if it leaked.
    list.AddTail(CTracked(4));
    list = std::move(moved);
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 9, 2}));
    list.RemoveAll();
    EXPECT_EQ(Forward(list), std::vector<int>{});
}

} // namespace
