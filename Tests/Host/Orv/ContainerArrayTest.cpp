/*
 * Tests the growing, inline, owning and fixed-size arrays, mostly by doing the same operation on a
 * std::vector<int> and comparing the contents. Fill and Values translate between integers and the
 * element type, so one test body serves plain integers, tracked objects and strings. Counters of
 * live elements reveal leaks and double destruction, which the contents alone wouldn't show. These
 * counters are static and shared between tests, so arrays must be destroyed before a counter is
 * expected to be 0.
 */
#include "ContainerTestTypes.h"

#include "Orv/Array.h"
#include "Orv/FastArray.h"
#include "Orv/Object.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ContainerTesting;

namespace
{

// Relies only on GetSize and indexing, so it serves every array class here, including the one that
// holds pointers.
template <class A>
std::vector<int> Values(const A& a)
{
    std::vector<int> out;
    for (int i = 0; i < a.GetSize(); ++i)
        out.push_back(ValueOf(a[i]));
    return out;
}

// Appends consecutive values from first onward: Fill(a, 3, 1) leaves 1, 2, 3.
template <class A>
void Fill(A& a, int n, int first = 0)
{
    using T = typename A::value_type;
    for (int i = 0; i < n; ++i)
        a.Add(Make<T>(first + i));
}

template <class T>
class ArrayOfTest : public testing::Test
{
protected:
    // Runs after the test body has ended and its arrays are gone. A positive count means a leaked
    // element, a negative one an element destroyed twice.
    ~ArrayOfTest() override { EXPECT_EQ(CTracked::s_live, 0) << "elements leaked or destroyed twice"; }
};

// Trivial bytes, an element that checks its own lifetime, and strings owning heap buffers.
using ElementTypes = testing::Types<int, CTracked, Orv::CString>;
TYPED_TEST_SUITE(ArrayOfTest, ElementTypes);

TYPED_TEST(ArrayOfTest, InsertAtEveryPositionAndCountMatchesVector)
{
    for (int size = 0; size <= 9; ++size)
    {
        // The position equal to the size is included, where inserting means appending, and a count
        // of 0 must change nothing. With size 4, position 2 and count 3 the result is 0, 1, 100,
        // 100, 100, 2, 3.
        for (int at = 0; at <= size; ++at)
        {
            for (int n = 0; n <= 3; ++n)
            {
                Orv::CArray<TypeParam> a;
                Fill(a, size);
                std::vector<int> expected = Values(a);
                a.InsertAt(at, Make<TypeParam>(100), n);
                expected.insert(expected.begin() + at, size_t(n), 100);
                EXPECT_EQ(Values(a), expected) << "size " << size << " at " << at << " n " << n;
            }
        }
    }
}

TYPED_TEST(ArrayOfTest, RemoveAtEveryPositionAndCountMatchesVector)
{
    for (int size = 0; size <= 9; ++size)
    {
        for (int at = 0; at <= size; ++at)
        {
            // The count stops at the end of the array. At the position equal to the size only a
            // count of 0 remains, which must be accepted.
            for (int n = 0; n <= size - at; ++n)
            {
                Orv::CArray<TypeParam> a;
                Fill(a, size);
                std::vector<int> expected = Values(a);
                a.RemoveAt(at, n);
                expected.erase(expected.begin() + at, expected.begin() + at + n);
                EXPECT_EQ(Values(a), expected) << "size " << size << " at " << at << " n " << n;
            }
        }
    }
}

// Adding an element of the array itself while the storage moves must copy it before the old storage goes.
TYPED_TEST(ArrayOfTest, AddingOwnElementsAcrossGrowthKeepsThem)
{
    Orv::CArray<TypeParam> a;
    a.Add(Make<TypeParam>(7));
    std::vector<int> expected = {7};
    for (int i = 0; i < 40; ++i)
    {
        a.Add(a[i % a.GetSize()]);
        expected.push_back(expected[size_t(i) % expected.size()]);
        // Here the source lies in the part that is shifted, so it can be overwritten or moved even
        // when the storage stays where it is.
        a.InsertAt(0, a[a.GetSize() - 1]);
        expected.insert(expected.begin(), expected.back());
    }
    // The source range is the array's own storage, which may be replaced while its 81 elements are
    // being appended.
    a.Append(a.GetData(), a.GetSize());
    // The model needs a copy, since std::vector doesn't allow a range of its own iterators to be
    // inserted into itself.
    const std::vector<int> twice = expected;
    expected.insert(expected.end(), twice.begin(), twice.end());
    EXPECT_EQ(Values(a), expected);
}

TYPED_TEST(ArrayOfTest, SetSizeValueInitialisesAndDestroys)
{
    Orv::CArray<TypeParam> a;
    Fill(a, 3, 1);
    a.SetSize(6);
    ASSERT_EQ(a.GetSize(), 6);
    // Elements added by SetSize must equal a value-initialised one, 0 for int, and not hold
    // whatever the memory contained.
    for (int i = 3; i < 6; ++i)
        EXPECT_TRUE(a[i] == TypeParam()) << i;
    a.SetSize(2);
    EXPECT_EQ(Values(a), (std::vector<int>{1, 2}));
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    // RemoveAll gives the storage back as well as destroying the elements, so the data pointer
    // becomes null.
    EXPECT_EQ(a.GetData(), nullptr);
}

TYPED_TEST(ArrayOfTest, CopiesAreIndependentAndMovesEmptyTheSource)
{
    Orv::CArray<TypeParam> a;
    Fill(a, 5);
    Orv::CArray<TypeParam> copy(a);
    copy.RemoveAt(0);
    EXPECT_EQ(Values(a), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Values(copy), (std::vector<int>{1, 2, 3, 4}));

    const TypeParam* storage = a.GetData();
    Orv::CArray<TypeParam> moved(std::move(a));
    // The same address proves that the move handed the storage over and copied no elements.
    EXPECT_EQ(moved.GetData(), storage);
    EXPECT_TRUE(a.IsEmpty());
    a = moved;
    moved = std::move(copy);
    EXPECT_EQ(Values(a), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Values(moved), (std::vector<int>{1, 2, 3, 4}));
    // Copying an array onto itself must not clear the source before reading it.
    a.Copy(a);
    EXPECT_EQ(a.GetSize(), 5);
}

TEST(ArrayTest, CopyOnlyRecordsSurviveAFailedGrowthUnchanged)
{
    {
        Orv::CArray<CFragileRecord> a;
        for (int i = 0; i < 4; ++i)
            a.Add(CFragileRecord(i));
        // If the copies made before the failure weren't destroyed again, the count afterwards
        // would be higher than this one.
        const int liveBefore = CFragileRecord::s_live;
        // The fifth element needs new storage; the third copy of an old element fails.
        CFragileRecord::s_copiesLeft = 3;
        EXPECT_THROW(a.Add(CFragileRecord(4)), std::runtime_error);
        // Lifts the limit on copies, so the same Add can be repeated to show that the array is
        // still usable.
        CFragileRecord::s_copiesLeft = -1;
        EXPECT_EQ(CFragileRecord::s_live, liveBefore);
        EXPECT_EQ(Values(a), (std::vector<int>{0, 1, 2, 3}));
        a.Add(CFragileRecord(4));
        EXPECT_EQ(Values(a), (std::vector<int>{0, 1, 2, 3, 4}));
    }
    EXPECT_EQ(CFragileRecord::s_live, 0);
}

TEST(ArrayTest, MovingAnEmptyArrayOverAFullOneEmptiesIt)
{
    Orv::CArray<int> full;
    for (int i = 0; i < 10; ++i)
        full.Add(i);
    // The source has no elements to hand over, but the ten old ones must still go; a move that
    // skipped an empty source would keep them.
    full = Orv::CArray<int>();
    EXPECT_TRUE(full.IsEmpty());
    full.Add(7);
    EXPECT_EQ(Values(full), std::vector<int>{7});
}

TEST(ArrayTest, RangesOutsideTheArrayAreInternalErrors)
{
    Orv::CArray<int> a;
    Fill(a, 3);
    // With three elements, 3 is the last valid position for an insertion, so 4 is the first one
    // refused. Likewise RemoveAt(2, 2) starts inside the array but would end at 4.
    ORV_EXPECT_INTERNAL_ERROR(a.InsertAt(4, 0));
    ORV_EXPECT_INTERNAL_ERROR(a.InsertAt(-1, 0));
    ORV_EXPECT_INTERNAL_ERROR(a.InsertAt(0, 0, -1));
    ORV_EXPECT_INTERNAL_ERROR(a.RemoveAt(2, 2));
    ORV_EXPECT_INTERNAL_ERROR(a.RemoveAt(-1));
    ORV_EXPECT_INTERNAL_ERROR(a.RemoveAt(0, -1));
    ORV_EXPECT_INTERNAL_ERROR(a.SetSize(-1));
    ORV_EXPECT_INTERNAL_ERROR(a.Append(a.GetData(), -1));
    // The arguments are checked before anything is changed, so the failed calls leave the contents
    // alone.
    EXPECT_EQ(Values(a), (std::vector<int>{0, 1, 2}));
}

TEST(ArrayTest, IndexOutsideTheArrayIsAnInternalErrorInDebugBuilds)
{
#ifdef NDEBUG
    GTEST_SKIP() << "element access is unchecked in release builds";
#else
    Orv::CArray<int> a;
    Fill(a, 2);
    ORV_EXPECT_INTERNAL_ERROR(a[2]);
    ORV_EXPECT_INTERNAL_ERROR(a[-1]);
    Orv::CVector<int, 3> v;
    ORV_EXPECT_INTERNAL_ERROR(v[3]);
#endif
}

// Counts its live objects, so the test can tell a pointee released too early or never from one
// held exactly as long as needed.
class CCounted : public Orv::CFastObject
{
public:
    static inline int s_live = 0;
    explicit CCounted(int v) : value(v) { ++s_live; }
    ~CCounted() override { --s_live; }
    const int value;
};

// Counted pointers moved about by growth, insertion and removal keep exactly one reference each.
TEST(ArrayTest, CountedPointersKeepOneReferenceEach)
{
    {
        Orv::CArray<Orv::CPtr<CCounted>> a;
        for (int i = 0; i < 20; ++i)
            a.Add(Orv::CPtr<CCounted>(new CCounted(i)));
        a.InsertAt(3, Orv::CPtr<CCounted>(new CCounted(100)), 2);
        a.RemoveAt(10, 5);
        a.InsertAt(0, a[a.GetSize() - 1]);
        a.SetSize(30);
        // Twenty objects plus the one holding 100 make 21. RemoveAt drops the pointers to 8
        // through 12, which leaves 16; the extra pointers to 19 and 100 add no objects.
        EXPECT_EQ(CCounted::s_live, 16);
        std::vector<int> values;
        for (const Orv::CPtr<CCounted>& p : a)
        {
            values.push_back(p ? p->value : -1);
            if (p && p->value != 100 && p->value != 19)
            {
                EXPECT_EQ(p->GetRefCount(), 1) << p->value;
            }
        }
        // The 19 stands at both ends of the filled part and the 100 was inserted twice, so these
        // two have two references and are left out of the check above.
        EXPECT_EQ(a[0]->GetRefCount(), 2);
        EXPECT_EQ(a[4]->GetRefCount(), 2);
        const std::vector<int> expected = {19, 0, 1, 2, 100, 100, 3, 4, 5, 6, 7, 13, 14, 15, 16, 17, 18, 19};
        // Cuts off the twelve null pointers added by SetSize(30), which were recorded as -1, and
        // leaves the 18 filled places.
        values.resize(expected.size());
        EXPECT_EQ(values, expected);
        EXPECT_EQ(a[29], nullptr);
    }
    EXPECT_EQ(CCounted::s_live, 0);
}

// Members of different widths, with offsets above 2 to the power 40, show whether whole elements
// are moved: a copy of too few bytes would damage at least one of them.
struct COffsetRecord
{
    long long offset;
    int number;
    short generation;
};

// Tells inline storage from heap storage by checking whether the data pointer falls within the
// bytes of the array object itself.
template <class A>
bool HoldsDataInside(const A& a)
{
    const auto* data = reinterpret_cast<const unsigned char*>(a.GetData());
    const auto* self = reinterpret_cast<const unsigned char*>(&a);
    return data >= self && data < self + sizeof(A);
}

TEST(FastArrayTest, ElementsMoveFromInsideTheObjectToTheHeapIntact)
{
    Orv::CFastArray<COffsetRecord, 3> a;
    for (int i = 0; i < 8; ++i)
    {
        a.Add(COffsetRecord{1000LL * i + (1LL << 40), i, short(-i)});
        // Three elements fit inside the object, so the fourth, at i = 3, moves them all to the
        // heap. Every earlier element is compared again after each step.
        EXPECT_EQ(HoldsDataInside(a), i < 3) << "after " << i + 1 << " elements";
        for (int k = 0; k <= i; ++k)
        {
            EXPECT_EQ(a[k].offset, 1000LL * k + (1LL << 40));
            EXPECT_EQ(a[k].number, k);
            EXPECT_EQ(a[k].generation, -k);
        }
    }
    a.RemoveAll();
    // Once emptied, the array goes back to its inline storage instead of keeping the heap block.
    EXPECT_TRUE(HoldsDataInside(a));
    a.Add(COffsetRecord{5, 5, 5});
    EXPECT_TRUE(HoldsDataInside(a));
    EXPECT_EQ(a[0].number, 5);
}

TEST(FastArrayTest, MovingCopiesInlineElementsAndTakesOverHeapStorage)
{
    Orv::CFastArray<unsigned char, 4> small;
    for (unsigned char c : {'a', 'b', 'c'})
        small.Add(c);
    Orv::CFastArray<unsigned char, 4> movedSmall(std::move(small));
    // Inline elements live inside the source object and can't be handed over, so the move copies
    // them and then empties the source.
    EXPECT_TRUE(HoldsDataInside(movedSmall));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(movedSmall.GetData()), 3), "abc");
    EXPECT_TRUE(small.IsEmpty());

    Orv::CFastArray<unsigned char, 4> big;
    for (int i = 0; i < 100; ++i)
        big.Add((unsigned char)i);
    const unsigned char* storage = big.GetData();
    Orv::CFastArray<unsigned char, 4> movedBig;
    movedBig = std::move(big);
    EXPECT_EQ(movedBig.GetData(), storage);
    EXPECT_TRUE(big.IsEmpty());
    // Having given its heap block away, the source must point at its own inline storage again, or
    // two arrays would share one block.
    EXPECT_TRUE(HoldsDataInside(big));

    Orv::CFastArray<unsigned char, 4> copy(movedBig);
    EXPECT_NE(copy.GetData(), movedBig.GetData());
    ASSERT_EQ(copy.GetSize(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(copy[i], i);

    // Copying between the two array kinds, as the byte-string helpers do.
    Orv::CArray<unsigned char> bytes;
    bytes.Append(movedSmall);
    bytes.Append(copy.GetData(), 2);
    // The five bytes exceed the inline room of four, so this copy also moves the target to the
    // heap.
    movedSmall.Copy(bytes);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(movedSmall.GetData()), 5), std::string("abc\0\1", 5));
}

