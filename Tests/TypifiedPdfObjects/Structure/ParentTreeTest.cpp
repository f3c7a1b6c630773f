// The parent tree over whole number trees: pairs of every leaf in key order, values of every form, new
// keys in order with their leaves' limits, and damaged trees.

#include "StructureTreeTesting.h"

#include "IParentNumberTreeDict.h"
#include "StructureElementDictImpl.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using StructureTesting::CTree;

namespace
{

// "key:values" per pair, values as the elements' /S ("-" for null or no element).
std::string pairs(IParentNumberTreeDict& tree)
{
    std::string text;
    for (int i = 0; i < tree.GetNumsCount(); ++i)
    {
        text += (i ? " " : "") + std::to_string(tree.GetNumsKey(i)) + ":";
        for (int j = 0; j < tree.GetValuesObjectCount(i); ++j)
        {
            IStructureElementDict* element = tree.GetValuesObject(i, j);
            text += element == nullptr ? "-" : std::to_string(element->GetType());
        }
    }
    return text;
}

// Elements 10 (P, 19), 11 (Span, 31) and 12 (Figure, 39).
const char* elements = "10 0 obj\n<< /S /P >>\nendobj\n11 0 obj\n<< /S /Span >>\nendobj\n"
                       "12 0 obj\n<< /S /Figure >>\nendobj\n";

TEST(ParentTree, TreesOfKidsAreReadWhole)
{
    // Two levels, a referenced value array, an object's single element, a kid that is no dictionary and a
    // kid that leads back to the root.
    CTree tree(std::string("2 0 obj\n<< /Type /StructTreeRoot /ParentTree 3 0 R >>\nendobj\n"
                           "3 0 obj\n<< /Kids [4 0 R 5 0 R 7 3 0 R] >>\nendobj\n"
                           "4 0 obj\n<< /Limits [0 1] /Nums [0 [10 0 R null 11 0 R] 1 6 0 R] >>\nendobj\n"
                           "5 0 obj\n<< /Limits [5 8] /Kids [8 0 R] >>\nendobj\n"
                           "6 0 obj\n[12 0 R]\nendobj\n"
                           "8 0 obj\n<< /Limits [5 8] /Nums [5 12 0 R 8 << /S /P >>] >>\nendobj\n") +
               elements);
    IParentNumberTreeDict& parents = *tree.Root().GetParentTree();
    EXPECT_EQ(pairs(parents), "0:19-31 1:39 5:39 8:19");
    EXPECT_EQ(parents.GetIndexByKey(5), 2);
    EXPECT_EQ(parents.GetIndexByKey(6), -1);
    EXPECT_EQ(parents.GetNumsKey(4), -1);
    EXPECT_EQ(parents.GetValuesObject(4, 0), nullptr);

    // New keys go in order into the leaf that covers them; limits follow, up to the root's kids.
    EXPECT_EQ(parents.AddValuesObject(3), 2);
    EXPECT_EQ(parents.AddValuesObject(9), 5);
    EXPECT_EQ(parents.AddValuesObject(5), 3);
    parents.AddValue(2, parents.GetValuesObject(0, 0));
    EXPECT_EQ(pairs(parents), "0:19-31 1:39 3:19 5:39 8:19 9:");
    EXPECT_EQ(tree.Body(4), "<</Limits [0 3] /Nums [0 [10,0R null 11,0R] 1 6,0R 3 [10,0R]]>>");
    EXPECT_EQ(tree.Body(5), "<</Limits [5 9] /Kids [8,0R]>>");
    EXPECT_EQ(tree.Body(8), "<</Limits [5 9] /Nums [5 12,0R 8 <</S /P>> 9 []]>>");
    parents.RemoveNumsItem(5);
    EXPECT_EQ(tree.Body(5), "<</Limits [5 8] /Kids [8,0R]>>");
    parents.RemoveAllNumsItems();
    EXPECT_EQ(parents.GetNumsCount(), 0);
    EXPECT_EQ(tree.Body(3), "<</Nums []>>");
}

TEST(ParentTree, ValuesOfEveryForm)
{
    CTree tree(std::string("2 0 obj\n<< /Type /StructTreeRoot /ParentTree << /Nums [0 [] 1 6 0 R 2 10 0 R "
                           "3 << /S /P >> 4 7 5] >> >>\nendobj\n6 0 obj\n[11 0 R 12 0 R]\nendobj\n") +
               elements);
    IParentNumberTreeDict& parents = *tree.Root().GetParentTree();
    EXPECT_EQ(parents.GetNumsCount(), 5);
    EXPECT_EQ(pairs(parents), "0: 1:3139 2:19 3:19 4:");
    EXPECT_EQ(parents.GetValuesObject(2, 1), nullptr);
    IStructureElementDict* direct = parents.GetValuesObject(3, 0);

    parents.RemoveValuesObject(1, 0);
    EXPECT_EQ(tree.Body(6), "[12,0R]");
    parents.RemoveValuesObject(3, 5);
    EXPECT_EQ(pairs(parents), "0: 1:39 2:19 3: 4:");
    // An object's single element becomes the first of an array when another one joins it.
    IStructureElementDict* added = parents.AddValue(2, parents.GetValuesObject(1, 0));
    EXPECT_EQ(added, parents.GetValuesObject(1, 0));
    EXPECT_EQ(parents.AddValue(4, nullptr), nullptr);
    parents.RemoveAllValuesObjects(1);
    EXPECT_EQ(pairs(parents), "0: 1: 2:1939 3: 4:-");
    EXPECT_EQ(tree.Body(6), "[12,0R]");

    // Elements without their object, and pairs outside the tree, are refused before anything changes.
    ORV_EXPECT_INTERNAL_ERROR(parents.AddValue(0, direct));
    ORV_EXPECT_INTERNAL_ERROR(parents.AddValue(5, nullptr));
    CTree other("2 0 obj\n<< /Type /StructTreeRoot /K << /S /P >> >>\nendobj\n");
    ORV_EXPECT_INTERNAL_ERROR(parents.AddValue(0, other.Root().GetStructureElementsItem(0)));
    EXPECT_EQ(pairs(parents), "0: 1: 2:1939 3: 4:-");
}

TEST(ParentTree, NewTreesKeepTheirKeysSortedAndUnique)
{
    CTree tree(std::string("2 0 obj\n<< /Type /StructTreeRoot >>\nendobj\n") + elements);
    IParentNumberTreeDict& parents = tree.Root().GetOrCreateParentTree();
    EXPECT_EQ(parents.GetNumsCount(), 0);
    EXPECT_EQ(parents.GetIndexByKey(0), -1);
    EXPECT_EQ(parents.AddValuesObject(5), 0);
    EXPECT_EQ(parents.AddValuesObject(2), 0);
    EXPECT_EQ(parents.AddValuesObject(5), 1);
    EXPECT_EQ(parents.GetIndexByKey(2), 0);
    ORV_EXPECT_INTERNAL_ERROR(parents.AddValue(2, nullptr));
    EXPECT_EQ(tree.Body(2), "<</Type /StructTreeRoot /ParentTree <</Nums [2 [] 5 []]>>>>");
    TypedTesting::CRecordingCallback callback(1);
    EXPECT_TRUE(parents.CheckIntegrity(callback));
    EXPECT_EQ(callback.Reports(), "");

    // A root whose kids lead nowhere takes the pairs itself.
    CTree broken("2 0 obj\n<< /Type /StructTreeRoot /ParentTree << /Kids [7 (x)] /Names [] >> >>\nendobj\n");
    IParentNumberTreeDict& damaged = *broken.Root().GetParentTree();
    EXPECT_EQ(damaged.GetNumsCount(), 0);
    EXPECT_EQ(damaged.AddValuesObject(4), 0);
    EXPECT_EQ(broken.Body(2), "<</Type /StructTreeRoot /ParentTree <</Names [] /Nums [4 []]>>>>");
    TypedTesting::CRecordingCallback names(0);
    EXPECT_TRUE(damaged.CheckIntegrity(names));
    EXPECT_EQ(names.Reports(), "2,0,Names in ParentNumberTree");
}

} // namespace
