/*
 * Builds small page trees from PDF source text, queries or changes them through the typed nodes
 * and pages, and compares the outcome with object bodies and with a walk of the tree. CTree parses
 * the text, makes object 1 the catalog and takes the root from it; the tests then fetch nodes and
 * pages by object number. Comparing bodies shows both what a change wrote and that mere reading
 * wrote nothing. New objects are numbered after the highest number in the source, so the expected
 * 11 or 12 depends on the objects listed there.
 */
#include "PageTreeTesting.h"

#include "Orv/Exceptions.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using PageTreeTesting::Number;
using PageTreeTesting::Walk;

namespace
{

// Root 2 holds node 3 (pages 4 and 5) and page 6; the attributes stand at every level.
const char* const treeObjects =
    "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
    "2 0 obj <</Type/Pages/Kids[3 0 R 6 0 R]/Count 3/MediaBox[0 0 612 792]/Rotate 90/Resources 9 0 R>> "
    "endobj\n"
    "3 0 obj <</Type/Pages/Parent 2 0 R/Kids[4 0 R 5 0 R]/Count 2/CropBox[10 10 600 780]"
    "/Resources<</Font<</F1 10 0 R>>>>>> endobj\n"
    "4 0 obj <</Type/Page/Parent 3 0 R>> endobj\n"
    "5 0 obj <</Type/Page/Parent 3 0 R/MediaBox[0 0 100 200]/Rotate 0>> endobj\n"
    "6 0 obj <</Type/Page/Parent 2 0 R/Resources<<>>>> endobj\n"
    "9 0 obj <</Font<<>>>> endobj\n"
    "10 0 obj <</Type/Font>> endobj\n";

// A parsed document with its page tree at hand. Each test, or each row of a table, makes its own,
// because changes stay in the document and use up object numbers.
struct CTree
{
    explicit CTree(const std::string& objects = treeObjects) : image(objects)
    {
        // The cache must know the catalog before it is asked for the root, since the pages are
        // reached through it.
        image.Cache().SetRoot(image.Object(1));
        root = image.Cache().GetRoot()->GetPages();
    }
    IPagesTreeItem* Item(int number)
    {
        // KidOf takes the implementation class, hence the cast. It is given the tree's root
        // whichever node really lists the object, so items at any depth, and even pages that no
        // node lists, can be fetched by number.
        auto* root = static_cast<CPagesObjectImpl*>(this->root);
        return CPagesObjectImpl::KidOf(*root, image.Object(number));
    }
    // The cast to a reference throws when the number belongs to a page, so a wrong number fails
    // the test at once.
    IPagesObject& Node(int number) { return dynamic_cast<IPagesObject&>(*Item(number)); }

    TypedTesting::CDocumentImage image;
    IPagesObject* root = nullptr;
};

Orv::CArray<int> order(std::initializer_list<int> values)
{
    Orv::CArray<int> array;
    for (int value : values)
        array.Add(value);
    return array;
}

// Gives a box as "left bottom right top", the order of the numbers in the PDF array, or "none"
// when the getter finds no box. Fractions are cut off, so it suits only boxes with whole numbers.
std::string box(IPagesTreeItem& item, bool media)
{
    CFloatRect rect;
    if (!(media ? item.GetMediaBox(rect) : item.GetCropBox(rect)))
        return "none";
    return std::to_string(int(rect.left)) + " " + std::to_string(int(rect.bottom)) + " " +
           std::to_string(int(rect.right)) + " " + std::to_string(int(rect.top));
}

} // namespace

TEST(PageTree, InheritableAttributesComeFromTheNearestHolder)
{
    CTree tree;
    ASSERT_NE(tree.root, nullptr);
    struct Row
    {
        int page;
        const char* media;
        const char* crop;
        int rotate;
    };
    // Each attribute is searched for by itself: page 4 finds /CropBox in node 3, but goes on to
    // root 2 for /MediaBox and /Rotate.
    const Row rows[] = {
        {4, "0 0 612 792", "10 10 600 780", 90}, // everything inherited, from two levels
        {5, "0 0 100 200", "10 10 600 780", 0},  // own box and own /Rotate 0 hide the root's
        {6, "0 0 612 792", "none", 90},          // no crop box anywhere above: no fall-back
    };
    for (const Row& row : rows)
    {
        IPagesTreeItem& page = *tree.Item(row.page);
        EXPECT_EQ(box(page, true), row.media) << row.page;
        EXPECT_EQ(box(page, false), row.crop) << row.page;
        EXPECT_EQ(page.GetRotate(), row.rotate) << row.page;
    }
    // Reading wrote nothing into the pages.
    EXPECT_EQ(tree.image.Body(4), "<</Type /Page /Parent 3,0R>>");
}

