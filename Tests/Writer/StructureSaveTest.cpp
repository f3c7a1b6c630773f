// Structure trees through a save: a tree built out of memory is written as structure element objects
// under a Document element, byte for byte and the same on every save; a tagged file read from disk keeps
// its tree. qpdf checks the files, poppler reads the tree with its text, and a qpdf --json walk compares
// trees whatever their object numbers.

#include "CorpusTesting.h"
#include "ICatalogObject.h"
#include "IPdfServices.h"
#include "IStructureTreeRootDict.h"
#include "PdfDocument.h"
#include "PdfEncryptionInfo.h"
#include "PdfObject.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"
#include "SaveTesting.h"
#include "StructureWalks.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Pagewright;
using SaveTesting::CQuietCallback;
using SaveTesting::WidePath;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

const std::string DataFolder = std::string(PAGEWRIGHT_TEST_DATA) + "/Structure/";

// A file read through the services object; the input stays open as long as the document.
struct CReadFile
{
    explicit CReadFile(const std::string& path) : File(WidePath(path), Orv::CFile::modeRead)
    {
        Orv::CPtr<IPdfParsingParams> params(new CPdfParsingParamsImpl);
        Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
        CQuietCallback callback;
        Orv::CPtr<IPdfDocument> read =
            services->ParsePdfFile(File, params.Get(), &callback, nullptr, nullptr, nullptr);
        Document = dynamic_cast<CPdfDocument*>(read.Get());
    }
    Orv::CFile File;
    Orv::CPtr<CPdfDocument> Document;
};

void save(CPdfDocument& document, const IPdfSavingParams& params, const std::string& path)
{
    Orv::CFile output(WidePath(path), Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
    Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
    services->WriteToFile(&document, &params, output, nullptr);
}

// Uncompressed with a table, or compressed with object streams; encrypted with AES-256 and an empty user
// password, or linearized, when asked.
Orv::CPtr<IPdfSavingParams> params(bool packaging, bool encrypted = false, bool linearized = false)
{
    Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
    params->SetLinearizationEnabled(linearized);
    params->SetUseFlateCompression(packaging);
    params->SetUseObjectPackaging(packaging);
    params->SetWriteXrefAsStream(packaging);
    if (encrypted)
    {
        CPdfEncryptionInfo request;
        request.Algorithm = CPdfEncryptionInfo::Aes256;
        request.OwnerPassword = Orv::CUnicodeString(L"owner");
        request.Permissions = -4;
        request.EncryptMetadata = true;
        params->SetUserEncryptionParams(request);
    }
    return Orv::CPtr<IPdfSavingParams>(params.Get());
}

// The catalog's /StructTreeRoot object, or null.
CPdfObject* structureRoot(CPdfDocument& document)
{
    CPdfObject* catalog = document.GetTypifiedContainer().GetRootRef()->GetObjectW(&document);
    const CPdfValue* body = catalog != nullptr ? catalog->GetObjectBody() : nullptr;
    const CPdfValue* root = body != nullptr && body->GetValueType() == pdfDict
                                ? body->AsDict()->GetValue(Orv::CString("StructTreeRoot"))
                                : nullptr;
    return root != nullptr && root->GetValueType() == pdfRef ? root->AsRef()->GetObjectW(&document) : nullptr;
}

// The root's wrapper, through the catalog.
IStructureTreeRootDict& rootWrapper(CPdfDocument& document)
{
    return document.GetTypifiedContainer().GetRoot()->GetOrCreateStructTreeRoot();
}

// The fixture's page (object 3) gets a section holding a paragraph and a span, one for each marked
// content, and the link annotation's element; the page's parent-tree entry lists the paragraph and the
// span, the annotation's names the link.
void buildTree(CPdfDocument& document)
{
    IStructureTreeRootDict& root = rootWrapper(document);
    IStructureElementDictUnloadable* section = root.AddStructureElementsItemUnloadable();
    section->SetType(steSect);
    section->SetUniqueId(0);
    const TStructureElementType types[] = {steP, steSpan, steLink};
    for (int i = 0; i < 3; ++i)
    {
        IStructureElementDictUnloadable* element = section->AddChildAsStructureTreeItem();
        element->SetType(types[i]);
        element->SetUniqueId(i + 1);
        element->SetPage(3);
        if (i < 2)
            element->AddStructureAsStructureID(i);
    }
    root.PackUnloadableItems();
    root.SetStructureElementsTotalCount(4);
    IParentNumberTreeDictUnloadable& parents = root.GetOrCreateParentTreeUnloadable();
    parents.AddValuesObject(0);
    parents.AddValue(0, 1);
    parents.AddValue(0, 2);
    parents.AddObjectParent(1, 3);
}

// The tree of a file, or with other given, "equal\n" or where the two trees differ.
std::string structureTree(const std::string& path, const std::string& other = "")
{
    int status = -1;
    std::vector<std::string> arguments = {"python3", DataFolder + "structure_tree.py", path};
    if (!other.empty())
        arguments.push_back(other);
    const std::string tree = RunTool(arguments, status);
    return status == 0 ? tree : "structure_tree.py failed: " + tree;
}

int qpdfCheck(const std::string& path)
{
    int status = -1;
    RunTool({"qpdf", "--check", path}, status);
    return status;
}

class StructureSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasTool("qpdf") || !HasTool("pdfinfo", "-v") || !HasTool("python3"))
            GTEST_SKIP() << "qpdf, poppler-utils or python3 are not installed";
    }
    std::string Path(const std::string& name) const { return m_dir.Path(name); }

    TestFiles::CTemporaryFolder m_dir{"structure"};
};

