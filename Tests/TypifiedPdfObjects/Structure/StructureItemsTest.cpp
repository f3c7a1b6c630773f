// Structure trees built out of memory: unloadable elements and their archive records, the parent tree,
// and the root's pending and packed elements.

#include "TypedTesting.h"

#include "CatalogObjectImpl.h"
#include "PdfNames.h"
#include "StructureItems.h"
#include "StructureTreeRootDictImpl.h"

#include "Orv/Archive.h"
#include "Orv/Files.h"
#include "Orv/Registrars.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <string>

using namespace Pagewright;

namespace
{

// The inner block destroys the archive before the buffer is read, so the bytes are taken only when
// writing has finished.
std::string archived(const Orv::IObject* object)
{
    Orv::CMemoryFile file;
    {
        Orv::CArchive archive(&file, Orv::CArchive::store);
        archive.WriteObject(object);
    }
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), size_t(file.GetLength()));
}

Orv::CPtr<Orv::IObject> restored(const std::string& bytes)
{
    Orv::CMemoryFile file;
    file.Write(bytes.data(), int(bytes.size()));
    // Writing leaves the position at the end of the file, so it has to go back to the start before
    // the archive can load anything.
    file.Seek(0, Orv::CBaseFile::begin);
    Orv::CArchive archive(&file, Orv::CArchive::load);
    return archive.ReadObject();
}

// Type, unique id, id, page and children, recursively.
std::string describe(IStructureElementDictUnloadable& element)
{
    // A child that is only an id is printed like an element, since it can be read as one with
    // default fields: id 0 gives "4:-1:0:-1()". The function calls itself for each level, so it
    // suits small trees only.
    std::string text = std::to_string(element.GetType()) + ":" + std::to_string(element.GetUniqueId()) + ":" +
                       std::to_string(element.GetId()) + ":" + std::to_string(element.GetPage()) + "(";
    for (int i = 0; i < element.GetChildrenCount(); ++i)
        text += (i ? " " : "") + describe(*element.GetChildAsStructureTreeItem(i));
    return text + ")";
}

// Another registered class whose name is as long as the element's.
class CNotAnElement : public Orv::IObject
{
public:
    // Nothing is read or written, as the class only has to be found by its name in a record.
    void Serialize(Orv::CArchive&) override {}
};
// Registration lets the archive create the class from its name. Both names have 42 characters, so
// one can replace the other in a record without moving the bytes that follow.
const Orv::CClassRegistrar<CNotAnElement>
    notAnElementRegistrar(L"Pagewright.Tests.NotAStructureElement.Xyzw");

TEST(StructureElementUnloadable, NewElementsAndChildren)
{
    // A new element is a Div, which is the 4 in the text, and its unique id, id and page are -1
    // for unset.
    CStructureElementDictUnloadable element;
    EXPECT_EQ(describe(element), "4:-1:-1:-1()");
    EXPECT_EQ(element.GetTreeItemType(), 1);
    // Ids and elements share one list of children in the order they were added, so an index counts
    // both kinds. Either kind can be asked for as the other: an id read as an element is a Div,
    // and an element read as an id gives -1.
    element.AddStructureAsStructureID(7);
    IStructureElementDictUnloadable* child = element.AddChildAsStructureTreeItem();
    child->SetType(steP);
    element.AddStructureAsStructureID(9);
    ASSERT_EQ(element.GetChildrenCount(), 3);
    EXPECT_EQ(element.GetChildAsStructureID(0), 7);
    EXPECT_EQ(element.GetChildAsStructureTreeItem(0)->GetType(), steDiv);
    EXPECT_EQ(element.GetChildAsStructureID(1), -1);
    EXPECT_EQ(element.GetChildAsStructureTreeItem(1), child);
    // The later children move down by one, so the paragraph is now child 0 and id 9 is child 1.
    element.RemoveChild(0);
    EXPECT_EQ(describe(element), "4:-1:-1:-1(19:-1:-1:-1() 4:-1:9:-1())");
    element.RemoveAllChildren();
    EXPECT_EQ(element.GetChildrenCount(), 0);
}

