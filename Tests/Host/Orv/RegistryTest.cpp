/*
 * Exercises the registry that maps class names to creation functions and object types back to
 * names. Classes enter it by a registrar, whose end removes them again, by a direct function call,
 * or through a table of constant records. The tests follow which registration wins when a name is
 * used twice and what remains after one is withdrawn. The last test covers a registrar that hands
 * out one shared instance, requested first under an arena and then from several threads.
 */
#include "Orv/Registry.h"
#include "Orv/Memory.h"
#include "Orv/Registrars.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>
#include <vector>

namespace
{

class IShape : public virtual Orv::IObject
{
public:
    virtual int Sides() const = 0;
};

class CTriangle : public IShape
{
public:
    int Sides() const override { return 3; }
};

class CSquare : public IShape
{
public:
    int Sides() const override { return 4; }
};

// Asks the list of names rather than the lookup by name, so the tests can check that both agree.
bool isRegistered(const Orv::CUnicodeString& name)
{
    // Kept in a local so that begin and end belong to the same array.
    const Orv::CArray<Orv::CUnicodeString> names = Orv::Testing::GetRegisteredNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(Registry, CreatesRegisteredClassesAndNothingElse)
{
    {
        Orv::CClassRegistrar<CTriangle> registrar(L"Test.Shapes.Triangle");
        EXPECT_TRUE(Orv::IsRegisteredClassName(L"Test.Shapes.Triangle"));
        EXPECT_TRUE(isRegistered(L"Test.Shapes.Triangle"));
        Orv::CPtr<IShape> a = Orv::DynamicPtrCast<IShape>(Orv::DoCreateObject(L"Test.Shapes.Triangle"));
        // A second request builds a second object; only the singleton registrar shares one.
        Orv::CPtr<IShape> b = Orv::DynamicPtrCast<IShape>(Orv::DoCreateObject(L"Test.Shapes.Triangle"));
        ASSERT_TRUE(a && b);
        EXPECT_NE(a.Get(), b.Get());
        EXPECT_EQ(a->Sides(), 3);
        // The creation function hands over exactly one reference.
        EXPECT_EQ(a->GetRefCount(), 1);
        EXPECT_EQ(Orv::GetObjectClassName(a), L"Test.Shapes.Triangle");

        // Names match as a whole and by case: neither the lower-case spelling nor the leading part
        // finds the class.
        EXPECT_FALSE(Orv::DoCreateObject(L"Test.Shapes.triangle"));
        EXPECT_FALSE(Orv::DoCreateObject(L"Test.Shapes"));
        EXPECT_FALSE(Orv::DoCreateObject(L""));
        EXPECT_FALSE(Orv::IsRegisteredClassName(L"Test.Shapes.Circle"));
        Orv::CPtr<CSquare> square(new CSquare);
        // The class name is found by the object's type, so an object of an unregistered class,
        // like a null pointer, gives an empty name.
        EXPECT_TRUE(Orv::GetObjectClassName(square).IsEmpty());
        EXPECT_TRUE(Orv::GetObjectClassName(nullptr).IsEmpty());
    }
    // The registrar's end removes the class.
    EXPECT_FALSE(Orv::IsRegisteredClassName(L"Test.Shapes.Triangle"));
    EXPECT_FALSE(isRegistered(L"Test.Shapes.Triangle"));
    EXPECT_FALSE(Orv::DoCreateObject(L"Test.Shapes.Triangle"));
}

TEST(Registry, UnregisteringATypeRemovesEveryNameOfIt)
{
    // The function returns a plain IObject pointer, which is why the type is passed separately
    // when registering.
    auto create = []() { return Orv::CPtr<Orv::IObject>(static_cast<Orv::IObject*>(new CSquare)); };
    Orv::RegisterCreateObjectFunction(create, typeid(CSquare), L"Test.Square");
    Orv::RegisterCreateObjectFunction(create, typeid(CSquare), L"Test.Quadrate");
    Orv::CClassRegistrar<CTriangle> other(L"Test.Triangle");
    EXPECT_TRUE(Orv::DoCreateObject(L"Test.Quadrate"));
    // Direct registrations have no owner that ends them, so they are withdrawn by hand. One call
    // by type removes both names and leaves the triangle alone.
    Orv::UnregisterCreateObjectFunction(typeid(CSquare));
    EXPECT_FALSE(Orv::IsRegisteredClassName(L"Test.Square"));
    EXPECT_FALSE(Orv::IsRegisteredClassName(L"Test.Quadrate"));
    EXPECT_TRUE(Orv::IsRegisteredClassName(L"Test.Triangle"));
}

TEST(Registry, NameRegisteredAgainTakesTheNewClass)
{
    Orv::CClassRegistrar<CTriangle> first(L"Test.Polygon");
    // The later registration takes the name over in both directions, from name to class and from
    // type to name.
    Orv::CClassRegistrar<CSquare> second(L"Test.Polygon");
    Orv::CPtr<IShape> shape = Orv::DynamicPtrCast<IShape>(Orv::DoCreateObject(L"Test.Polygon"));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->Sides(), 4);
    EXPECT_EQ(Orv::GetObjectClassName(shape), L"Test.Polygon");
    // The earlier class lost its name with it.
    Orv::CPtr<CTriangle> triangle(new CTriangle);
    EXPECT_TRUE(Orv::GetObjectClassName(triangle).IsEmpty());
}

// Constant records, as a module's class table holds them.
const Orv::CClassRecord tableTriangle{L"Test.Table.Shape", &Orv::CreateNew<CTriangle>, &typeid(CTriangle)};
const Orv::CClassRecord tableSquare{L"Test.Table.Square", &Orv::CreateNew<CSquare>, &typeid(CSquare)};
// The registry is handed just the two ends of this array and reads the records later, so the table
// must live until it is unregistered.
const Orv::CClassRecord* const classTable[] = {&tableTriangle, &tableSquare};

// Zero means that the name gave no shape, which differs from the 3 and 4 of the real classes.
int sidesOf(const wchar_t* name)
{
    Orv::CPtr<IShape> shape = Orv::DynamicPtrCast<IShape>(Orv::DoCreateObject(name));
    return shape ? shape->Sides() : 0;
}

TEST(Registry, ClassTableCountsAsRegisteredWhereItWasHandedOver)
{
    {
        // Each name is claimed twice. Shape goes to CSquare here and then to the table's
        // CTriangle; Square goes to the table's CSquare and then to CTriangle below. The later
        // claim wins, so both must report 3 sides. A table placed by the time it is read would
        // come last and give 4 for Square.
        Orv::CClassRegistrar<CSquare> before(L"Test.Table.Shape");
        Orv::RegisterClassTable(std::begin(classTable), std::end(classTable));
        Orv::CClassRegistrar<CTriangle> after(L"Test.Table.Square");
        // The table, read at this first request, comes after the registration before it and before the
        // one after it.
        EXPECT_EQ(sidesOf(L"Test.Table.Shape"), 3);
        EXPECT_EQ(sidesOf(L"Test.Table.Square"), 3);
        EXPECT_TRUE(isRegistered(L"Test.Table.Shape"));

        // Taking the table back leaves the name that another registration holds now.
        Orv::UnregisterClassTable(std::begin(classTable), std::end(classTable));
        // The name does not fall back to the earlier registrar, although that one is still in
        // scope.
        EXPECT_FALSE(Orv::IsRegisteredClassName(L"Test.Table.Shape"));
        EXPECT_EQ(sidesOf(L"Test.Table.Square"), 3);
    }
    EXPECT_FALSE(Orv::IsRegisteredClassName(L"Test.Table.Square"));

    // A table taken back before any request never registers anything.
    Orv::RegisterClassTable(std::begin(classTable), std::end(classTable));
    // The pending table has to be dropped too, or the next question would still read it.
    Orv::UnregisterClassTable(std::begin(classTable), std::end(classTable));
    EXPECT_FALSE(Orv::IsRegisteredClassName(L"Test.Table.Shape"));
    EXPECT_FALSE(isRegistered(L"Test.Table.Square"));

    // Read by any question, here the name of an object's class.
    Orv::RegisterClassTable(std::begin(classTable), std::end(classTable));
    Orv::CPtr<CSquare> square(new CSquare);
    EXPECT_EQ(Orv::GetObjectClassName(square), L"Test.Table.Square");
    Orv::UnregisterClassTable(std::begin(classTable), std::end(classTable));
    // The object outlives its registration; it merely has no registered name any more.
    EXPECT_TRUE(Orv::GetObjectClassName(square).IsEmpty());
}

TEST(Registry, ExceptionOfACreationFunctionPassesThrough)
{
    // The return type is spelled out because the body raises and has no return statement to deduce
    // it from.
    Orv::RegisterCreateObjectFunction([]() -> Orv::CPtr<Orv::IObject> { ORV_INTERNAL_ERROR(); },
                                      typeid(CSquare), L"Test.Failing");
    ORV_EXPECT_INTERNAL_ERROR(Orv::DoCreateObject(L"Test.Failing"));
    Orv::UnregisterCreateObjectFunction(typeid(CSquare));
}

// Shares its name with a class in another unit. Types told apart by the text of their names could
// be confused here.
class CTwin : public virtual Orv::IObject
{
};

} // namespace