// The tree of the fixture as the qpdf walk sees it: the root, the Document element, the section, its
// three elements; the parent tree holds an array for the page and one reference for the annotation.
const char* const ExpectedTree = R"({
 "objects": {
  "@0": {
   "/K": [
    "@1"
   ],
   "/ParentTree": {
    "/Nums": [
     0,
     [
      "@2",
      "@3"
     ],
     1,
     "@4"
    ]
   },
   "/Type": "/StructTreeRoot"
  },
  "@1": {
   "/K": [
    "@5"
   ],
   "/P": "@0",
   "/S": "/Document",
   "/Type": "/StructElem"
  },
  "@2": {
   "/K": [
    0
   ],
   "/P": "@5",
   "/Pg": "page#0",
   "/S": "/P",
   "/Type": "/StructElem"
  },
  "@3": {
   "/K": [
    1
   ],
   "/P": "@5",
   "/Pg": "page#0",
   "/S": "/Span",
   "/Type": "/StructElem"
  },
  "@4": {
   "/P": "@5",
   "/Pg": "page#0",
   "/S": "/Link",
   "/Type": "/StructElem"
  },
  "@5": {
   "/K": [
    "@2",
    "@3",
    "@4"
   ],
   "/P": "@1",
   "/S": "/Sect",
   "/Type": "/StructElem"
  }
 },
 "root": "@0"
}
)";