TEST(StructureElementUnloadable, ArchiveRecordKeepsTheWholeSubtreeAndRefusesDamage)
{
    Orv::CPtr<CStructureElementDictUnloadable> top(new CStructureElementDictUnloadable);
    top->SetType(steSect);
    // Eight different bytes make the id easy to find in the record, where it is stored lowest byte
    // first. Its decimal form is the 72623859790382856 expected below.
    top->SetUniqueId(0x0102030405060708LL);
    top->SetPage(12);
    IStructureElementDictUnloadable* paragraph = top->AddChildAsStructureTreeItem();
    paragraph->SetType(steP);
    paragraph->SetUniqueId(1);
    paragraph->SetPage(12);
    paragraph->AddStructureAsStructureID(0);
    IStructureElementDictUnloadable* span = paragraph->AddChildAsStructureTreeItem();
    span->SetType(steSpan);
    span->SetUniqueId(2);
    span->SetPage(14);
    span->AddStructureAsStructureID(3);
    top->AddStructureAsStructureID(5);
    const std::string bytes = archived(top.Get());

    Orv::CPtr<IStructureElementDictUnloadable> back =
        Orv::DynamicPtrCast<IStructureElementDictUnloadable>(restored(bytes));
    ASSERT_TRUE(back);
    EXPECT_EQ(describe(*back), describe(*top));
    EXPECT_EQ(describe(*back), "3:72623859790382856:-1:12(19:1:-1:12(4:-1:0:-1() 31:2:-1:14(4:-1:3:-1())) "
                               "4:-1:5:-1())");

    // Version, child count and child class sit at known places: right before the unique id, 16 bytes
    // after it, and in the first child's class name.
    const size_t uniqueId = bytes.find("\x08\x07\x06\x05\x04\x03\x02\x01");
    ASSERT_NE(uniqueId, std::string::npos);
    std::string version = bytes;
    version[uniqueId - 2] = 1;
    ORV_EXPECT_CHECK(restored(version), Orv::ERR_BAD_ARCHIVE_VERSION);
    std::string negative = bytes;
    // Four FF bytes are -1 as a signed count. The id itself takes 8 of the 16 bytes skipped, so
    // the count starts 8 bytes after the id ends.
    negative.replace(uniqueId + 16, 4, "\xFF\xFF\xFF\xFF");
    ORV_EXPECT_CHECK(restored(negative), Orv::ERR_BAD_ARCHIVE);
    const std::string name = "Pagewright.CStructureElementDictUnloadable";
    std::string other = bytes;
    // The first match is the top element's class name. Searching again from one character later
    // finds the child's, so the top still loads and only the child has the wrong class.
    const size_t child = other.find(name, other.find(name) + 1);
    ASSERT_NE(child, std::string::npos);
    other.replace(child, name.size(), "Pagewright.Tests.NotAStructureElement.Xyzw");
    ORV_EXPECT_CHECK(restored(other), Orv::ERR_BAD_ARCHIVE);
    // The cuts run from an empty record upwards in steps of 7 and stay below the full length, so
    // they fall within different fields. Each has to give the archive error and not a partial
    // tree.
    for (size_t size = 0; size < bytes.size(); size += 7)
        ORV_EXPECT_CHECK(restored(bytes.substr(0, size)), Orv::ERR_BAD_ARCHIVE);
}

// A client may build a tree deeper than the call stack: archiving, restoring and releasing it walk
// levels, not calls. A held descendant keeps its own children when the top is released.
TEST(StructureElementUnloadable, DeepTreesAreArchivedAndReleasedLevelByLevel)
{
    const int depth = 100000;
    Orv::CPtr<CStructureElementDictUnloadable> top(new CStructureElementDictUnloadable);
    Orv::CPtr<IStructureElementDictUnloadable> held;
    IStructureElementDictUnloadable* element = top.Get();
    for (int level = 0; level < depth; ++level)
    {
        // Every level gets its own number as unique id and as child 0, and the next level as child
        // 1, so a level that is lost or swapped shows up in the walk below.
        element->SetUniqueId(level);
        element->AddStructureAsStructureID(level);
        element = element->AddChildAsStructureTreeItem();
        // The element has already moved on to the new child, so the one held lies at level 50001
        // when the top is level 0.
        if (level == depth / 2)
            held = element;
    }
    element->SetType(steSpan);
    const std::string bytes = archived(top.Get());
    Orv::CPtr<IStructureElementDictUnloadable> back =
        Orv::DynamicPtrCast<IStructureElementDictUnloadable>(restored(bytes));
    ASSERT_TRUE(back);
    IStructureElementDictUnloadable* walked = back.Get();
    for (int level = 0; level < depth; ++level)
    {
        ASSERT_EQ(walked->GetChildrenCount(), 2) << level;
        ASSERT_EQ(walked->GetUniqueId(), level);
        ASSERT_EQ(walked->GetChildAsStructureID(0), level);
        walked = walked->GetChildAsStructureTreeItem(1);
    }
    EXPECT_EQ(walked->GetChildrenCount(), 0);
    EXPECT_EQ(walked->GetType(), steSpan);
    // Archiving the restored tree again must give the same bytes, which compares the whole tree
    // without a recursive walk.
    EXPECT_EQ(archived(back.Get()), bytes);
    // Cut short inside the deepest levels, the record is refused.
    ORV_EXPECT_CHECK(restored(bytes.substr(0, bytes.size() - 5)), Orv::ERR_BAD_ARCHIVE);
    // Both trees are released here. The held element has an owner of its own, so it outlives the
    // top.
    back = nullptr;
    top = nullptr;
    int below = 0;
    // Levels 50001 to 99999 have two children each and the last level has none, so the walk down
    // from the held element counts 49999.
    for (IStructureElementDictUnloadable* kept = held.Get(); kept->GetChildrenCount() == 2;
         kept = kept->GetChildAsStructureTreeItem(1))
        ++below;
    EXPECT_EQ(below, depth - depth / 2 - 1);
}