// Bleed, trim and art boxes are the page's own: a node's is not inherited, any two opposite corners are
// read, and a box that is no four numbers is none.
TEST(PageTree, BleedTrimAndArtBoxesAreThePagesOwn)
{
    // The bleed box of page 3 starts at its upper right corner and must come out as 10 20 600 780;
    // its art box has only three numbers.
    CTree tree(
        "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
        "2 0 obj <</Type/Pages/Kids[3 0 R 4 0 R]/Count 2/MediaBox[0 0 612 792]/BleedBox[1 1 2 2]"
        "/TrimBox[1 1 2 2]/ArtBox[1 1 2 2]>> endobj\n"
        "3 0 obj <</Type/Page/Parent 2 0 R/BleedBox[600 780 10 20]/TrimBox[5 5 100.5 100]/ArtBox[0 0 1]>> "
        "endobj\n"
        "4 0 obj <</Type/Page/Parent 2 0 R>> endobj\n");
    const auto boxes = [&tree](int number)
    {
        auto& page = dynamic_cast<IPageObject&>(*tree.Item(number));
        std::string text;
        // The getters run in the order bleed, trim, art, which is the order of the expected text.
        // The numbers are not cut to integers here, so the 100.5 of the trim box stays visible.
        for (bool (IPageObject::*get)(CFloatRect&) const :
             {&IPageObject::GetBleedBox, &IPageObject::GetTrimBox, &IPageObject::GetArtBox})
        {
            CFloatRect rect;
            text += (page.*get)(rect)
                        ? "[" + std::to_string(rect.left) + " " + std::to_string(rect.bottom) + " " +
                              std::to_string(rect.right) + " " + std::to_string(rect.top) + "] "
                        : "none ";
        }
        return text;
    };
    EXPECT_EQ(boxes(3),
              "[10.000000 20.000000 600.000000 780.000000] [5.000000 5.000000 100.500000 100.000000] "
              "none ");
    // Page 4 has no such boxes, and the three that stand in root 2 must not show through.
    EXPECT_EQ(boxes(4), "none none none ");
}

TEST(PageTree, CyclesOfParentsEndTheWalkUp)
{
    // Page 5 is listed by no node but names 2 as its parent, so the walk up goes 5, 2, 3 and would
    // come back to 2 for ever if visited nodes were not noticed.
    CTree tree("1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
               "2 0 obj <</Type/Pages/Parent 3 0 R/Kids[4 0 R]/Count 1>> endobj\n"
               "3 0 obj <</Type/Pages/Parent 2 0 R/Kids[2 0 R]/Count 1>> endobj\n"
               "4 0 obj <</Type/Page/Parent 4 0 R>> endobj\n"
               "5 0 obj <</Type/Page/Parent 2 0 R>> endobj\n");
    EXPECT_EQ(box(*tree.Item(4), true), "none"); // its own parent
    EXPECT_EQ(box(*tree.Item(5), true), "none"); // 2 and 3 each other's parent
    EXPECT_EQ(tree.Item(5)->GetRotate(), 0);
    // Nothing is inherited: the defaults are written, so that a new parent's values do not apply.
    tree.Item(5)->CopyInheretedProperties();
    // Resources and rotation have defaults that can be written; a media box has none, so none
    // appears.
    EXPECT_EQ(tree.image.Body(5), "<</Type /Page /Parent 2,0R /Resources <<>> /Rotate 0>>");
    // The whole-document check goes up and down the cycles once.
    TypedTesting::CRecordingCallback callback(2);
    tree.image.Cache().CheckStructureIntegrity(callback);
    // The wording of the reports is left open; what matters is that the check returns and has
    // found something.
    EXPECT_NE(callback.Reports(), "");
}

