// Combining documents, checked on the saved files by qpdf, poppler and a Python reading of qpdf's JSON:
// the fixtures' pages inherit rotation, boxes and fonts from page-tree nodes, both have outlines, and
// both have an attachment under the key a.txt.

#include "CombineTesting.h"

#include "IPdfDocument.h"

#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"
#include "PdfErrors.h"
#include "PdfFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

using namespace Pagewright;
using namespace CombineTesting;

namespace
{

using TStrings = std::vector<std::string>;

const TStrings AlphaTexts = {"Alpha one", "Alpha two"};
const TStrings BetaTexts = {"Beta one", "Beta two", "Beta three"};
const std::vector<int> AlphaRotations = {90, 90};
const std::vector<int> BetaRotations = {180, 180, 0};

template <class T>
std::vector<T> joined(std::vector<T> first, const std::vector<T>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The saved file is clean for qpdf and its trees are consistent; answers check_structure's lines.
TStrings checkedStructure(const std::string& path)
{
    EXPECT_EQ(QpdfCheck(path), 0) << path;
    const TStrings structure = Structure(path);
    for (const std::string& line : structure)
        EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
    return structure;
}

class CombineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HaveTools())
            GTEST_SKIP() << "qpdf, poppler-utils or python3 are not installed";
        alpha = OpenFixture("alpha.pdf");
        beta = OpenFixture("beta.pdf");
        ASSERT_TRUE(alpha.document && beta.document);
    }

    COpened alpha;
    COpened beta;
};

} // namespace

TEST_F(CombineTest, AppendKeepsEachPagesTextRotationAndBoxAndJoinsOutlinesAndAttachments)
{
    ASSERT_TRUE(Services().Append(alpha.document.Get(), beta.document.Get(), nullptr));
    ASSERT_TRUE(Services().MergeEmbeddedFiles(alpha.document.Get(), beta.document.Get()));
    EXPECT_EQ(alpha.document->GetTypifiedTrailer()->GetVersion(), PdfVersion16);
    const std::string path = Save(*alpha.document, "append.pdf");
    EXPECT_EQ(checkedStructure(path),
              (TStrings{"pages 5", "outline A1|A2|B1|  B1a|B2", "files a.txt|a.txt (2)|b.txt"}));
    EXPECT_EQ(PageTexts(path, 5), joined(AlphaTexts, BetaTexts));
    // The last page has no rotation of its own: the target's rotated root must not turn it.
    EXPECT_EQ(Rotations(path, 5), joined(AlphaRotations, BetaRotations));
    EXPECT_EQ(CropBoxes(path, 5)[2], "10.00    10.00   290.00   390.00");
    EXPECT_EQ(Attachments(path), (TStrings{"a.txt", "beta-a.txt", "b.txt"}));
}

TEST_F(CombineTest, TheSameSourceTwiceOrADocumentToItselfGivesIndependentCopies)
{
    struct CCase
    {
        const char* name;
        bool itself;
        int appends;
        TStrings structure;
        TStrings texts;
    };
    const CCase cases[] = {
        {"twice.pdf",
         false,
         2,
         {"pages 8", "outline A1|A2|B1|  B1a|B2|B1|  B1a|B2", "files a.txt"},
         joined(AlphaTexts, joined(BetaTexts, BetaTexts))},
        {"itself.pdf",
         true,
         1,
         {"pages 4", "outline A1|A2|A1|A2", "files a.txt"},
         joined(AlphaTexts, AlphaTexts)},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        COpened target = OpenFixture("alpha.pdf");
        IPdfDocument* source = c.itself ? target.document.Get() : beta.document.Get();
        for (int i = 0; i < c.appends; ++i)
            ASSERT_TRUE(Services().Append(target.document.Get(), source, nullptr));
        const std::string path = Save(*target.document, c.name);
        EXPECT_EQ(checkedStructure(path), c.structure);
        EXPECT_EQ(PageTexts(path, int(c.texts.size())), c.texts);
    }
}