TEST(ParentTreeUnloadable, EntriesOfPagesAndOfObjects)
{
    // AddValuesObject and AddObjectParent take a key, while AddValue takes the position of an
    // entry: key 5 is entry 0 and key 6 is entry 1. An element of -1 is kept as a value and counts
    // like the others.
    CParentNumberTreeDictUnloadable tree;
    tree.AddValuesObject(5);
    tree.AddValue(0, 12);
    tree.AddValue(0, -1);
    tree.AddObjectParent(6, 30);
    ASSERT_EQ(tree.GetCount(), 2);
    EXPECT_EQ(tree.GetKey(0), 5);
    EXPECT_FALSE(tree.IsObjectParent(0));
    EXPECT_EQ(tree.GetValuesCount(0), 2);
    EXPECT_EQ(tree.GetValue(0, 0), 12);
    EXPECT_EQ(tree.GetValue(0, 1), -1);
    EXPECT_TRUE(tree.IsObjectParent(1));
    EXPECT_EQ(tree.GetValue(1, 0), 30);
    // Positions are checked at both ends, so 2, which equals the count, is refused just as -1 is.
    ORV_EXPECT_INTERNAL_ERROR(tree.AddValue(2, 1));
    ORV_EXPECT_INTERNAL_ERROR(tree.AddValue(-1, 1));
    ORV_EXPECT_INTERNAL_ERROR(tree.GetValue(0, 2));
    ORV_EXPECT_INTERNAL_ERROR(tree.GetKey(2));
    // An object's entry names one element.
    ORV_EXPECT_INTERNAL_ERROR(tree.AddValue(1, 31));
}

