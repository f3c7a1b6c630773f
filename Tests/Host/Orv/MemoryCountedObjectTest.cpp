/*
 * Checks the life of reference-counted objects through CPtr, from the first reference to the
 * deletion by the last release. The test classes count their living instances in one global, which
 * every test that looks at it expects to find back at zero. Copying, moving, attaching, casting
 * and use from several threads are each checked against the object's own count. The last test
 * covers objects on the stack, whose lifetime is set by their scope instead of the count.
 */
#include "Orv/Archive.h"
#include "Orv/Files.h"
#include "Orv/Object.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{

// Raised by constructors and lowered by destructors. A plain int is enough because the threads
// below copy pointers but create no objects.
int g_alive = 0;

class IShape : public virtual Orv::IObject
{
public:
    virtual int Corners() const = 0;
};

class IColoured : public virtual Orv::IObject
{
public:
    virtual int Colour() const = 0;
};

// Both interfaces derive virtually from IObject, so the object has one IObject part and one count,
// whichever interface a pointer uses.
class CSquare : public IShape, public IColoured
{
public:
    CSquare() { ++g_alive; }
    ~CSquare() override { --g_alive; }
    int Corners() const override { return 4; }
    int Colour() const override { return 7; }
};

class CCircle : public IShape
{
public:
    CCircle() { ++g_alive; }
    ~CCircle() override { --g_alive; }
    int Corners() const override { return 0; }
};

class CFastThing : public Orv::CFastObject
{
public:
    CFastThing() { ++g_alive; }
    ~CFastThing() override { --g_alive; }
};

TEST(MemoryCountedObject, LastReleaseDeletesTheObject)
{
    {
        // A new object starts at zero and CPtr adds the first reference, hence the 1 below.
        Orv::CPtr<IShape> a(new CSquare);
        EXPECT_EQ(a->GetRefCount(), 1);
        Orv::CPtr<IShape> b = a;
        EXPECT_EQ(a->GetRefCount(), 2);
        // The move passes b's reference to c, so the count stays at 2, now for a and c.
        Orv::CPtr<IShape> c = std::move(b);
        EXPECT_EQ(b.Get(), nullptr);
        EXPECT_EQ(a->GetRefCount(), 2);
        c = nullptr;
        EXPECT_EQ(a->GetRefCount(), 1);
        a = a; // self-assignment keeps the object
        EXPECT_EQ(g_alive, 1);
        EXPECT_EQ(a->Corners(), 4);
    }
    EXPECT_EQ(g_alive, 0);
}

TEST(MemoryCountedObject, AttachAndDetachHandOverAReference)
{
    auto* raw = new CCircle;
    // Attach takes over a reference without adding one, so the raw pointer must own one first.
    raw->AddRef();
    {
        Orv::CPtr<IShape> p;
        p.Attach(raw);
        EXPECT_EQ(raw->GetRefCount(), 1);
        IShape* back = p.Detach();
        EXPECT_FALSE(p);
        EXPECT_EQ(back->GetRefCount(), 1);
        // Handed back so that the end of p releases it; a detached reference has no other owner to
        // do that.
        p.Attach(back);
    }
    EXPECT_EQ(g_alive, 0);
}

TEST(MemoryCountedObject, DynamicPtrCastFindsInterfacesOrGivesNull)
{
    Orv::CPtr<Orv::IObject> square(static_cast<IShape*>(new CSquare));
    Orv::CPtr<Orv::IObject> circle(static_cast<IShape*>(new CCircle));
    Orv::CPtr<IColoured> coloured = Orv::DynamicPtrCast<IColoured>(square);
    ASSERT_TRUE(coloured);
    EXPECT_EQ(coloured->Colour(), 7);
    // The cast pointer holds a reference of its own on the same object.
    EXPECT_EQ(square->GetRefCount(), 2);
    EXPECT_FALSE(Orv::DynamicPtrCast<IColoured>(circle));
    EXPECT_FALSE(Orv::DynamicPtrCast<IColoured>(Orv::CPtr<Orv::IObject>()));
    Orv::CPtr<Orv::IObject> up = coloured; // to the virtual base
    // Both pointers lead to the single shared IObject part, so their addresses agree although the
    // cast went by way of IColoured.
    EXPECT_EQ(up.Get(), square.Get());
}

TEST(MemoryCountedObject, CountsSurviveConcurrentReferences)
{
    Orv::CPtr<IShape> shared(new CSquare);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                // Each round adds and drops one reference. A lost update among the 40000 rounds
                // would leave a wrong count or delete the object early.
                for (int i = 0; i < 10000; ++i)
                    Orv::CPtr<IShape> copy = shared;
            });
    // The count is steady only after all threads have ended.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(shared->GetRefCount(), 1);
    shared = nullptr;
    EXPECT_EQ(g_alive, 0);
}

TEST(MemoryCountedObject, FastObjectsAreCountedToo)
{
    {
        Orv::CPtr<CFastThing> a(new CFastThing);
        Orv::CPtr<CFastThing> b = a;
        EXPECT_EQ(a->GetRefCount(), 2);
    }
    EXPECT_EQ(g_alive, 0);
}

TEST(MemoryCountedObject, DefaultSerializeIsAnInternalError)
{
    // CCircle does not override Serialize, so the call reaches the inherited one.
    Orv::CPtr<IShape> p(new CCircle);
    Orv::CMemoryFile file;
    Orv::CArchive archive(&file, Orv::CArchive::store);
    ORV_EXPECT_INTERNAL_ERROR(p->Serialize(archive));
}

} // namespace

TEST(MemoryCountedObject, AStackObjectOutlivesThePointersThatBorrowItAndMustNotBeLeftReferenced)
{
    {
        // The stack object holds one reference itself, so a borrowing pointer takes the count from
        // 1 to 2 and back and never triggers a delete.
        Orv::CStackObject<CSquare> square;
        EXPECT_EQ(g_alive, 1);
        {
            Orv::CPtr<IShape> borrowed(&square);
            EXPECT_EQ(borrowed->Corners(), 4);
        }
        EXPECT_EQ(g_alive, 1); // the last borrowed reference went, the object stays
        EXPECT_EQ(square.GetRefCount(), 1);
    }
    EXPECT_EQ(g_alive, 0);
    // The statement runs in a child process, so the abort and the reference left behind do not
    // touch this one.
    EXPECT_DEATH(
        {
            IShape* kept = nullptr;
            {
                Orv::CStackObject<CSquare> square;
                kept = &square;
                kept->AddRef();
            }
        },
        "destroyed while still referenced");
}