// A source may be closed, document and file, as soon as it is appended: its pages' content and its
// attachments' data must be the target's own by then, also when the source was encrypted (and opened
// with its owner password, which alone lets its pages leave its encryption).
TEST_F(CombineTest, ASourceClosedAfterItsAppendLeavesItsPagesAndAttachmentsWhole)
{
    struct CCase
    {
        const char* name;
        std::string source;
        int pages;
        const char* content; // text of the source's last page content, as qpdf decodes it
        TStrings attachments;
        const wchar_t* owner = nullptr;
    };
    const std::string data = PAGEWRIGHT_TEST_DATA;
    const CCase cases[] = {
        {"closed-plain.pdf",
         FixturePath("beta.pdf"),
         5,
         "(Beta three)",
         {"alpha attachment", "beta attachment a", "beta attachment b"}},
        {"closed-aes.pdf",
         data + "/Security/r6-empty-user.pdf",
         3,
         "(Hello, encrypted world)",
         {"alpha attachment"},
         L"owner6"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        COpened target = OpenFixture("alpha.pdf");
        {
            COpened source = Open(c.source);
            ASSERT_TRUE(source.document);
            if (c.owner != nullptr)
                source.document->SetPassword(c.owner);
            ASSERT_TRUE(Services().Append(target.document.Get(), source.document.Get(), nullptr));
            ASSERT_TRUE(Services().MergeEmbeddedFiles(target.document.Get(), source.document.Get()));
        }
        const std::string path = Save(*target.document, c.name);
        EXPECT_EQ(QpdfCheck(path), 0);
        EXPECT_EQ(PageCount(path), c.pages);
        int status = -1;
        const std::string last =
            SecurityTest::RunTool({"qpdf", "--qdf", "--object-streams=disable", "--empty", "--pages", path,
                                   std::to_string(c.pages), "--", "-"},
                                  status);
        EXPECT_NE(last.find(c.content), std::string::npos);
        EXPECT_EQ(AttachmentData(path), c.attachments);
    }
}

// Opened with its user password only, a source gives nothing to a document that is not encrypted with its
// key: every operation that copies from it is refused before the target changes.
TEST_F(CombineTest, ASourceOpenedWithItsUserPasswordOnlyKeepsItsObjectsToItself)
{
    const std::string encrypted = std::string(PAGEWRIGHT_TEST_DATA) + "/Security/r6-empty-user.pdf";
    const std::pair<const char*, std::function<void(IPdfDocument&, IPdfDocument&)>> operations[] = {
        {"append", [](IPdfDocument& t, IPdfDocument& s) { Services().Append(&t, &s, nullptr); }},
        {"embedded files", [](IPdfDocument& t, IPdfDocument& s) { Services().MergeEmbeddedFiles(&t, &s); }},
        {"outlines", [](IPdfDocument& t, IPdfDocument& s) { Services().MergeOutlines(&t, &s); }},
        {"insert page",
         [](IPdfDocument& t, IPdfDocument& s) { Services().InsertPage(&t, 0, &s, 0, nullptr); }},
        {"underlay", [](IPdfDocument& t, IPdfDocument& s) { Services().Inject(&t, &s); }},
    };
    for (const auto& [name, operation] : operations)
    {
        SCOPED_TRACE(name);
        COpened target = OpenFixture("alpha.pdf");
        COpened source = Open(encrypted);
        ASSERT_TRUE(source.document);
        ASSERT_EQ(source.document->GetDocumentAccessMode(), 1);
        const int pages = target.document->GetPagesCount();
        ORV_EXPECT_CHECK(operation(*target.document, *source.document), ERR_PAGEWRIGHT_OWNER_PASSWORD_NEEDED);
        EXPECT_EQ(target.document->GetPagesCount(), pages);
        // With the owner password the same operation goes through.
        source.document->SetPassword(L"owner6");
        operation(*target.document, *source.document);
    }
}

TEST_F(CombineTest, InsertedPagesCarryWhatTheyInheritAndLandAtTheirIndex)
{
    struct CCase
    {
        int targetIndex;
        int sourceIndex;
        TStrings texts;
        std::vector<int> rotations;
    };
    const CCase cases[] = {
        {0, 0, {"Beta one", "Alpha one", "Alpha two"}, {180, 90, 90}},
        {1, 2, {"Alpha one", "Beta three", "Alpha two"}, {90, 0, 90}},
        {2, 1, {"Alpha one", "Alpha two", "Beta two"}, {90, 90, 180}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.targetIndex);
        COpened target = OpenFixture("alpha.pdf");
        ASSERT_TRUE(Services().InsertPage(target.document.Get(), c.targetIndex, beta.document.Get(),
                                          c.sourceIndex, nullptr));
        const std::string path = Save(*target.document, "insert.pdf");
        EXPECT_EQ(checkedStructure(path)[0], "pages 3");
        EXPECT_EQ(PageTexts(path, 3), c.texts);
        EXPECT_EQ(Rotations(path, 3), c.rotations);
    }
}

TEST_F(CombineTest, ExtractedPagesKeepTextRotationAndBoxesAndMayRepeat)
{
    Orv::CPtr<IPdfDocument> extracted = Services().CreatePdfFileFromPage(beta.document.Get(), 1, nullptr);
    ASSERT_TRUE(extracted);
    // The same page again, and one that inherits nothing.
    ASSERT_TRUE(Services().InsertPage(extracted.Get(), 1, beta.document.Get(), 1, nullptr));
    ASSERT_TRUE(Services().InsertPage(extracted.Get(), 2, beta.document.Get(), 2, nullptr));
    const std::string path = Save(*extracted, "extract.pdf");
    EXPECT_EQ(checkedStructure(path)[0], "pages 3");
    EXPECT_EQ(PageTexts(path, 3), (TStrings{"Beta two", "Beta two", "Beta three"}));
    EXPECT_EQ(Rotations(path, 3), (std::vector<int>{180, 180, 0}));
    EXPECT_EQ(CropBoxes(path, 3),
              (TStrings{"10.00    10.00   290.00   390.00", "10.00    10.00   290.00   390.00",
                        "0.00     0.00   300.00   400.00"}));
}

TEST_F(CombineTest, AnExtractedPageTakesTheFirstPartOfTheIdentifierTwice)
{
    Orv::CPtr<IPdfDocument> extracted = Services().CreatePdfFileFromPage(alpha.document.Get(), 1, nullptr);
    ASSERT_TRUE(extracted);
    TCryptBytes first;
    TCryptBytes second;
    extracted->GetTypifiedTrailer()->GetId(first, second);
    EXPECT_EQ(std::vector<unsigned char>(first.begin(), first.end()),
              (std::vector<unsigned char>{0x0a, 0x0b, 0x0c}));
    EXPECT_EQ(std::vector<unsigned char>(second.begin(), second.end()),
              (std::vector<unsigned char>{0x0a, 0x0b, 0x0c}));
    const std::string path = Save(*extracted, "one.pdf");
    EXPECT_EQ(checkedStructure(path), (TStrings{"pages 1"}));
    EXPECT_EQ(PageTexts(path, 1), (TStrings{"Alpha two"}));
    EXPECT_EQ(Rotations(path, 1), (std::vector<int>{90}));
}

TEST_F(CombineTest, FailingOperationsLeaveTheTargetAsItWas)
{
    IPdfDocument* target = alpha.document.Get();
    const std::string before = OrvTesting::ReadFileBytes(Save(*target, "before.pdf"));
    ORV_EXPECT_INTERNAL_ERROR(Services().InsertPage(target, 0, beta.document.Get(), 3, nullptr));
    ORV_EXPECT_INTERNAL_ERROR(Services().InsertPage(target, 3, beta.document.Get(), 0, nullptr));
    ORV_EXPECT_INTERNAL_ERROR(Services().InsertPage(target, -1, beta.document.Get(), 0, nullptr));
    ORV_EXPECT_INTERNAL_ERROR(Services().CreatePdfFileFromPage(beta.document.Get(), 3, nullptr));
    // A page that is in the tree already is not put there again.
    EXPECT_FALSE(Services().InsertPageInPageTree(target, 0, target->GetPage(1)));
    EXPECT_EQ(OrvTesting::ReadFileBytes(Save(*target, "after.pdf")), before);
}

TEST_F(CombineTest, OutlineMergeLinksTheSourcesItemsAfterTheTargets)
{
    struct CCase
    {
        const char* name;
        const char* target;
        int times;
        TStrings structure;
    };
    const CCase cases[] = {
        // A target without outline gets one, and the source's names for the items' destinations.
        {"outline-new.pdf", "plain.pdf", 1, {"pages 1", "outline B1|  B1a|B2", "files a.txt|b.txt"}},
        {"outline-join.pdf", "alpha.pdf", 1, {"pages 2", "outline A1|A2|B1|  B1a|B2", "files a.txt"}},
        {"outline-twice.pdf",
         "alpha.pdf",
         2,
         {"pages 2", "outline A1|A2|B1|  B1a|B2|B1|  B1a|B2", "files a.txt"}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        COpened target = OpenFixture(c.target);
        for (int i = 0; i < c.times; ++i)
            ASSERT_TRUE(Services().MergeOutlines(target.document.Get(), beta.document.Get()));
        EXPECT_EQ(checkedStructure(Save(*target.document, c.name)), c.structure);
    }
}

TEST_F(CombineTest, AnOutlineMergeFromASourceWithoutOutlineChangesNothing)
{
    COpened plain = OpenFixture("plain.pdf");
    const std::string before = OrvTesting::ReadFileBytes(Save(*alpha.document, "outline-before.pdf"));
    ASSERT_TRUE(Services().MergeOutlines(alpha.document.Get(), plain.document.Get()));
    EXPECT_EQ(OrvTesting::ReadFileBytes(Save(*alpha.document, "outline-after.pdf")), before);
}

TEST_F(CombineTest, EmbeddedFilesMergeKeepsOneSortedTreeAndLosesNothing)
{
    struct CCase
    {
        const char* name;
        const char* target;
        int times;
        TStrings files;
        TStrings attachments;
    };
    const CCase cases[] = {
        // alpha's tree has an intermediate node; the second merge of the same source adds nothing.
        {"files-kids.pdf", "alpha.pdf", 1, {"files a.txt|a.txt (2)|b.txt"}, {"a.txt", "beta-a.txt", "b.txt"}},
        {"files-again.pdf",
         "alpha.pdf",
         2,
         {"files a.txt|a.txt (2)|b.txt"},
         {"a.txt", "beta-a.txt", "b.txt"}},
        {"files-into-beta.pdf",
         "beta.pdf",
         1,
         {"files a.txt|a.txt (2)|b.txt"},
         {"beta-a.txt", "a.txt", "b.txt"}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        COpened target = OpenFixture(c.target);
        COpened source = OpenFixture(std::string(c.target) == "alpha.pdf" ? "beta.pdf" : "alpha.pdf");
        for (int i = 0; i < c.times; ++i)
            ASSERT_TRUE(Services().MergeEmbeddedFiles(target.document.Get(), source.document.Get()));
        const std::string path = Save(*target.document, c.name);
        const TStrings structure = checkedStructure(path);
        ASSERT_EQ(structure.size(), 3u);
        EXPECT_EQ(structure[2], c.files[0]);
        EXPECT_EQ(Attachments(path), c.attachments);
    }
}

// A source tree that loops, lists a node twice, holds both kids and pairs in one node, and has kids that
// lead nowhere gives each of its files once, in tree order.
TEST_F(CombineTest, AnEmbeddedFilesMergeTakesEachFileOfADamagedSourceTreeOnce)
{
    const auto file = [](int spec, const std::string& name)
    {
        return std::vector<std::string>{"<< /Type /Filespec /F (" + name + ") /EF << /F " +
                                            std::to_string(spec + 1) + " 0 R >> >>",
                                        "<< /Type /EmbeddedFile /Length " + std::to_string(name.size()) +
                                            " >>\nstream\n" + name + "\nendstream"};
    };
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles 4 0 R >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< /Kids [5 0 R 6 0 R 5 0 R] >>",
        "<< /Limits [(one.txt) (one.txt)] /Names [(one.txt) 7 0 R] /Kids [4 0 R] >>",
        "<< /Limits [(two.txt) (two.txt)] /Kids [(x) 99 0 R] /Names [(two.txt) 9 0 R] >>"};
    for (const auto& [spec, name] : {std::pair{7, "one.txt"}, std::pair{9, "two.txt"}})
        for (const std::string& object : file(spec, name))
            objects.push_back(object);
    const std::string path = testing::TempDir() + "damaged-names-" + std::to_string(getpid()) + ".pdf";
    std::ofstream(path, std::ios::binary) << OrvTesting::ClassicPdf("%PDF-1.7\n", objects, "/Root 1 0 R");
    COpened source = Open(path);
    ASSERT_TRUE(source.document);
    ASSERT_TRUE(Services().MergeEmbeddedFiles(alpha.document.Get(), source.document.Get()));
    std::remove(path.c_str());
    const std::string saved = Save(*alpha.document, "files-damaged-source.pdf");
    EXPECT_EQ(checkedStructure(saved)[2], "files a.txt|one.txt|two.txt");
    EXPECT_EQ(AttachmentData(saved), (TStrings{"alpha attachment", "one.txt", "two.txt"}));
}

TEST_F(CombineTest, AnEmbeddedFilesMergeFromASourceWithoutNamesChangesNeitherDocument)
{
    Orv::CPtr<IPdfDocument> empty = Services().CreateDocument();
    const int objects = empty->Count();
    ASSERT_TRUE(Services().MergeEmbeddedFiles(alpha.document.Get(), empty.Get()));
    EXPECT_EQ(empty->Count(), objects);
    EXPECT_EQ(checkedStructure(Save(*alpha.document, "files-none.pdf"))[2], "files a.txt");
}

namespace
{

// The start of a Python reading of the file's objects through qpdf's JSON: body() follows references,
// catalog is the document catalog.
const std::string QpdfCatalogScript = R"(
import json, subprocess, sys
objects = json.loads(subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", sys.argv[1]],
                                    capture_output=True, check=True).stdout)["qpdf"][1]
def body(value):
    while isinstance(value, str) and value.endswith(" R"):
        entry = objects["obj:" + value]
        value = entry["stream"]["dict"] if "stream" in entry else entry["value"]
    return value
catalog = body(objects["trailer"]["value"]["/Root"])
)";

// What the script's rest, after that start, prints for the file.
std::string catalogScript(const std::string& rest, const std::string& path)
{
    int status = -1;
    const std::string out = SecurityTest::RunTool({"python3", "-c", QpdfCatalogScript + rest, path}, status);
    return status == 0 ? out : "script failed";
}

// The catalog entries the merge tables decide, as qpdf reads the saved file.
std::string catalogSummary(const std::string& path)
{
    return catalogScript(R"(
intents = [body(i)["/OutputConditionIdentifier"][2:] for i in body(catalog.get("/OutputIntents", []))]
print("intents=%s open=%s lang=%s labels=%s layout=%s metadata=%s" % (
    ",".join(intents), body(catalog.get("/OpenAction", [None, None]))[1], catalog.get("/Lang", "-")[2:],
    "/PageLabels" in catalog, catalog.get("/PageLayout"), "/Metadata" in catalog), end="")
)",
                         path);
}