TEST_F(StructureSave, TreesBuiltOutOfMemoryAreWrittenAsElementObjects)
{
    const struct
    {
        const char* tag;
        bool packaging, encrypted, linearized;
    } modes[] = {{"table", false, false, false},
                 {"object streams", true, false, false},
                 {"encrypted", true, true, false},
                 {"linearized", false, false, true},
                 {"linearized and encrypted", true, true, true}};
    for (const auto& [tag, packaging, encrypted, linearized] : modes)
    {
        const std::string first = Path("first.pdf"), second = Path("second.pdf");
        {
            CReadFile read(DataFolder + "page.pdf");
            ASSERT_TRUE(read.Document);
            buildTree(*read.Document);
            save(*read.Document, *params(packaging, encrypted, linearized), first);
            save(*read.Document, *params(packaging, encrypted, linearized), second);
        }
        const std::string bytes = OrvTesting::ReadFileBytes(first);
        // Encryption draws new random bytes on every save.
        if (!encrypted)
        {
            EXPECT_EQ(bytes, OrvTesting::ReadFileBytes(second)) << tag << ": two saves differ";
        }
        EXPECT_EQ(qpdfCheck(first), 0) << tag;
        EXPECT_EQ(structureTree(first), ExpectedTree) << tag;
        int status = -1;
        const std::string text = RunTool({"pdfinfo", "-struct-text", first}, status);
        EXPECT_EQ(status, 0) << tag;
        EXPECT_NE(
            text.find("Document\n  Sect\n    P (block)\n      \"Tagged words\"\n    Span (inline)\n      "
                      "\"Spanned words\"\n    Link (inline)\n"),
            std::string::npos)
            << tag << "\n"
            << text;
        if (linearized)
        {
            // The generated elements are renumbered with the file: none meets another object.
            RunTool({"qpdf", "--check-linearization", first}, status);
            EXPECT_EQ(status, 0) << tag;
            continue;
        }
        if (packaging)
            continue;
        // The highest number of the file is 7: the Document element is 9, the elements 10 + their ids,
        // children before their parents.
        const char* const objects[] = {
            "\n11 0 obj\n<< /Type /StructElem /S /P /Pg 3 0 R /P 10 0 R /K [ 0 ]>>\nendobj\n",
            "\n12 0 obj\n<< /Type /StructElem /S /Span /Pg 3 0 R /P 10 0 R /K [ 1 ]>>\nendobj\n",
            "\n13 0 obj\n<< /Type /StructElem /S /Link /Pg 3 0 R /P 10 0 R >>\nendobj\n",
            "\n10 0 obj\n<< /Type /StructElem /S /Sect /P 9 0 R /K [ 11 0 R 12 0 R 13 0 R ]>>\nendobj\n",
            "\n9 0 obj\n<< /Type /StructElem /S /Document /P 5 0 R /K [ 10 0 R ]>>\nendobj\n",
            "\n5 0 obj\n<<\n\t/Type /StructTreeRoot\n/K [ 9 0 R ]/ParentTree << /Nums [0 [11 0 R 12 0 R ] 1 "
            "13 0 R ] "
            ">> >>\nendobj\n",
        };
        size_t at = 0;
        for (const char* object : objects)
        {
            const size_t found = bytes.find(object);
            EXPECT_NE(found, std::string::npos) << object;
            EXPECT_GT(found, at) << object;
            at = found;
        }
    }
}

// Element numbers are the stated total's: a unique id beyond it would meet the writer's own objects.
TEST_F(StructureSave, UniqueIdsBeyondTheTotalCountFailTheSave)
{
    CReadFile read(DataFolder + "page.pdf");
    ASSERT_TRUE(read.Document);
    buildTree(*read.Document);
    IStructureTreeRootDict& root = rootWrapper(*read.Document);
    // Ids 0 to 3 fit a total of 4 and the margin of 6 above it; 11 does not.
    root.AddStructureElementsItemUnloadable()->SetUniqueId(11);
    root.PackUnloadableItems();
    ORV_EXPECT_INTERNAL_ERROR(save(*read.Document, *params(false), Path("beyond.pdf")));
    EXPECT_EQ(std::filesystem::file_size(Path("beyond.pdf")), 0u) << "a failed save leaves no file behind";
    root.SetStructureElementsTotalCount(5);
    save(*read.Document, *params(false), Path("fits.pdf"));
    EXPECT_EQ(qpdfCheck(Path("fits.pdf")), 0);
}

