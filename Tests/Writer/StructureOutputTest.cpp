// The structure tree root written with a rebuilt /K and /ParentTree, and generated structure elements
// parked in the stored document's cache.

#include "PdfDocumentWrappers.h"
#include "PdfFile.h"
#include "PdfSavingParamsImpl.h"
#include "PdfStoredDocument.h"
#include "StructureItems.h"
#include "WriterTesting.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <string>

using namespace Pagewright;
using WriterTesting::AddObject;
using WriterTesting::CStringWriteStream;

namespace
{

// A root with its own /K and /ParentTree, which the written root replaces, and entries it keeps.
CPdfObject& rootObject(CPdfDocument& document)
{
    CPdfValueCreator& values = document.GetValueCreator();
    CPdfDictionary* root = values.CreateDictionary();
    root->SetValue(Orv::CString("Type"), values.CreateName(Orv::CString("StructTreeRoot")));
    root->SetValue(Orv::CString("K"), values.CreateArray());
    CPdfDictionary* roleMap = values.CreateDictionary();
    roleMap->SetValue(Orv::CString("Custom"), values.CreateName(Orv::CString("P")));
    root->SetValue(Orv::CString("RoleMap"), roleMap);
    root->SetValue(Orv::CString("ParentTree"), values.CreateDictionary());
    root->SetValue(Orv::CString("ParentTreeNextKey"), values.CreateInt(3));
    return AddObject(document, root);
}

// Entries added out of key order: a page's two marked contents, an annotation's element, a page with a
// content that belongs to no element.
Orv::CPtr<IParentNumberTreeDictUnloadable> parentTree()
{
    Orv::CPtr<CParentNumberTreeDictUnloadable> tree(new CParentNumberTreeDictUnloadable);
    tree->AddValuesObject(2);
    tree->AddValue(0, 4);
    tree->AddValue(0, -1);
    tree->AddObjectParent(1, 7);
    tree->AddValuesObject(0);
    tree->AddValue(2, 0);
    tree->AddValue(2, 1);
    return Orv::CPtr<IParentNumberTreeDictUnloadable>(tree.Get());
}

std::string writeRoot(int style, const CPdfStructureRootStoredObject& root, CPdfDocument& document,
                      const IRenumberingInfo& renumbering, bool objectStreamContent = false)
{
    Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
    params->SetWritingStyle(static_cast<TWritingStyle>(style));
    CStringWriteStream output;
    CPdfFile file(&document, *params, renumbering, output, nullptr, objectStreamContent, &document);
    file.WriteStructureRootItem(root);
    file.Flush();
    return output.Text();
}

TEST(StructureRoot, WrittenWithTheRootsEntriesAndARebuiltKidsAndParentTree)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    CPdfStoredDocument stored;
    CPdfStructureRootStoredObject root(rootObject(*document), stored, nullptr, 9, 20, parentTree());
    WriterTesting::CMapRenumbering renumbering;
    renumbering.Map = {{27, 127}};
    // Keys sorted from style 2 on; the root's own /K and /ParentTree are not written a second time; page
    // entries are arrays, the annotation's a single reference; keys ascend.
    const std::string tail =
        "/K [ 9 0 R ]/ParentTree << /Nums [0 [20 0 R 21 0 R ] 1 127 0 R 2 [24 0 R null ] "
        "] >> >>";
    EXPECT_EQ(
        writeRoot(3, root, *document, renumbering),
        "<<\n\t/Type /StructTreeRoot\n\t/ParentTreeNextKey 3\n\t/RoleMap \n\t<<\n\t\t/Custom /P\n\t>>\n" +
            tail);
    EXPECT_EQ(writeRoot(2, root, *document, renumbering),
              "<<\n/Type /StructTreeRoot\n/ParentTreeNextKey 3\n/RoleMap \n<<\n/Custom /P\n>>\n" + tail);
    EXPECT_EQ(writeRoot(0, root, *document, renumbering),
              "<</Type/StructTreeRoot/RoleMap<</Custom/P>>/ParentTreeNextKey 3" + tail);
    // Inside an object stream each object ends its line.
    EXPECT_EQ(writeRoot(0, root, *document, renumbering, true),
              "<</Type/StructTreeRoot/RoleMap<</Custom/P>>/ParentTreeNextKey 3" + tail + "\n");
}