TEST(PageTree, CountsFollowEveryChangeOfTheKids)
{
    struct Row
    {
        const char* name;
        void (*change)(CTree&);
        const char* pages;
    };
    // A new page gets number 11, as 10 is the highest in the source. A new node adds nothing to
    // the expected text, because the walk lists pages and the node has none.
    const Row rows[] = {
        {"add a page to the inner node", [](CTree& t) { t.Node(3).AddKidsItem(PagesTreePage); }, "4 5 11 6"},
        {"add a node", [](CTree& t) { t.root->AddKidsItem(PagesTreeNode); }, "4 5 6"},
        {"remove the inner node", [](CTree& t) { t.root->RemoveKidsItem(0); }, "6"},
        {"remove a page", [](CTree& t) { t.Node(3).RemoveKidsItem(1); }, "4 6"},
        {"delete both pages of the node",
         [](CTree& t)
         {
             // Index 0 is used twice because page 5 moves up once page 4 is gone; node 3 still has
             // that page, so it is there for the second call.
             t.Node(3).DeleteKidsItem(0);
             t.Node(3).DeleteKidsItem(0);
         },
         "6"},
        {"insert first", [](CTree& t) { t.Node(3).InsertItem(t.Item(6), 0); }, "6 4 5 6"},
        {"insert last", [](CTree& t) { t.Node(3).InsertItem(t.Item(6), 2); }, "4 5 6 6"},
        {"swap", [](CTree& t) { t.Node(3).SwapKidsItems(0, 1); }, "5 4 6"},
        {"renumber",
         [](CTree& t) {
             // Node 3 moves behind page 6 and takes its pages along, so 4 and 5 keep their order.
             t.root->RenumberKids(order({1, 0}));
         },
         "6 4 5"},
        {"remove all", [](CTree& t) { t.root->RemoveAllKidsItems(); }, ""},
    };
    for (const Row& row : rows)
    {
        CTree tree;
        row.change(tree);
        // A page listed twice (inserted without being removed) counts twice; the walk checks counts.
        std::string walked = Walk(*tree.root);
        // An inserted page 6 is listed by node 3 and by the root, but its /Parent can name only
        // one of them, so the walk adds a " !parent" remark. The text is cut there; without a
        // remark, find gives npos and the whole text stays.
        if (std::string(row.name).rfind("insert", 0) == 0)
            walked = walked.substr(0, walked.find(" !parent"));
        EXPECT_EQ(walked, row.pages) << row.name;
    }
}

TEST(PageTree, DeletingTheLastPageRemovesEmptiedNodesButKeepsTheRoot)
{
    CTree tree("1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
               "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj\n"
               "3 0 obj <</Type/Pages/Parent 2 0 R/Kids[4 0 R]/Count 1>> endobj\n"
               "4 0 obj <</Type/Page/Parent 3 0 R>> endobj\n");
    // Without page 4 node 3 is empty and leaves the root's /Kids too, which takes /Count from 1 to
    // 0. The root is then empty as well, but the catalog still refers to it.
    tree.Node(3).DeleteKidsItem(0);
    EXPECT_EQ(tree.image.Body(2), "<</Type /Pages /Kids [] /Count 0>>");
}

TEST(PageTree, BadArgumentsChangeNothingAndFail)
{
    CTree tree;
    const std::string before = tree.image.Body(3);
    // Node 3 has two kids, so a page can be inserted at 0, 1 or 2, where 2 means after the last.
    ORV_EXPECT_INTERNAL_ERROR(tree.Node(3).InsertItem(tree.Item(6), 3));
    // The order names position 0 twice and 1 never, so it is no permutation: one kid would be
    // doubled or lost.
    ORV_EXPECT_INTERNAL_ERROR(tree.Node(3).RenumberKids(order({0, 0})));
    // A swap needs two kids that exist, so index 2 is already too large here, though an insertion
    // would take it.
    ORV_EXPECT_INTERNAL_ERROR(tree.Node(3).SwapKidsItems(0, 2));
    // A node may not go below itself.
    ORV_EXPECT_INTERNAL_ERROR(tree.Node(3).AddKidsItem(tree.root));
    EXPECT_EQ(tree.image.Body(3), before);
}

TEST(PageTree, AMovedPageKeepsWhatItInherited)
{
    CTree tree;
    IPagesTreeItem& page = *tree.Item(4);
    IPagesObject& fresh = *dynamic_cast<IPagesObject*>(tree.root->AddKidsItem(PagesTreeNode));
    // Removing takes the page out of /Kids but leaves its object alive, so the reference taken
    // above can still be handed to the new node.
    tree.Node(3).RemoveKidsItem(0);
    // Resources must come from node 3, the nearest holder, and not from object 9 at the root. The
    // crop box also comes from node 3, the media box and the rotation from root 2.
    fresh.AddKidsItem(&page);
    // Attributes of the old ancestors are the page's own now; the indirect resources stay shared by
    // reference, the direct ones are the page's own copy.
    EXPECT_EQ(tree.image.Body(4), "<</Type /Page /Parent 11,0R /Resources <</Font <</F1 10,0R>>>> "
                                  "/MediaBox [0 0 612 792] /CropBox [10 10 600 780] /Rotate 90>>");
    // The new node was added after page 6, so its page is walked last.
    EXPECT_EQ(Walk(*tree.root), "5 6 4");
}