TEST(FastArrayTest, InsertAndRemoveAcrossTheInlineBoundaryMatchVector)
{
    for (int size = 0; size <= 6; ++size)
    {
        for (int at = 0; at <= size; ++at)
        {
            Orv::CFastArray<int, 3> a;
            Fill(a, size);
            std::vector<int> expected = Values(a);
            // Two more elements take an array of 2 from inside the object to the heap, while one
            // of 0 stays inline and one of 4 is on the heap already.
            a.InsertAt(at, 100, 2);
            expected.insert(expected.begin() + at, 2, 100);
            EXPECT_EQ(Values(a), expected);
            a.RemoveAt(at, 1);
            expected.erase(expected.begin() + at);
            EXPECT_EQ(Values(a), expected) << "size " << size << " at " << at;
        }
    }
}

TEST(PointerArrayTest, OwnsItsPointees)
{
    {
        Orv::CPointerArray<CTracked> a;
        for (int i = 0; i < 6; ++i)
            a.Add(new CTracked(i));
        a.InsertAt(0, new CTracked(10));
        EXPECT_EQ(CTracked::s_live, 7);
        // Removing a pointer deletes its object: the values 0 and 1 go, leaving 10, 2, 3, 4, 5.
        a.RemoveAt(1, 2);
        EXPECT_EQ(CTracked::s_live, 5);
        a.SetAt(0, new CTracked(20));
        // Storing the pointer that is already there must not delete its object, or the array would
        // keep a dangling pointer.
        a.SetAt(0, a[0]);
        EXPECT_EQ(CTracked::s_live, 5);
        EXPECT_EQ(Values(a), (std::vector<int>{20, 2, 3, 4, 5}));
        ORV_EXPECT_INTERNAL_ERROR(a.RemoveAt(4, 2));
        Orv::CPointerArray<CTracked> moved(std::move(a));
        EXPECT_EQ(a.GetCount(), 0);
        EXPECT_EQ(moved.GetCount(), 5);
        // Gives the target an object of its own, which the move assignment must delete; otherwise
        // six would be alive instead of five.
        a.Add(new CTracked(1));
        a = std::move(moved);
        EXPECT_EQ(CTracked::s_live, 5);
        a.RemoveAll();
        EXPECT_EQ(CTracked::s_live, 0);
        // Left in the array on purpose, so that the destructor has something to delete before the
        // final count.
        a.Add(new CTracked(1));
    }
    EXPECT_EQ(CTracked::s_live, 0);
}

TEST(VectorTest, HoldsNValueInitialisedElements)
{
    Orv::CVector<Orv::CString, 256> names;
    // The size belongs to the type, so it can be used in a constant expression without an object.
    static_assert(Orv::CVector<Orv::CString, 256>::GetSize() == 256);
    for (const Orv::CString& s : names)
        EXPECT_TRUE(s.IsEmpty());
    names[255] = Orv::CString("ydieresis");
    EXPECT_EQ(names.GetData()[255], Orv::CString("ydieresis"));
    Orv::CVector<int, 4> v;
    // Plain integers start as 0 without being assigned, which a bare array member left
    // uninitialised would not guarantee.
    for (int x : v)
        EXPECT_EQ(x, 0);
}

} // namespace