// In RegistryTwinClass.cpp: another CTwin of another unit's anonymous namespace.
void RegisterOtherTwin();
// The other class can be named only inside its own unit, so that unit has to do the registering
// and unregistering.
void UnregisterOtherTwin();

namespace
{

TEST(Registry, SameNamedClassesOfDifferentUnitsStayApart)
{
    Orv::CClassRegistrar<CTwin> mine(L"Test.Twin.Mine");
    RegisterOtherTwin();
    Orv::CPtr<Orv::IObject> other = Orv::DoCreateObject(L"Test.Twin.Other");
    Orv::CPtr<CTwin> own(new CTwin);
    // Created with new instead of through the registry, so the name must come from the type
    // itself.
    EXPECT_EQ(Orv::GetObjectClassName(own), L"Test.Twin.Mine");
    EXPECT_EQ(Orv::GetObjectClassName(other), L"Test.Twin.Other");
    UnregisterOtherTwin();
    EXPECT_FALSE(Orv::IsRegisteredClassName(L"Test.Twin.Other"));
    // Removing the other twin must not take this one along.
    EXPECT_TRUE(Orv::IsRegisteredClassName(L"Test.Twin.Mine"));
    EXPECT_EQ(Orv::GetObjectClassName(own), L"Test.Twin.Mine");
}

// Atomic, because threads that wrongly built a second instance could raise it at the same time.
std::atomic<int> servicesBuilt{0};

// Stands for a shared service: its constructor allocates text and calls back into the registry,
// and both have to work while the single instance is being built.
class CServices : public virtual Orv::IObject
{
public:
    CServices() : Name("services built on the heap")
    {
        ++servicesBuilt;
        // Creating further objects from inside the constructor must not deadlock.
        Helper = Orv::DoCreateObject(L"Test.Singleton.Helper");
    }
    Orv::CString Name;
    Orv::CPtr<Orv::IObject> Helper;
};

TEST(Registry, SingletonRegistrarHandsOutOneInstanceBuiltOnTheHeap)
{
    // Registered before the first request, because the constructor of CServices looks this class
    // up.
    Orv::CClassRegistrar<CTriangle> helper(L"Test.Singleton.Helper");
    Orv::CSingletonClassRegistrar<CServices> registrar(L"Test.Singleton.Services");
    Orv::CPtr<CServices> first;
    {
        // The first request comes from inside an arena, which then goes away.
        Orv::CStackManager arena;
        // Declared after the arena, so it ends first and the previous manager is current again
        // before the arena releases its blocks.
        Orv::CMemoryManagerSwitcher use(&arena);
        first = Orv::DynamicPtrCast<CServices>(Orv::DoCreateObject(L"Test.Singleton.Services"));
    }
    ASSERT_TRUE(first);
    // The arena is gone by now. Had the object or its text been allocated there, this would read
    // released memory, so the text shows that the build used the heap.
    EXPECT_EQ(first->Name, "services built on the heap");
    EXPECT_TRUE(first->Helper);

    // Sized in advance so that each thread writes its own element without a lock. Plain pointers
    // are enough for comparing, since first keeps the instance alive.
    std::vector<Orv::IObject*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i]()
                             { seen[i] = Orv::DoCreateObject(L"Test.Singleton.Services").Get(); });
    for (std::thread& t : threads)
        t.join();
    // Compared as IObject pointers, because the address of that base may differ from the address
    // of the CServices object.
    for (Orv::IObject* p : seen)
        EXPECT_EQ(p, static_cast<Orv::IObject*>(first.Get()));
    // One construction in total, for the request under the arena and the eight from the threads.
    EXPECT_EQ(servicesBuilt, 1);
}

} // namespace