// A reference of the page's own that does not resolve yet (its object is still to be copied) is the
// page's value, not a missing one: moving the page keeps it.
TEST(PageTree, AMovedPageKeepsItsOwnReferencesThatDoNotResolveYet)
{
    std::string objects = treeObjects;
    // The 36 characters are the object's text and the one space after it, so endobj then follows
    // the closing brackets directly. The length must be kept in step with the searched text if
    // either is edited.
    objects.replace(objects.find("4 0 obj <</Type/Page/Parent 3 0 R>>"), 36,
                    "4 0 obj <</Type/Page/Parent 3 0 R/Resources 77 0 R/MediaBox 78 0 R>>");
    CTree tree(objects);
    IPagesTreeItem& page = *tree.Item(4);
    IPagesObject& fresh = *dynamic_cast<IPagesObject*>(tree.root->AddKidsItem(PagesTreeNode));
    tree.Node(3).RemoveKidsItem(0);
    fresh.AddKidsItem(&page);
    // Objects 77 and 78 exist nowhere in the source, yet both references stay as written. Only the
    // crop box and the rotation, which the page lacks, are filled in from its ancestors.
    EXPECT_EQ(tree.image.Body(4), "<</Type /Page /Parent 11,0R /Resources 77,0R /MediaBox 78,0R "
                                  "/CropBox [10 10 600 780] /Rotate 90>>");
}

TEST(PageTree, InheritedResourcesAreReadWhereTheyStandAndNeverCopiedIntoThePages)
{
    CTree tree;
    // Gives the dictionary behind a resources interface, or null for none, so that the comparisons
    // below are of addresses: an equal copy would not pass.
    auto dictOf = [](IResourcesDict* resources)
    { return resources != nullptr ? dynamic_cast<CPdfTypifiedItem&>(*resources).Dict() : nullptr; };
    const CPdfDictionary* nodeResources =
        tree.image.Object(3)->GetObjectBody()->AsDict()->GetValue(PdfNames::Resources)->AsDict();
    EXPECT_EQ(dictOf(tree.Item(4)->GetResources()), nodeResources);
    // The page's own /Resources is empty but present, and that is enough to hide the root's.
    EXPECT_EQ(dictOf(tree.Item(6)->GetResources()),
              tree.image.Object(6)->GetObjectBody()->AsDict()->GetValue(PdfNames::Resources));
    // The root's resources lie in object 9.
    EXPECT_EQ(dictOf(tree.root->GetResources()), tree.image.Object(9)->GetObjectBody()->AsDict());
    // A whole-document check walks every page and still writes nothing into them.
    TypedTesting::CRecordingCallback callback(2);
    tree.image.Cache().CheckStructureIntegrity(callback);
    EXPECT_EQ(tree.image.Body(4), "<</Type /Page /Parent 3,0R>>");
    EXPECT_EQ(tree.image.Body(5), "<</Type /Page /Parent 3,0R /MediaBox [0 0 100 200] /Rotate 0>>");
}

TEST(PageTree, ResourcesOfTheirOwnAreMadeOnlyWhereNoneIsInherited)
{
    // The number 7 is no dictionary, so page 3 counts as having no resources, and the root has
    // none to inherit.
    CTree tree("1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
               "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj\n"
               "3 0 obj <</Type/Page/Parent 2 0 R/Resources 7>> endobj\n");
    IPagesTreeItem& page = *tree.Item(3);
    EXPECT_EQ(page.GetResources(), nullptr);
    // The new dictionary takes the place of the 7 under the same key, and the second call must
    // find it again.
    IResourcesDict& made = page.GetOrCreateResources();
    EXPECT_EQ(&page.GetOrCreateResources(), &made);
    EXPECT_EQ(tree.image.Body(3), "<</Type /Page /Parent 2,0R /Resources <<>>>>");
    // Set shares the very dictionary; null stores an empty one.
    tree.root->SetResources(&made);
    EXPECT_EQ(tree.root->GetResources(), &made);
    tree.root->SetResources(nullptr);
    // The root now has a dictionary other than the one it shared with page 3.
    EXPECT_NE(tree.root->GetResources(), &made);
    EXPECT_EQ(tree.image.Body(2), "<</Type /Pages /Kids [3,0R] /Count 1 /Resources <<>>>>");
}