TEST(StructureRoot, BrokenParentTreesAreInternalErrors)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    CPdfStoredDocument stored;
    WriterTesting::CMapRenumbering renumbering;
    CPdfObject& object = rootObject(*document);
    CPdfStructureRootStoredObject withoutSource(object, stored, nullptr, 9, 20, nullptr);
    ORV_EXPECT_INTERNAL_ERROR(writeRoot(3, withoutSource, *document, renumbering));
    // Two entries under one key would make a number tree nobody can search.
    Orv::CPtr<IParentNumberTreeDictUnloadable> twice = parentTree();
    twice->AddValuesObject(2);
    CPdfStructureRootStoredObject duplicate(object, stored, nullptr, 9, 20, twice);
    ORV_EXPECT_INTERNAL_ERROR(writeRoot(3, duplicate, *document, renumbering));
    ORV_EXPECT_INTERNAL_ERROR(CPdfStructureRootStoredObject(object, stored, nullptr, 0, 20, parentTree()));
}

TEST(StructureCache, PackedElementsComeBackReattachedWithTheirUpdates)
{
    CPdfStoredDocument stored;
    CPdfStoredXrefSection section(xrefSectionOrdinary, nullptr, -1, -1);
    Orv::CPtr<CPdfStructureItemPacked> packed[2];
    for (int i = 0; i < 2; ++i)
    {
        Orv::CPtr<CPdfStructureItemStoredObject> item(
            new CPdfStructureItemStoredObject(stored, 30 + i, 0, &section, nullptr, steTable, 12, 10, -1));
        item->AddKid(5 + i, false);
        item->AddKid(44, true);
        packed[i] = new CPdfStructureItemPacked(item);
        EXPECT_EQ(packed[i]->GetIndex(), i);
        EXPECT_EQ(packed[i]->Type(), IPdfStoredEntity::entityStructureItemPacked);
    }
    Orv::CPtr<CPdfStructureItemStoredObject> loaded = packed[1]->LoadItem(stored);
    EXPECT_EQ(loaded->GetNumber(), 31);
    EXPECT_EQ(loaded->GetType(), steTable);
    ASSERT_EQ(loaded->GetKidsCount(), 2);
    EXPECT_EQ(loaded->GetKid(0).MarkedContentId, 6);
    EXPECT_EQ(loaded->GetOwner(), &stored);
    EXPECT_EQ(loaded->GetSection(), &section);
    // Writing records the position in the section; the updated record keeps it.
    loaded->SetStartPosition(1234);
    loaded->SetFinishPosition(1300);
    packed[1]->UpdateItem(stored, loaded);
    Orv::CPtr<CPdfStructureItemStoredObject> again = packed[1]->LoadItem(stored);
    EXPECT_NE(again.Get(), loaded.Get());
    EXPECT_EQ(again->GetStartPos(), 1234);
    EXPECT_EQ(again->GetFinishPos(), 1300);
    EXPECT_EQ(packed[0]->LoadItem(stored)->GetNumber(), 30);
    EXPECT_EQ(stored.LoadStructureItem(0)->GetKid(0).MarkedContentId, 5);
    ORV_EXPECT_INTERNAL_ERROR(stored.LoadStructureItem(2));
    ORV_EXPECT_INTERNAL_ERROR(stored.LoadStructureItem(-1));
    ORV_EXPECT_INTERNAL_ERROR(stored.UpdateStructureItem(0, nullptr));
    ORV_EXPECT_INTERNAL_ERROR(CPdfStructureItemPacked(Orv::CPtr<CPdfStructureItemStoredObject>()));
    // Re-created from its record without an owner, an element cannot be packed.
    ORV_EXPECT_INTERNAL_ERROR(
        CPdfStructureItemPacked(Orv::CPtr<CPdfStructureItemStoredObject>(new CPdfStructureItemStoredObject)));
}

} // namespace