// A chain of elements deeper than the call stack is written whole: each element names its parent.
TEST_F(StructureSave, DeepTreesAreWritten)
{
    const int depth = 100000;
    CReadFile read(DataFolder + "page.pdf");
    ASSERT_TRUE(read.Document);
    IStructureTreeRootDict& root = rootWrapper(*read.Document);
    IStructureElementDictUnloadable* element = root.AddStructureElementsItemUnloadable();
    for (int level = 0; level < depth; ++level)
    {
        element->SetUniqueId(level);
        element->SetPage(3);
        if (level + 1 < depth)
            element = element->AddChildAsStructureTreeItem();
    }
    element->AddStructureAsStructureID(0);
    root.PackUnloadableItems();
    root.SetStructureElementsTotalCount(depth);
    root.GetOrCreateParentTreeUnloadable().AddValuesObject(0);
    root.GetOrCreateParentTreeUnloadable().AddValue(0, depth - 1);
    save(*read.Document, *params(false), Path("deep.pdf"));
    EXPECT_EQ(qpdfCheck(Path("deep.pdf")), 0);
    // The highest number of the fixture is 7: the Document element is 9, the elements 10 + their ids.
    const std::string bytes = OrvTesting::ReadFileBytes(Path("deep.pdf"));
    const int deepest = 10 + depth - 1;
    EXPECT_NE(bytes.find("\n" + std::to_string(deepest) +
                         " 0 obj\n<< /Type /StructElem /S /Div /Pg 3 0 R /P " + std::to_string(deepest - 1) +
                         " 0 R /K [ 0 ]>>"),
              std::string::npos);
    EXPECT_NE(bytes.find("\n10 0 obj\n<< /Type /StructElem /S /Div /Pg 3 0 R /P 9 0 R /K [ 11 0 R ]>>"),
              std::string::npos);
}

// A tagged file read from disk is saved with its tree as it is: the structure road is not taken.
TEST_F(StructureSave, TaggedFilesReadFromDiskKeepTheirTree)
{
    const std::string tagged = Path("tagged.pdf"), again = Path("again.pdf");
    {
        CReadFile read(DataFolder + "page.pdf");
        ASSERT_TRUE(read.Document);
        buildTree(*read.Document);
        save(*read.Document, *params(false), tagged);
    }
    for (bool packaging : {false, true})
    {
        {
            CReadFile read(tagged);
            ASSERT_TRUE(read.Document);
            save(*read.Document, *params(packaging), again);
        }
        EXPECT_EQ(qpdfCheck(again), 0);
        EXPECT_EQ(structureTree(again), ExpectedTree) << (packaging ? "object streams" : "table");
    }
}

TEST_F(StructureSave, TaggedCorpusFilesKeepAnEqualTree)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::string output = Path("out.pdf");
    std::vector<std::string> failures;
    int tagged = 0;
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
    {
        if (!entry.IsClean())
            continue;
        const std::string path = std::string(corpus) + "/" + entry.name;
        try
        {
            CReadFile read(path);
            if (!read.Document || structureRoot(*read.Document) == nullptr)
                continue;
            ++tagged;
            save(*read.Document, *params(true), output);
        }
        catch (Orv::CException* e)
        {
            e->Delete();
            failures.push_back(entry.name + ": save failed");
            continue;
        }
        if (const int status = qpdfCheck(output); status != 0)
            failures.push_back(entry.name + ": qpdf --check exit " + std::to_string(status));
        else if (const std::string compared = structureTree(path, output); compared != "equal\n")
            failures.push_back(entry.name + ": " + compared);
    }
    std::string list;
    for (const std::string& failure : failures)
        list += failure + "\n";
    EXPECT_GT(tagged, 10);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << tagged << " tagged files:\n" << list;
}

// A large tree built out of memory, deep and wide: sections, each over a chain of ten divisions whose
// last holds 89 paragraphs of one marked-content id each, every section packed as soon as it is built;
// 100 elements a section. Answers the page's parent-tree entry as the wrapper walk gives it.
constexpr int largeChain = 10, largeParagraphs = 89;

