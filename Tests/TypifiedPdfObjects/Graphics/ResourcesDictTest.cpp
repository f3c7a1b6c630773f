/*
 * Exercises the resources dictionary: its procedure-set list, the walk over XObject names,
 * merging, and the check of keys against the PDF version. Most tests run a table in which every
 * row builds a fresh document, reads or edits it through the wrapper, and compares the result with
 * the expected text. Missing or mistyped entries must read as empty lists, whereas arguments
 * outside the valid range raise internal errors and must leave the dictionary untouched.
 */
#include "../Document/DictionariesTesting.h"

#include "ResourcesDictImpl.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace Pagewright;
using namespace DictionariesTesting;

namespace
{

using CResources = CWrapped<CResourcesDictImpl>;

// Writes each entry as its enum number followed by a space. Unknown names and items that are not
// names come out as -1 but keep their place, so [/PDF/Foo(Text)] gives "0 -1 -1 ".
std::string items(const IResourcesDict& resources)
{
    std::string text;
    for (int i = 0; i < resources.GetProcSetCount(); ++i)
        text += std::to_string(resources.GetProcSetItem(i)) + " ";
    return text;
}

struct CProcSetCase
{
    // Object 2 of the document is an array that a case can name by reference.
    const char* dict;
    const char* items; // before the edit
    std::function<void(IResourcesDict&)> edit;
    const char* after; // the dictionary after the edit
};

// Removing by index must touch only that item, even an unknown one, and an index past the end does
// nothing. Emptying an array leaves [] behind, but a single name has no container to keep, so the
// whole key goes.
const CProcSetCase ProcSetCases[] = {
    {"<</ProcSet[/PDF/Text/ImageB]>>", "0 1 2 ", [](IResourcesDict& r) { r.AddProcSetItem(ProcSetImageI); },
     "<</ProcSet [/PDF /Text /ImageB /ImageI]>>"},
    // A single name is a one-item list; adding makes an array of both.
    {"<</ProcSet/PDF>>", "0 ", [](IResourcesDict& r) { r.AddProcSetItem(ProcSetImageC); },
     "<</ProcSet [/PDF /ImageC]>>"},
    {"<<>>", "", [](IResourcesDict& r) { r.AddProcSetItem(ProcSetText); }, "<</ProcSet [/Text]>>"},
    {"<</ProcSet[/PDF/Foo(Text)]>>", "0 -1 -1 ", [](IResourcesDict& r) { r.RemoveProcSetItem(1); },
     "<</ProcSet [/PDF (Text)]>>"},
    {"<</ProcSet[/PDF/Text]>>", "0 1 ", [](IResourcesDict& r) { r.RemoveProcSetItem(5); },
     "<</ProcSet [/PDF /Text]>>"},
    {"<</ProcSet/Text>>", "1 ", [](IResourcesDict& r) { r.RemoveProcSetItem(0); }, "<<>>"},
    {"<</ProcSet[/PDF/Text]>>", "0 1 ", [](IResourcesDict& r) { r.RemoveAllProcSetItems(); },
     "<</ProcSet []>>"},
    {"<</ProcSet/ImageB>>", "2 ", [](IResourcesDict& r) { r.RemoveAllProcSetItems(); }, "<<>>"},
    // An array by reference is edited in its own object.
    {"<</ProcSet 2 0 R>>", "0 4 ", [](IResourcesDict& r) { r.RemoveAllProcSetItems(); }, "<</ProcSet 2,0R>>"},
};

TEST(ResourcesDict, ProcSetListsReadAndEdit)
{
    for (const CProcSetCase& c : ProcSetCases)
    {
        CResources f(c.dict, "2 0 obj [/PDF/ImageI] endobj\n");
        IResourcesDict& resources = f.Item();
        // The read comes before the edit, so the edit works on a dictionary that has been read
        // once already.
        EXPECT_EQ(items(resources), c.items) << c.dict;
        c.edit(resources);
        EXPECT_EQ(f.Body(), c.after) << c.dict;
    }
    // The table sees only the body of object 1, where the reference stays; this shows that the
    // removal reached the array in object 2.
    CResources byRef("<</ProcSet 2 0 R>>", "2 0 obj [/PDF/ImageI] endobj\n");
    byRef.Item().RemoveAllProcSetItems();
    EXPECT_EQ(byRef.Body(2), "[]");
}

TEST(ResourcesDict, ProcSetItemOutsideTheTableIsOurFault)
{
    CResources f("<<>>");
    // The valid entries run from 0 to 4, so 5 and -1 lie just outside. The body check below shows
    // that no empty /ProcSet is created before the refusal.
    ORV_EXPECT_INTERNAL_ERROR(f.Item().AddProcSetItem(static_cast<TProcSetEntry>(5)));
    ORV_EXPECT_INTERNAL_ERROR(f.Item().AddProcSetItem(static_cast<TProcSetEntry>(-1)));
    EXPECT_EQ(f.Body(), "<<>>");
    // Reading past the end of the list is tolerated and gives -1, unlike adding a bad entry.
    EXPECT_EQ(f.Item().GetProcSetItem(0), -1);
}

// Every entry is reached, whatever the size of the dictionary's table, directly or through a reference.
TEST(ResourcesDict, XObjectPositionsReachEveryName)
{
    // The targets 10 to 19 are not defined, so counting and walking the names must work without
    // loading any XObject.
    std::string entries;
    for (int i = 0; i < 10; ++i)
        entries += "/Im" + std::to_string(i) + " " + std::to_string(10 + i) + " 0 R";
    for (const std::string& dict : {"<</XObject<<" + entries + ">>>>", std::string("<</XObject 2 0 R>>")})
    {
        CResources f(dict, "2 0 obj <<" + entries + ">> endobj\n");
        const IResourcesDict& resources = f.Item();
        EXPECT_EQ(resources.GetXObjectsCount(), 10);
        // A set would collapse repeated names, so a size of 10 shows that the walk skipped none.
        std::set<std::string> names;
        // A position is a cursor to hand back, not an index from 0 to 9; -1 ends the walk.
        for (int p = resources.GetXObjectFirstPosition(); p != -1; p = resources.GetXObjectNextPosition(p))
            names.insert(resources.GetXObjectKey(p).c_str());
        EXPECT_EQ(names.size(), 10u) << dict;
        EXPECT_TRUE(names.count("Im0") && names.count("Im9")) << dict;
    }
    // An absent entry, a number and a reference to a missing object all behave as an empty
    // dictionary. No position is valid there, so asking for a key is the caller's error.
    for (const char* none : {"<<>>", "<</XObject 5>>", "<</XObject 9 0 R>>"})
    {
        CResources f(none);
        EXPECT_EQ(f.Item().GetXObjectsCount(), 0) << none;
        EXPECT_EQ(f.Item().GetXObjectFirstPosition(), -1) << none;
        ORV_EXPECT_INTERNAL_ERROR(f.Item().GetXObjectKey(0));
    }
}

TEST(ResourcesDict, MergeWithCopiesEveryCategoryOfTheOther)
{
    CResources f("<</Font<</F1 4 0 R>>/ProcSet[/PDF]>>",
                 "2 0 obj <</Font<</F2 5 0 R>>/XObject<</X 6 0 R>>>> endobj\n");
    CResourcesDictImpl& other = f.Item(2);
    // Merging works by whole category: /Font of the other dictionary replaces this one, so F1
    // disappears, while /ProcSet, which the other lacks, stays.
    f.Item().MergeWith(&other);
    EXPECT_EQ(f.Body(), "<</Font <</F2 5,0R>> /ProcSet [/PDF] /XObject <</X 6,0R>>>>");
    // The copies are new values: editing them leaves the other dictionary as it was.
    f.Dict()->GetValue("Font")->AsDict()->SetValue("F3", f.image.Document().GetValueCreator().CreateInt(1));
    EXPECT_EQ(f.Body(2), "<</Font <</F2 5,0R>> /XObject <</X 6,0R>>>>");

    // Merging with null or with itself changes nothing; the single XObject is still there.
    f.Item().MergeWith(nullptr);
    f.Item().MergeWith(&f.Item());
    EXPECT_EQ(f.Item().GetXObjectsCount(), 1);
}

TEST(ResourcesDict, KeyCheckKnowsTheCategoriesAndTheirVersions)
{
    const struct
    {
        const char* dict;
        int version;
        const char* reports;
    } cases[] = {
        {"<</Shading<<>>/Properties<<>>>>", PdfVersion12, "1,1,Shading in Resources"},
        {"<</Shading<<>>/Properties<<>>/Font<<>>/XObject<<>>/ExtGState<<>>/ColorSpace<<>>/Pattern<<>>"
         "/ProcSet[]>>",
         PdfVersion13, ""},
        {"<</Foo 1>>", PdfVersion17, "2,0,Foo in Resources"},
    };
    for (const auto& c : cases)
    {
        CResources f(c.dict, "", c.version);
        EXPECT_EQ(f.Reports(f.Item()), c.reports) << c.dict;
    }
    CResources f("<</Shading<<>>/Font<<>>>>");
    // The minimum version is the highest one that any key present asks for, here 1.3 because of
    // /Shading.
    EXPECT_EQ(f.Item().GetMinVersion(), PdfVersion13);
}

} // namespace
