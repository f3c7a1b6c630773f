// The structure tree read and built through its wrappers: the root's entries, elements with their
// children of every kind, marked-content and object references, and the checks of each kind.

#include "StructureTreeTesting.h"

#include "IAnnotationSubtypes.h"
#include "PageObjectImpl.h"
#include "ParentNumberTreeDictImpl.h"
#include "StructureElementDictImpl.h"
#include "StructureReferencesImpl.h"
#include "StructureTreeRootDictImpl.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using StructureTesting::CTree;
using StructureTesting::ElementChild;

namespace
{

TEST(StructureRoot, EntriesOfEveryFormReadAsElements)
{
    // A reference, a direct element, a direct dictionary without /Type, an MCR (not the root's), an integer.
    CTree tree("2 0 obj\n<< /Type /StructTreeRoot /K [3 0 R << /Type /StructElem /S /P >> << /S /Div >> "
               "<< /Type /MCR /MCID 0 >> 5] /ParentTreeNextKey 4 >>\nendobj\n"
               "3 0 obj\n<< /Type /StructElem /S /Document /P 2 0 R >>\nendobj\n");
    IStructureTreeRootDict& root = tree.Root();
    // The count takes in every raw /K entry, so the MCR and the integer 5, which read as null
    // below, are counted too. A wrong count ends the test here, before the indexes are used.
    ASSERT_EQ(root.GetStructureElementsCount(), 5);
    IStructureElementDict* first = root.GetStructureElementsItem(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetType(), steDocument);
    EXPECT_EQ(first->GetParent(), &root);
    EXPECT_EQ(root.GetStructureElementsItem(1)->GetType(), steP);
    EXPECT_EQ(root.GetStructureElementsItem(2)->GetType(), steDiv);
    EXPECT_EQ(root.GetStructureElementsItem(3), nullptr);
    EXPECT_EQ(root.GetStructureElementsItem(4), nullptr);
    EXPECT_EQ(root.GetParentTreeNextKey(), 4);
    EXPECT_EQ(root.GetParentTree(), nullptr);

    // Only references go; the rest stays, and removing all of them refuses before anything goes.
    root.RemoveStructureElementsItem(1);
    EXPECT_EQ(root.GetStructureElementsCount(), 5);
    // The array mixes a reference with direct values, so clearing it raises an error, while the
    // single removal above was silently ignored. The count of 5 afterwards shows that not even the
    // reference 3 0 R was taken out.
    ORV_EXPECT_INTERNAL_ERROR(root.RemoveAllStructureElementsItems());
    EXPECT_EQ(root.GetStructureElementsCount(), 5);
    root.RemoveStructureElementsItem(0);
    EXPECT_EQ(root.GetStructureElementsCount(), 4);
}

TEST(StructureRoot, ASingleEntryAnswersEveryIndex)
{
    CTree tree("2 0 obj\n<< /Type /StructTreeRoot /K 3 0 R /ParentTree 4 0 R >>\nendobj\n"
               "3 0 obj\n<< /Type /StructElem /S /Sect >>\nendobj\n4 0 obj\n<< /Nums [] >>\nendobj\n");
    IStructureTreeRootDict& root = tree.Root();
    EXPECT_EQ(root.GetStructureElementsCount(), 1);
    // Without an array the index makes no difference: 0 and 3 lead to the same entry, and to the
    // same wrapper object.
    EXPECT_EQ(root.GetStructureElementsItem(0), root.GetStructureElementsItem(3));
    EXPECT_NE(root.GetParentTree(), nullptr);
    EXPECT_EQ(root.GetParentTree(), &root.GetOrCreateParentTree());
    root.RemoveStructureElementsItem(0);
    // Removing the sole entry takes the /K key away altogether, leaving no empty array. In these
    // body strings 4,0R stands for the reference 4 0 R.
    EXPECT_EQ(tree.Body(2), "<</Type /StructTreeRoot /ParentTree 4,0R>>");
}

TEST(StructureRoot, NewElementsAndParentTree)
{
    CTree tree("2 0 obj\n<< /Type /StructTreeRoot /ParentTree 5 >>\nendobj\n");
    IStructureTreeRootDict& root = tree.Root();
    // A value of the wrong kind reads as no tree and is left untouched: /ParentTree 5 is still
    // there in the body below.
    EXPECT_EQ(root.GetParentTree(), nullptr);
    // There is no /K yet. The first call has to create the array and the second appends to it; the
    // new objects take the next free numbers, 3 and 4.
    IStructureElementDict& a = root.AddStructureElementsItem();
    IStructureElementDict& b = root.AddStructureElementsItem();
    EXPECT_EQ(tree.Body(2), "<</Type /StructTreeRoot /ParentTree 5 /K [3,0R 4,0R]>>");
    EXPECT_EQ(tree.Body(3), "<</Type /StructElem /P 2,0R>>");
    EXPECT_EQ(root.GetStructureElementsItem(1), &b);
    EXPECT_EQ(a.GetParent(), &root);
    // An integer /ParentTree gives way to a new direct tree.
    tree.Catalog().GetOrCreateStructTreeRoot().GetOrCreateParentTree();
    // The empty tree <<>> takes over the value in place, so the key keeps its position ahead of
    // /K, and it is written inline, without an object of its own.
    EXPECT_EQ(tree.Body(2), "<</Type /StructTreeRoot /ParentTree <<>> /K [3,0R 4,0R]>>");
}

TEST(StructureRoot, ARootWithoutItsObjectRefusesNewElementsBeforeChangingK)
{
    TypedTesting::CDocumentImage image("1 0 obj\n<< /Type /StructTreeRoot >>\nendobj\n");
    // The wrapper is built from the dictionary alone, so it knows no object number that a new
    // element could name in its /P.
    CStructureTreeRootDictImpl root(image.Object(1)->GetObjectBody()->AsDict(), image.Cache());
    ORV_EXPECT_INTERNAL_ERROR(root.AddStructureElementsItem());
    // The refusal has to come before the /K array is made, otherwise an empty /K would be left
    // behind here.
    EXPECT_EQ(image.Body(1), "<</Type /StructTreeRoot>>");
}

TEST(StructureElement, TypesParentsPagesAndLanguages)
{
    // An unlisted name and a missing one are told apart: /MyHeading gives steUnknown, while a
    // string (P) or no /S at all gives steNone. /L and /List both map to steList.
    struct
    {
        const char* s;
        TStructureElementType type;
    } const cases[] = {{"/P", steP},       {"/Div", steDiv},           {"/L", steList},
                       {"/List", steList}, {"/MyHeading", steUnknown}, {"(P)", steNone},
                       {"", steNone}};
    for (const auto& c : cases)
    {
        CTree tree(std::string("2 0 obj\n<< /Type /StructTreeRoot /K 3 0 R >>\nendobj\n"
                               "3 0 obj\n<< /Type /StructElem ") +
                   (*c.s ? std::string("/S ") + c.s : "") + " >>\nendobj\n");
        EXPECT_EQ(tree.Root().GetStructureElementsItem(0)->GetType(), c.type) << c.s;
    }

    // /Lang is a text string: UTF-16 reads as its text.
    CTree tree("2 0 obj\n<< /Type /StructTreeRoot /K [3 0 R 4 0 R] >>\nendobj\n"
               "3 0 obj\n<< /Type /StructElem /S /P /P 2 0 R /Pg 5 0 R /Lang <FEFF00640065002D00430048> "
               "/K 4 0 R >>\nendobj\n"
               "4 0 obj\n<< /S /Span /P 3 0 R /Lang /en >>\nendobj\n5 0 obj\n<< /Type /Page >>\nendobj\n");
    IStructureElementDict& element = *tree.Root().GetStructureElementsItem(0);
    // FEFF is the byte order mark of big-endian UTF-16; 0064 0065 002D 0043 0048 are then the five
    // characters of de-CH.
    EXPECT_EQ(element.GetLang(), L"de-CH");
    IStructureElementDict& span = *ElementChild(element, 0);
    EXPECT_EQ(span.GetLang(), L"");
    // The root's /K lists object 4 as well, yet the parent is object 3: it comes from /P, not from
    // being listed in a /K.
    EXPECT_EQ(span.GetParent(), &element);
    EXPECT_EQ(element.GetParent(), &tree.Root());
    IPageObject* page = element.GetPage();
    ASSERT_NE(page, nullptr);
    // /Pg is read from the element's own dictionary; the parent's page 5 0 R is not inherited.
    EXPECT_EQ(span.GetPage(), nullptr);
    span.SetPage(page);
    span.SetLang(L"fr");
    span.SetType(steQuote);
    // Setting replaces the value where the key exists and appends where it does not: /S and /Lang
    // keep their places, with the name /en turned into a string, and /Pg lands at the end as a
    // reference to the page's object.
    EXPECT_EQ(tree.Body(4), "<</S /Quote /P 3,0R /Lang (fr) /Pg 5,0R>>");
    ORV_EXPECT_INTERNAL_ERROR(span.SetPage(nullptr));
    ORV_EXPECT_INTERNAL_ERROR(span.SetType(StructureElementTypeCount));
}

TEST(StructureElement, ChildrenOfEveryKind)
{
    CTree tree("2 0 obj\n<< /Type /StructTreeRoot /K 3 0 R >>\nendobj\n"
               "3 0 obj\n<< /Type /StructElem /S /P /K [4 0 R << /Type /MCR /MCID 2 /Pg 6 0 R >> 7 "
               "<< /Type /OBJR /Obj 5 0 R >> << /S /Span /K 8 >> << /Type /Foo >> (x)] >>\nendobj\n"
               "4 0 obj\n<< /Type /StructElem /S /Span >>\nendobj\n"
               "5 0 obj\n<< /Type /Annot /Subtype /Link >>\nendobj\n6 0 obj\n<< /Type /Page >>\nendobj\n");
    IStructureElementDict& element = *tree.Root().GetStructureElementsItem(0);
    ASSERT_EQ(element.GetChildrenCount(), 7);
    // Six kinds serve seven children: index 6, the string (x), is caught by the null branch of the
    // loop and never looks up this table. The value at index 2 is likewise not compared. << /Type
    // /Foo >> at index 5 counts as an element despite its foreign type.
    const TStructureTreeItemType kinds[] = {StructureElementItem, MarkedContentReferenceItem,
                                            StructureElementItem, ObjectReferenceItem,
                                            StructureElementItem, StructureElementItem};
    // -1 is the answer for a child that is not an integer; the 7 at index 2 answers with its
    // value.
    const int ids[] = {-1, -1, 7, -1, -1, -1, -1};
    for (int i = 0; i < 7; ++i)
    {
        IStructureTreeItem* child = element.GetChildAsStructureTreeItem(i);
        if (i == 2 || i == 6)
            EXPECT_EQ(child, nullptr) << i;
        else
            EXPECT_EQ(child != nullptr ? child->GetTreeItemType() : -1, kinds[i]) << i;
        EXPECT_EQ(element.GetChildAsStructureID(i), ids[i]) << i;
    }
    // The referenced child is bound to its object, the direct ones are not.
    EXPECT_NE(dynamic_cast<CStructureElementDictImpl*>(ElementChild(element, 0))->Object(), nullptr);
    EXPECT_EQ(dynamic_cast<CStructureElementDictImpl*>(ElementChild(element, 4))->Object(), nullptr);
    EXPECT_EQ(ElementChild(element, 4)->GetChildAsStructureID(0), 8);
    auto* mcr = dynamic_cast<IMarkedContentReferenceDict*>(element.GetChildAsStructureTreeItem(1));
    EXPECT_EQ(mcr->GetMCID(), 2);
    auto* objr = dynamic_cast<IObjectReferenceDict*>(element.GetChildAsStructureTreeItem(3));
    EXPECT_EQ(objr->GetObj(), tree.Image().Object(5));

    // Entries 1 and 2, a direct dictionary and an integer, are left alone silently, so the indexes
    // do not shift between these calls.
    element.RemoveChild(1);
    element.RemoveChild(2);
    EXPECT_EQ(element.GetChildrenCount(), 7);
    ORV_EXPECT_INTERNAL_ERROR(element.RemoveAllChildren());
    element.RemoveChild(0);
    EXPECT_EQ(element.GetChildrenCount(), 6);
}

TEST(StructureElement, ObjectReferencesLeadToTheirLinks)
{
    CTree tree("2 0 obj\n<< /Type /StructTreeRoot /K 3 0 R >>\nendobj\n"
               "3 0 obj\n<< /S /Link /K [<< /Type /OBJR /Obj 4 0 R >> << /Type /OBJR /Obj 5 0 R >> "
               "<< /Type /OBJR /Obj 9 0 R >> << /Type /OBJR >>] >>\nendobj\n"
               "4 0 obj\n<< /Type /Annot /Subtype /Link /Rect [0 0 1 1] >>\nendobj\n"
               "5 0 obj\n<< /Type /Annot /Subtype /Text /Rect [0 0 1 1] >>\nendobj\n");
    IStructureElementDict& element = *tree.Root().GetStructureElementsItem(0);
    const auto reference = [&](int index) -> IObjectReferenceDict&
    { return dynamic_cast<IObjectReferenceDict&>(*element.GetChildAsStructureTreeItem(index)); };
    ILinkAnnotationObject* link = reference(0).GetLinkObject();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(dynamic_cast<IPdfTypifiedObject*>(link)->GetObjectW(), tree.Image().Object(4));
    // Another subtype, a missing object and no /Obj lead to no link.
    EXPECT_EQ(reference(1).GetLinkObject(), nullptr);
    EXPECT_NE(reference(1).GetObj(), nullptr);
    EXPECT_EQ(reference(2).GetLinkObject(), nullptr);
    EXPECT_EQ(reference(3).GetLinkObject(), nullptr);
    // The fourth reference had no /Obj. Setting the link adds the key with the number of the
    // link's object, and reading it back gives the same wrapper.
    reference(3).SetLinkObject(*link);
    EXPECT_EQ(reference(3).GetLinkObject(), link);
    // This OBJR lies directly in the /K of object 3 and has no number to ask Body for, so its
    // dictionary is described instead.
    EXPECT_EQ(tree.Image().Describe(dynamic_cast<CPdfTypifiedItem&>(reference(3)).Dict()),
              "<</Type /OBJR /Obj 4,0R>>");
}

TEST(StructureElement, NewChildren)
{
    CTree tree("2 0 obj\n<< /Type /StructTreeRoot >>\nendobj\n");
    IStructureElementDict& element = tree.Root().AddStructureElementsItem();
    // The refusals change nothing.
    ORV_EXPECT_INTERNAL_ERROR(element.AddChildAsStructureTreeItem(StructureTreeRootItem, false));
    EXPECT_EQ(tree.Body(3), "<</Type /StructElem /P 2,0R>>");

    // The flag chooses where the child lives: false puts its dictionary straight into /K, true
    // gives it an object of its own and puts a reference there.
    auto& mcr = dynamic_cast<IMarkedContentReferenceDict&>(
        element.AddChildAsStructureTreeItem(MarkedContentReferenceItem, false));
    EXPECT_EQ(mcr.GetMCID(), -1);
    mcr.SetMCID(3);
    element.AddStructureAsStructureID(12);
    auto& objr =
        dynamic_cast<IObjectReferenceDict&>(element.AddChildAsStructureTreeItem(ObjectReferenceItem, true));
    auto& direct = dynamic_cast<IStructureElementDict&>(
        element.AddChildAsStructureTreeItem(StructureElementItem, false));
    // Object 4 went to the reference made above, so this element becomes object 5; the direct
    // element between them used up no number.
    auto& indirect =
        dynamic_cast<IStructureElementDict&>(element.AddChildAsStructureTreeItem(StructureElementItem, true));
    // References carry no /P; elements name their parent.
    EXPECT_EQ(tree.Body(3), "<</Type /StructElem /P 2,0R /K [<</Type /MCR /MCID 3>> 12 4,0R "
                            "<</Type /StructElem /P 3,0R>> 5,0R]>>");
    EXPECT_EQ(tree.Body(4), "<</Type /OBJR>>");
    EXPECT_EQ(tree.Body(5), "<</Type /StructElem /P 3,0R>>");
    objr.SetObj(tree.Catalog());
    EXPECT_EQ(tree.Body(4), "<</Type /OBJR /Obj 1,0R>>");
    EXPECT_EQ(indirect.GetParent(), &element);
    // A child made over a direct dictionary has no object to be a parent.
    ORV_EXPECT_INTERNAL_ERROR(direct.AddChildAsStructureTreeItem(StructureElementItem, true));

    TypedTesting::CRecordingCallback callback(0);
    EXPECT_TRUE(mcr.CheckIntegrity(callback));
    EXPECT_TRUE(indirect.CheckIntegrity(callback));
    // The MCR with its /MCID 3 adds no report. The element lacks /S, which is reported although
    // the check still returns true.
    EXPECT_EQ(callback.Reports(), "0,4,S in StructureElement");
}

TEST(StructureElement, ClassChecks)
{
    // A missing /Type is accepted without a report, while a wrong one, /Elem, is reported once and
    // the element is still read.
    struct
    {
        const char* dict;
        const char* reports;
    } const cases[] = {
        {"<< /Type /StructElem /S /P /P 2 0 R >>", ""},
        {"<< /S /P /P 2 0 R >>", ""},
        {"<< /Type /Elem /S /P /P 2 0 R >>", "0,3,StructureElement"},
    };
    for (const auto& c : cases)
    {
        CTree tree(std::string("2 0 obj\n<< /K 3 0 R >>\nendobj\n3 0 obj\n") + c.dict + "\nendobj\n");
        TypedTesting::CRecordingCallback callback(1);
        IStructureElementDict* element = tree.Root().GetStructureElementsItem(0);
        EXPECT_TRUE(element->CheckIntegrity(callback));
        EXPECT_EQ(callback.Reports(), c.reports) << c.dict;
        // The root must say what it is.
        TypedTesting::CRecordingCallback rootCallback(0);
        EXPECT_FALSE(tree.Root().CheckIntegrity(rootCallback));
        EXPECT_EQ(rootCallback.Reports(), "0,4,Type in StructureTreeRoot; 0,3,StructureTreeRoot");
    }
    CTree tree(
        "2 0 obj\n<< /Type /StructTreeRoot /K [<< /MCID 1 >> << /Type /OBJR /P 2 0 R >>] >>\nendobj\n");
    TypedTesting::CRecordingCallback callback(0);
    CTree reads("2 0 obj\n<< /Type /StructTreeRoot /K 3 0 R >>\nendobj\n"
                "3 0 obj\n<< /S /P /K [<< /MCID 1 >> << /Type /OBJR /P 2 0 R >>] >>\nendobj\n");
    IStructureElementDict& element = *reads.Root().GetStructureElementsItem(0);
    // A dictionary without /Type is an element, here as at the root.
    EXPECT_EQ(element.GetChildAsStructureTreeItem(0)->GetTreeItemType(), StructureElementItem);
    EXPECT_EQ(tree.Root().GetStructureElementsItem(0)->GetTreeItemType(), StructureElementItem);
    EXPECT_TRUE(element.GetChildAsStructureTreeItem(1)->CheckIntegrity(callback));
    // Two entries are reported: the /P that is present and the /Obj that is absent. The check
    // returns true all the same.
    EXPECT_EQ(callback.Reports(), "2,0,P in ObjectReferenceDict; 0,4,Obj in ObjectReferenceDict");
}

} // namespace