// The lengths of the catalog's form field list, optional-content group list and list of groups turned
// off, each followed by how many distinct objects it names.
std::string formAndLayers(const std::string& path)
{
    return catalogScript(R"(
lists = [body(catalog["/AcroForm"])["/Fields"], body(catalog["/OCProperties"])["/OCGs"],
         body(body(catalog["/OCProperties"])["/D"])["/OFF"]]
print(" ".join("%d/%d" % (len(l), len(set(l))) for l in lists), end="")
)",
                         path);
}

} // namespace

TEST_F(CombineTest, CatalogEntriesFollowTheTablesOfAppendAndOfPageOperations)
{
    struct CCase
    {
        const char* name;
        int operation; // 0 append, 1 insert the source's page, 2 a document of the source's page
        const char* summary;
    };
    const CCase cases[] = {
        // Arrays joined in order; what the target has stays; /PageLabels and /PageLayout come, /Metadata
        // does not.
        {"table-append.pdf", 0,
         "intents=Target,Source open=/Fit lang=en labels=True layout=/TwoColumnLeft metadata=False"},
        // The page table takes /Metadata and leaves /PageLabels.
        {"table-insert.pdf", 1,
         "intents=Target,Source open=/Fit lang=en labels=False layout=/TwoColumnLeft metadata=True"},
        // Entries that lead only to objects the page does not use are left out.
        {"table-extract.pdf", 2,
         "intents= open=None lang=de labels=False layout=/TwoColumnLeft metadata=False"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        COpened target = OpenFixture("catalog-target.pdf");
        COpened source = OpenFixture("catalog-source.pdf");
        Orv::CPtr<IPdfDocument> result = target.document;
        if (c.operation == 0)
            ASSERT_TRUE(Services().Append(result.Get(), source.document.Get(), nullptr));
        else if (c.operation == 1)
            ASSERT_TRUE(Services().InsertPage(result.Get(), 1, source.document.Get(), 0, nullptr));
        else
            result = Services().CreatePdfFileFromPage(source.document.Get(), 0, nullptr);
        ASSERT_TRUE(result);
        const std::string path = Save(*result, c.name);
        EXPECT_EQ(QpdfCheck(path), 0);
        EXPECT_EQ(catalogSummary(path), c.summary);
    }
}

// Both documents have layers and a form: what the source turned off stays off, and its fields join the
// target's form, also when the same source comes twice; an inserted page keeps its layer off too.
TEST_F(CombineTest, LayersTurnedOffStayOffAndFieldsJoinTheTargetsForm)
{
    COpened target = OpenFixture("layers-a.pdf");
    COpened source = OpenFixture("layers-b.pdf");
    ASSERT_TRUE(Services().Append(target.document.Get(), source.document.Get(), nullptr));
    ASSERT_TRUE(Services().Append(target.document.Get(), source.document.Get(), nullptr));
    const std::string appended = Save(*target.document, "layers.pdf");
    EXPECT_EQ(QpdfCheck(appended), 0);
    const std::string a = "Shown A\n\nA value", b = "Shown B\n\nB value";
    EXPECT_EQ(PageTexts(appended, 3), (TStrings{a, b, b}));
    int status = -1;
    const std::string form =
        SecurityTest::RunTool({"qpdf", "--json", "--json-key=acroform", appended}, status);
    ASSERT_EQ(status, 0);
    TStrings fields;
    for (size_t at = form.find("\"fullname\": \""); at != std::string::npos;
         at = form.find("\"fullname\": \"", at + 1))
        fields.push_back(form.substr(at + 13, form.find('"', at + 13) - at - 13));
    EXPECT_EQ(fields, (TStrings{"fieldA", "fieldB", "fieldB"}));
    EXPECT_EQ(formAndLayers(appended), "3/3 3/3 3/3");

    ASSERT_TRUE(Services().InsertPage(target.document.Get(), 0, source.document.Get(), 0, nullptr));
    const std::string inserted = Save(*target.document, "layers-inserted.pdf");
    EXPECT_EQ(QpdfCheck(inserted), 0);
    EXPECT_EQ(PageTexts(inserted, 4), (TStrings{b, a, b, b}));
    // The inserted page's objects are the target's already: no list names one twice.
    EXPECT_EQ(formAndLayers(inserted), "3/3 3/3 3/3");
}