TEST(StructureTreeRootUnloadable, PendingElementsArePackedIntoTheDocumentsStore)
{
    // The object starts with an empty dictionary, so the /Type seen afterwards comes from
    // FillRequiredFields alone.
    TypedTesting::CDocumentImage image("1 0 obj\n<< >>\nendobj\n");
    CPdfObject* object = image.Object(1);
    Orv::CPtr<CStructureTreeRootDictImpl> root(
        new CStructureTreeRootDictImpl(Orv::CPtr<CPdfObject>(object), image.Cache()));
    root->FillRequiredFields();
    EXPECT_EQ(image.Body(1), "<</Type /StructTreeRoot>>");
    EXPECT_EQ(root->GetTreeItemType(), StructureTreeRootItem);
    EXPECT_EQ(root->GetMinVersion(), PdfVersion13);

    // Added elements stay pending in memory until they are packed. They can be read by position
    // while pending, but the count covers packed ones only.
    for (int i = 0; i < 3; ++i)
        root->AddStructureElementsItemUnloadable()->SetUniqueId(10 + i);
    EXPECT_EQ(root->GetStructureElementsItemUnloadableCount(), 0) << "pending elements do not count";
    EXPECT_EQ(root->GetStructureElementsItemUnloadable(2)->GetUniqueId(), 12);
    root->PackUnloadableItems();
    EXPECT_EQ(root->GetStructureElementsItemUnloadableCount(), 3);
    // With nothing pending, packing again neither adds nor repeats an element.
    root->PackUnloadableItems();
    EXPECT_EQ(root->GetStructureElementsItemUnloadableCount(), 3);
    // Packing empties the pending list, so position 0 no longer exists there. Packed elements are
    // read through LoadUnloadableItem instead.
    ORV_EXPECT_INTERNAL_ERROR(root->GetStructureElementsItemUnloadable(0));
    // A second batch goes behind the first, so ids 13 and 14 take positions 3 and 4 and the order
    // of adding is kept across packs.
    root->AddStructureElementsItemUnloadable()->SetUniqueId(13);
    IStructureElementDictUnloadable* last = root->AddStructureElementsItemUnloadable();
    last->SetUniqueId(14);
    last->AddStructureAsStructureID(2);
    root->PackUnloadableItems();
    ASSERT_EQ(root->GetStructureElementsItemUnloadableCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(root->LoadUnloadableItem(i)->GetUniqueId(), 10 + i);
    // Each load builds a new object from the packed record, so two loads of one position are equal
    // in content but are different objects. The caller holds them through its own pointers.
    const Orv::CPtr<IStructureElementDictUnloadable> first = root->LoadUnloadableItem(4);
    const Orv::CPtr<IStructureElementDictUnloadable> second = root->LoadUnloadableItem(4);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(describe(*first), describe(*second));
    EXPECT_EQ(first->GetChildAsStructureID(0), 2);
    ORV_EXPECT_INTERNAL_ERROR(root->LoadUnloadableItem(5));
    ORV_EXPECT_INTERNAL_ERROR(root->LoadUnloadableItem(-1));

    // Reading never creates the parent tree. Once it is created, both calls give the same one.
    EXPECT_EQ(root->GetParentTreeUnloadable(), nullptr);
    IParentNumberTreeDictUnloadable& tree = root->GetOrCreateParentTreeUnloadable();
    EXPECT_EQ(&tree, &root->GetOrCreateParentTreeUnloadable());
    EXPECT_EQ(root->GetParentTreeUnloadable(), &tree);
    // The total is kept as it was set and is not worked out from the elements: five are packed
    // here, yet it reads 40.
    root->SetStructureElementsTotalCount(40);
    EXPECT_EQ(root->GetStructureElementsTotalCount(), 40);
}

TEST(StructureTreeRootUnloadable, AnObjectWithoutADictionaryHasNoRoot)
{
    // The object exists but holds the number 5. The constructor refuses it, and a null object too,
    // so a root wrapper is never made without a dictionary behind it.
    TypedTesting::CDocumentImage image("1 0 obj\n5\nendobj\n");
    ORV_EXPECT_INTERNAL_ERROR(
        CStructureTreeRootDictImpl(Orv::CPtr<CPdfObject>(image.Object(1)), image.Cache()));
    ORV_EXPECT_INTERNAL_ERROR(CStructureTreeRootDictImpl(Orv::CPtr<CPdfObject>(), image.Cache()));
}

TEST(StructureTreeRootUnloadable, TheCatalogHandsOutOneRootAlwaysAnIndirectObject)
{
    // A direct root moves into an object of its own; a missing one is made.
    TypedTesting::CDocumentImage image(
        "1 0 obj\n<< /Type /Catalog /StructTreeRoot << /Type /StructTreeRoot "
        "/RoleMap << >> >> >>\nendobj\n2 0 obj\n<< /Type /Catalog >>\nendobj\n");
    // The image has two objects, so new ones are numbered from 3: catalog 1 gets its root in
    // object 3 and catalog 2, on the next pass, in object 4. The expected number therefore depends
    // on the order of this loop.
    for (int number : {1, 2})
    {
        Orv::CPtr<CCatalogObjectImpl> catalog(
            new CCatalogObjectImpl(Orv::CPtr<CPdfObject>(image.Object(number)), image.Cache()));
        // Asking for the root does not make one, so the second catalog gives null here.
        IStructureTreeRootDict* direct = catalog->GetStructTreeRoot();
        EXPECT_EQ(direct != nullptr, number == 1);
        IStructureTreeRootDict& root = catalog->GetOrCreateStructTreeRoot();
        EXPECT_EQ(&root, catalog->GetStructTreeRoot());
        EXPECT_EQ(&root, &catalog->GetOrCreateStructTreeRoot());
        const int made = number + 2;
        EXPECT_EQ(image.Body(number), "<</Type /Catalog /StructTreeRoot " + std::to_string(made) + ",0R>>");
        EXPECT_EQ(image.Body(made),
                  number == 1 ? "<</Type /StructTreeRoot /RoleMap <<>>>>" : "<</Type /StructTreeRoot>>");
        // Its state lives in the wrapper the catalog gives every time.
        root.SetStructureElementsTotalCount(7 + number);
        // The count is not written to the dictionary, so it would be lost if the catalog made a
        // new wrapper for each call.
        EXPECT_EQ(catalog->GetStructTreeRoot()->GetStructureElementsTotalCount(), 7 + number);
    }
}

} // namespace