std::string buildLargeTree(CPdfDocument& document, int largeSections)
{
    IStructureTreeRootDict& root = rootWrapper(document);
    IParentNumberTreeDictUnloadable& parents = root.GetOrCreateParentTreeUnloadable();
    parents.AddValuesObject(0);
    std::string pair = "pair 0:";
    long long id = 0;
    int mcid = 0;
    for (int s = 0; s < largeSections; ++s)
    {
        IStructureElementDictUnloadable* element = root.AddStructureElementsItemUnloadable();
        element->SetType(steSect);
        for (int level = 0; level <= largeChain; ++level)
        {
            element->SetUniqueId(id++);
            element->SetPage(3);
            if (level < largeChain)
                element = element->AddChildAsStructureTreeItem();
        }
        for (int p = 0; p < largeParagraphs; ++p)
        {
            IStructureElementDictUnloadable* paragraph = element->AddChildAsStructureTreeItem();
            paragraph->SetType(steP);
            paragraph->SetUniqueId(id);
            paragraph->SetPage(3);
            paragraph->AddStructureAsStructureID(mcid++);
            parents.AddValue(0, id);
            // The fixture's highest object number is 7: elements are numbered from 10.
            pair += " " + std::to_string(10 + id++);
        }
        root.PackUnloadableItems();
    }
    root.SetStructureElementsTotalCount(int(id));
    return pair;
}

// Saved with a table and with object streams, the large tree reads back through the wrappers as qpdf
// shows it, with every element and the page's parent-tree entry: 100,000 elements in the long runs
// (with the corpus), 10,000 in the others.
TEST_F(StructureSave, LargeTreesBuiltOutOfMemoryReadBackAsQpdfShowsThem)
{
    const int largeSections = !CorpusTesting::Folder().empty() ? 1000 : 100;
    const int largeCount = largeSections * (1 + largeChain + largeParagraphs);
    for (bool packaging : {false, true})
    {
        const std::string output = Path("large.pdf");
        std::string pair;
        {
            CReadFile read(DataFolder + "page.pdf");
            ASSERT_TRUE(read.Document);
            pair = buildLargeTree(*read.Document, largeSections);
            EXPECT_EQ(rootWrapper(*read.Document).GetStructureElementsItemUnloadableCount(), largeSections);
            save(*read.Document, *params(packaging), output);
        }
        const std::string tag = packaging ? "object streams" : "table";
        EXPECT_EQ(qpdfCheck(output), 0) << tag;
        int status = -1;
        const nlohmann::json json = nlohmann::json::parse(
            RunTool({"qpdf", "--json=2", "--json-key=qpdf", output}, status), nullptr, false);
        ASSERT_EQ(status, 0) << tag;
        CReadFile back(output);
        ASSERT_TRUE(back.Document);
        StructureTesting::CWrapperWalk walk;
        const StructureTesting::TTreeLines lines = walk.Lines(rootWrapper(*back.Document));
        EXPECT_EQ(
            StructureTesting::FirstDifference(lines, StructureTesting::CQpdfWalk(json["qpdf"][1]).Lines()),
            "")
            << tag;
        EXPECT_EQ(walk.Elements(), largeCount + 1) << tag;
        ASSERT_GT(lines.size(), 2u);
        EXPECT_EQ(lines[0], "root K= E:9") << tag;
        EXPECT_EQ(lines[2], "10 S=Sect Pg=3 A= K= E:11") << tag;
        EXPECT_EQ(lines.back(), pair) << tag;
    }
}

// An element never given a unique id would take the number of the writer's own Document element.
TEST_F(StructureSave, AnElementWithoutAUniqueIdFailsTheSave)
{
    CReadFile read(DataFolder + "page.pdf");
    ASSERT_TRUE(read.Document);
    buildTree(*read.Document);
    IStructureTreeRootDict& root = rootWrapper(*read.Document);
    root.AddStructureElementsItemUnloadable();
    root.PackUnloadableItems();
    ORV_EXPECT_INTERNAL_ERROR(save(*read.Document, *params(false), Path("unnumbered.pdf")));
}

} // namespace