TEST(PageTree, TheDocumentsPlaceholderResourcesAreOneDictionaryOfNoObject)
{
    CTree tree;
    CPdfDocument& document = tree.image.Document();
    // Counted before the dictionary is made, so that the last comparison shows that no object was
    // added for it.
    const int objects = document.Count();
    // The plain getter only looks and makes nothing, so it answers null until the creating call
    // has run.
    EXPECT_EQ(document.GetFakeResources(), nullptr);
    IResourcesDict& fake = document.GetOrCreateFakeResources();
    EXPECT_EQ(&document.GetOrCreateFakeResources(), &fake);
    EXPECT_EQ(document.GetFakeResources(), &fake);
    EXPECT_EQ(document.Count(), objects);
}

TEST(PageTree, APageChecksForAMediaBoxAndResourcesOfItsOwnOrInherited)
{
    struct Row
    {
        int page;
        const char* reports;
    };
    // The root gives resources but no media box: page 4 therefore lacks just the box, while page 3
    // has all it needs.
    CTree tree("1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
               "2 0 obj <</Type/Pages/Kids[3 0 R 4 0 R 5 0 R]/Count 3/Resources<<>>>> endobj\n"
               "3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 10 10]>> endobj\n"
               "4 0 obj <</Type/Page/Parent 2 0 R>> endobj\n"
               "5 0 obj <</Parent 2 0 R/MediaBox[0 0 10 10]>> endobj\n");
    const Row rows[] = {
        {3, ""},
        {4, "0,4,"},                                             // no media box anywhere
        {5, "0,4,Type in Object: 5 0 obj; 0,3,Object: 5 0 obj"}, // no /Type
    };
    for (const Row& row : rows)
    {
        TypedTesting::CRecordingCallback callback(2);
        // The check answers true even for the pages with findings; what it found is told through
        // the callback alone.
        EXPECT_TRUE(dynamic_cast<CPageObjectImpl&>(*tree.Item(row.page)).CheckIntegrity(callback));
        EXPECT_EQ(callback.Reports(), row.reports) << row.page;
    }
}

TEST(PageTree, ContentStreamsAreAddedAtTheirPosition)
{
    struct Row
    {
        const char* contents;
        int index;
        const char* after;
    };
    // The result is an array in every row: a missing /Contents becomes an array of one, and a
    // single reference is first put into an array, before or after the new stream as the index
    // says.
    const Row rows[] = {
        {"", 0, "[12,0R]"},
        {"/Contents 5 0 R", 0, "[12,0R 5,0R]"},
        {"/Contents 5 0 R", 1, "[5,0R 12,0R]"},
        {"/Contents[5 0 R 6 0 R]", 1, "[5,0R 12,0R 6,0R]"},
        {"/Contents[5 0 R 6 0 R]", 9, "[5,0R 6,0R 12,0R]"}, // past the end: last
    };
    for (const Row& row : rows)
    {
        // Nothing refers to object 11; as the highest number in the source it makes the added
        // stream 12 in every row.
        CTree tree(std::string("1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
                               "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj\n"
                               "3 0 obj <</Type/Page/Parent 2 0 R") +
                   row.contents +
                   ">> endobj\n5 0 obj <</Length 0>> stream\n\nendstream endobj\n"
                   "6 0 obj <</Length 0>> stream\n\nendstream endobj\n11 0 obj <<>> endobj\n");
        auto& page = dynamic_cast<IPageObject&>(*tree.Item(3));
        IStreamObject& added = page.AddContentsItemAt(row.index);
        // The added object has no stream data until somebody sets it.
        EXPECT_EQ(added.GetStream(), nullptr) << row.contents;
        EXPECT_EQ(tree.image.Describe(
                      tree.image.Object(3)->GetObjectBody()->AsDict()->GetValue(PdfNames::Contents)),
                  row.after)
            << row.contents;
        // An index past the end is looked up at the last place: for 9 with three items that is 2.
        EXPECT_EQ(page.GetContentsItem(row.index < page.GetContentsCount() ? row.index
                                                                           : page.GetContentsCount() - 1),
                  &added)
            << row.contents;
    }
    CTree tree;
    // Too large an index means the end, but a negative one is refused.
    ORV_EXPECT_INTERNAL_ERROR(dynamic_cast<IPageObject&>(*tree.Item(4)).AddContentsItemAt(-1));
}
