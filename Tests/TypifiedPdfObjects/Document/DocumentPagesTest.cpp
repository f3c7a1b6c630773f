#include "PageTreeTesting.h"
#include "ReaderTesting.h"

#include "PdfErrors.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"
#include "SyntaxTesting.h"
#include "TypedTesting.h"

#include "Orv/CodePage.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

using namespace Pagewright;
using PageTreeTesting::Walk;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

std::string content(const std::string& text)
{
    const std::string data = "BT /F1 24 Tf 50 50 Td (" + text + ") Tj ET\n";
    return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "endstream";
}

// Pages X (4) and Y (5) under node 3, which turns them by 90 degrees, and Z (7) under the root; the
// root gives the media box and the resources (a font in an object).
std::string threePages()
{
    return ReaderTesting::BuildPdf(
        {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R 7 0 R] /Count 3 /MediaBox [0 0 612 792] /Resources 10 0 R >>",
            "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 /Rotate 90 >>",
            "<< /Type /Page /Parent 3 0 R /Contents 6 0 R >>",
            "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 400 500] /Contents 8 0 R >>",
            content("X"),
            "<< /Type /Page /Parent 2 0 R /Contents 9 0 R >>",
            content("Y"),
            content("Z"),
            "<< /Font << /F1 11 0 R >> >>",
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        },
        "/Root 1 0 R");
}

// Pages A and B under node 3, which gives them a turn of 270 degrees, a media box and direct resources.
std::string twoPages()
{
    return ReaderTesting::BuildPdf(
        {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 2 >>",
            "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 /Rotate 270 /MediaBox [0 0 200 300] "
            "/Resources << /Font << /F1 8 0 R >> >> >>",
            "<< /Type /Page /Parent 3 0 R /Contents 6 0 R >>",
            "<< /Type /Page /Parent 3 0 R /Contents 7 0 R >>",
            content("A"),
            content("B"),
            "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
        },
        "/Root 1 0 R");
}

// What poppler sees of a saved page: its text, rotation and media box.
struct CSeenPage
{
    std::string text;
    int rotate;
    std::string media;
    bool operator==(const CSeenPage&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CSeenPage& page)
{
    return out << "(" << page.text << " " << page.rotate << " " << page.media << ")";
}

class DocumentPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasTool("qpdf") || !HasTool("pdfinfo", "-v") || !HasTool("pdftotext", "-v"))
            GTEST_SKIP() << "qpdf or poppler-utils are not installed";
    }

    Orv::CPtr<CPdfDocument> Read(const std::string& bytes)
    {
        m_files.push_back(ReaderTesting::MemoryFile(bytes));
        ReaderTesting::CRecordingCallback callback;
        return ReaderTesting::Read(*m_files.back(), &callback);
    }

    // The pages qpdf finds walking the tree (its page count trusts /Count).
    static int QpdfPageCount(const std::string& path)
    {
        int status = -1;
        const std::string json = RunTool({"qpdf", "--json=2", "--json-key=pages", path}, status);
        int count = 0;
        for (size_t at = json.find("\"pageposfrom1\""); at != std::string::npos;
             at = json.find("\"pageposfrom1\"", at + 1))
            ++count;
        return count;
    }

    // Saves the document; qpdf must find the file clean, or, for a damaged input whose check ended with
    // inputStatus, no worse than that (warnings or the same status). Answers what poppler shows of
    // every page.
    std::vector<CSeenPage> SaveAndSee(CPdfDocument& document, const std::string& name, int inputStatus = 0)
    {
        const std::string path = m_dir.Path(name);
        {
            Orv::CFile output(Orv::MultiByteToUnicode(path.c_str(), int(path.size()), 65001),
                              Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
            Orv::CPtr<IPdfSavingParams> params(new CPdfSavingParamsImpl);
            Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
            services->WriteToFile(&document, params.Get(), output, nullptr);
        }
        int status = -1;
        const std::string check = RunTool({"qpdf", "--check", path}, status);
        EXPECT_TRUE(status == 0 || status == inputStatus || (inputStatus != 0 && status == 3))
            << name << ": " << status << " " << check;
        const std::string info = RunTool({"pdfinfo", "-f", "1", "-l", "999", "-box", path}, status);
        std::vector<CSeenPage> pages;
        const std::regex rot(R"(Page +(\d+) rot: +(-?\d+))");
        for (auto it = std::sregex_iterator(info.begin(), info.end(), rot); it != std::sregex_iterator();
             ++it)
        {
            const std::string n = (*it)[1];
            const std::regex mediaLine("Page +" + n +
                                       R"( MediaBox: +([\d.]+) +([\d.]+) +([\d.]+) +([\d.]+))");
            std::smatch media;
            std::regex_search(info, media, mediaLine);
            std::string text = RunTool({"pdftotext", "-q", "-f", n, "-l", n, path, "-"}, status);
            text.erase(std::remove_if(text.begin(), text.end(),
                                      [](char c) { return std::isspace((unsigned char)c) || c == '\f'; }),
                       text.end());
            pages.push_back({text, std::stoi((*it)[2]),
                             media.empty() ? "?" : std::string(media[3]) + "x" + std::string(media[4])});
        }
        return pages;
    }

    TestFiles::CTemporaryFolder m_dir{"pages"};
    std::vector<std::unique_ptr<Orv::CMemoryFile>> m_files;
};

const CSeenPage X{"X", 90, "612.00x792.00"};
const CSeenPage Y{"Y", 90, "400.00x500.00"};
const CSeenPage Z{"Z", 0, "612.00x792.00"};

Orv::CArray<int> permutation(std::initializer_list<int> values)
{
    Orv::CArray<int> array;
    for (int value : values)
        array.Add(value);
    return array;
}

} // namespace

TEST_F(DocumentPages, ChangesKeepAValidTreeAndEveryPageLooksAsBefore)
{
    struct Row
    {
        const char* name;
        std::function<void(IPdfDocument&)> change;
        std::vector<CSeenPage> pages;
    };
    const Row rows[] = {
        {"unchanged", [](IPdfDocument&) {}, {X, Y, Z}},
        // Z goes below the turning node and X out of it: each keeps its own turn.
        {"swap first and last", [](IPdfDocument& d) { d.SwapPages(0, 2); }, {Z, Y, X}},
        {"swap within a node", [](IPdfDocument& d) { d.SwapPages(1, 0); }, {Y, X, Z}},
        {"renumber",
         [](IPdfDocument& d) {
             d.RenumberPages(permutation({2, 0, 1}));
         },
         {Y, Z, X}},
        {"remove the first", [](IPdfDocument& d) { d.RemovePage(0); }, {Y, Z}},
        {"remove the last", [](IPdfDocument& d) { d.RemovePage(2); }, {X, Y}},
        {"remove a whole node",
         [](IPdfDocument& d)
         {
             d.RemovePage(0);
             d.RemovePage(0);
         },
         {Z}},
        {"add a page", [](IPdfDocument& d) { d.AddPage(); }, {X, Y, Z, {"", 0, "612.00x792.00"}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Orv::CPtr<CPdfDocument> document = Read(threePages());
        ASSERT_NE(document, nullptr);
        IPdfDocument& client = *document;
        row.change(client);
        ASSERT_EQ(client.GetPagesCount(), int(row.pages.size()));
        // The document's list, the tree walked node by node and poppler's view agree.
        std::string listed;
        for (int i = 0; i < client.GetPagesCount(); ++i)
        {
            IPageObject* page = client.GetPage(i);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(client.GetPageIndex(page), i);
            listed += (listed.empty() ? "" : " ") + std::to_string(page->GetObjectW()->GetRefNumber());
        }
        EXPECT_EQ(Walk(*document->FindPagesRoot()), listed);
        EXPECT_EQ(SaveAndSee(*document, "changed.pdf"), row.pages);
    }
}

TEST_F(DocumentPages, APageCopiedFromAnotherDocumentKeepsWhatItInheritedThere)
{
    Orv::CPtr<CPdfDocument> target = Read(threePages());
    Orv::CPtr<CPdfDocument> source = Read(twoPages());
    ASSERT_NE(target, nullptr);
    ASSERT_NE(source, nullptr);
    CPdfObject* copy = target->CopyObjectsFromPage(source.Get(), 1, false);
    ASSERT_NE(copy, nullptr);
    // Copying again finds the first copy; other pages of the source stay out.
    EXPECT_EQ(target->CopyObjectsFromPage(source.Get(), 1, false), copy);
    EXPECT_EQ(target->CopyObjectFromDocument(copy), nullptr);
    EXPECT_EQ(target->GetObjectsManager().GetObjectById(source->GetPage(0)->GetObjectW()->GetUniqueId()),
              nullptr);
    auto& root = static_cast<CPagesObjectImpl&>(*target->FindPagesRoot());
    root.InsertItem(CPagesObjectImpl::KidOf(root, copy), 1);
    target->InvalidatePagesCache();
    ASSERT_EQ(target->GetPagesCount(), 4);
    EXPECT_EQ(Walk(root), "4 5 " + std::to_string(copy->GetRefNumber()) + " 7");
    EXPECT_EQ(SaveAndSee(*target, "copied.pdf"),
              (std::vector<CSeenPage>{X, Y, {"B", 270, "200.00x300.00"}, Z}));
    // The source is as it was.
    EXPECT_EQ(SaveAndSee(*source, "source.pdf"),
              (std::vector<CSeenPage>{{"A", 270, "200.00x300.00"}, {"B", 270, "200.00x300.00"}}));
}

namespace
{

std::string listed(IPdfDocument& document)
{
    std::string pages;
    for (int i = 0; i < document.GetPagesCount(); ++i)
        pages +=
            (pages.empty() ? "" : " ") + std::to_string(document.GetPage(i)->GetObjectW()->GetRefNumber());
    return pages;
}

} // namespace

TEST_F(DocumentPages, DamagedTreesGiveThePagesThatCanBeReachedAsQpdfCountsThem)
{
    struct Row
    {
        const char* name;
        std::vector<std::string> objects;
        const char* pages;
        bool qpdfCounts; // qpdf opens the file and counts the same pages
        // The tree walked node by node (PageTreeTesting::Walk), when it is not the pages alone.
        const char* walked = nullptr;
    };
    const Row rows[] = {
        {"a /Count far above the pages",
         {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R 4 0 R]/Count 2000000000>>",
          "<</Type/Page/Parent 2 0 R>>", "<</Type/Page/Parent 2 0 R>>"},
         "3 4",
         true},
        {"kids without /Type",
         {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R 4 0 R]/Count 2>>", "<</Parent 2 0 R>>",
          "<</Parent 2 0 R/Kids[5 0 R]/Count 1>>", "<</Type/Page/Parent 4 0 R>>"},
         "3 5",
         true},
        {"kids that lead nowhere",
         {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[9 0 R 3 0 R 7 (x) 4 0 R]/Count 2>>",
          "<</Type/Page/Parent 2 0 R>>", "<</Type/Page/Parent 2 0 R>>"},
         "3 4",
         false}, // qpdf turns every entry into a page
        {"a single kid not in an array",
         {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids 3 0 R/Count 1>>",
          "<</Type/Page/Parent 2 0 R>>"},
         "3",
         false},
        {"a node among its own kids",
         {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R 4 0 R]/Count 2>>",
          "<</Type/Page/Parent 2 0 R>>", "<</Type/Pages/Parent 2 0 R/Kids[2 0 R 5 0 R 4 0 R]/Count 1>>",
          "<</Type/Page/Parent 4 0 R>>"},
         "3 5",
         false},
        // Two pages, as viewers show it: the second listing gets a copy of its own.
        {"a page listed twice",
         {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R 3 0 R]/Count 2>>",
          "<</Type/Page/Parent 2 0 R>>"},
         "3 4",
         true},
        // Without /Pages the topmost node is found, whichever comes first among the objects.
        {"no /Pages in the catalog",
         {"<</Type/Catalog>>", "<</Type/Pages/Parent 3 0 R/Kids[4 0 R]/Count 1>>",
          "<</Type/Pages/Kids[2 0 R 5 0 R]/Count 2>>", "<</Type/Page/Parent 2 0 R>>",
          "<</Type/Page/Parent 3 0 R>>"},
         "4 5",
         false},
        // The page names no parent, and reading gives it none, as qpdf reads it.
        {"the root written into the catalog",
         {"<</Type/Catalog/Pages<</Type/Pages/Kids[2 0 R]/Count 1>>>>", "<</Type/Page>>"},
         "2",
         false,
         "2 !parent 2"},
        {"no page tree at all", {"<</Type/Catalog>>", "<</Type/Font>>"}, "", false},
        {"a lone page for the tree", {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Page>>"}, "", false},
        // Kids written into /Kids move into objects of their own (numbered after the file's, the last kid
        // first), each naming its parent, as qpdf reads them.
        {"pages given directly in /Kids",
         {"<</Type/Catalog/Pages 2 0 R>>",
          "<</Type/Pages/Kids[<</Type/Page/Parent 2 0 R>> 3 0 R <</Type/Page>>]/Count 3>>",
          "<</Type/Page/Parent 2 0 R>>"},
         "5 3 4",
         true},
        // A catalog that names a page or an inner node: the root above it is read, as qpdf reads it.
        {"the catalog naming a page",
         {"<</Type/Catalog/Pages 3 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
          "<</Type/Page/Parent 2 0 R>>"},
         "3",
         true},
        {"the catalog naming an inner node",
         {"<</Type/Catalog/Pages 3 0 R>>", "<</Type/Pages/Kids[3 0 R 5 0 R]/Count 2>>",
          "<</Type/Pages/Parent 2 0 R/Kids[4 0 R]/Count 1>>", "<</Type/Page/Parent 3 0 R>>",
          "<</Type/Page/Parent 2 0 R>>"},
         "4 5",
         true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string bytes = ReaderTesting::BuildPdf(row.objects, "/Root 1 0 R");
        Orv::CPtr<CPdfDocument> document = Read(bytes);
        ASSERT_NE(document, nullptr);
        // Whether the tree leads to a page is told before any listing, and changes nothing below the
        // catalog (whose /Pages the root's search may mend).
        {
            std::string text;
            for (size_t i = 0; i < row.objects.size(); ++i)
                text += std::to_string(i + 1) + " 0 obj " + row.objects[i] + " endobj\n";
            TypedTesting::CDocumentImage image(text);
            image.Cache().SetRoot(image.Object(1));
            std::vector<std::string> before;
            for (size_t i = 2; i <= row.objects.size(); ++i)
                before.push_back(image.Body(int(i)));
            EXPECT_EQ(image.Document().YieldsPage(), *row.pages != '\0');
            for (size_t i = 2; i <= row.objects.size(); ++i)
                EXPECT_EQ(image.Body(int(i)), before[i - 2]) << i;
        }
        EXPECT_EQ(listed(*document), row.pages);
        // Each listed page hangs below the node that lists it, named by its /Parent, and every /Count is
        // right.
        if (*row.pages != '\0')
        {
            EXPECT_EQ(Walk(*document->FindPagesRoot()), row.walked != nullptr ? row.walked : row.pages);
        }
        const std::string path = m_dir.Path("damaged.pdf");
        std::ofstream(path, std::ios::binary) << bytes;
        if (row.qpdfCounts)
        {
            EXPECT_EQ(QpdfPageCount(path), document->GetPagesCount());
        }
        if (std::string(row.pages).empty())
        {
            ORV_EXPECT_CHECK(document->FindPagesRoot(), ERR_PAGEWRIGHT_INVALID_FILE);
        }
        // Pages can be added whatever the tree was. The saved file keeps the damage that reading passed
        // over, so qpdf finds it no worse than the input, and no wrong /Count: qpdf sees every page.
        document->AddPage();
        int inputStatus = -1;
        RunTool({"qpdf", "--check", path}, inputStatus);
        SaveAndSee(*document, "added.pdf", inputStatus);
        if (row.qpdfCounts)
        {
            EXPECT_EQ(QpdfPageCount(m_dir.Path("added.pdf")), document->GetPagesCount());
        }
    }
}

// What reading worked around is told. An empty tree in a file that holds no page is a document without
// pages; beside a page, or without any tree, it is a warning that pages were not found.
TEST_F(DocumentPages, DamageThatReadingWorksAroundIsTold)
{
    const struct
    {
        const char* name;
        std::vector<std::string> objects;
        int pages;
        std::vector<const Orv::CMessage*> warnings;
    } rows[] = {
        {"pages given directly in /Kids",
         {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[<</Type/Page>> <</Type/Page>>]/Count 2>>"},
         2,
         {&MSG_PAGEWRIGHT_DIRECT_PAGE, &MSG_PAGEWRIGHT_DIRECT_PAGE}},
        {"the catalog naming a page",
         {"<</Type/Catalog/Pages 3 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
          "<</Type/Page/Parent 2 0 R>>"},
         1,
         {&MSG_PAGEWRIGHT_PAGES_ROOT_MISPLACED}},
        {"a tree without pages beside a page",
         {"<</Type/Catalog/Pages 4 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
          "<</Type/Page/Parent 2 0 R>>", "<</Type/Pages/Kids[]/Count 0>>"},
         0,
         {&MSG_PAGEWRIGHT_PAGES_NOT_FOUND}},
        {"a lone page as the root",
         {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Page>>"},
         0,
         {&MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND}},
        {"no page tree", {"<</Type/Catalog>>"}, 0, {&MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND}},
        {"an empty document", {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[]/Count 0>>"}, 0, {}},
    };
    // Damage met while the file is read reaches the reading call's callback; damage met later, as the
    // pages load, the warning sink.
    struct CTextsCallback : ReaderTesting::CRecordingCallback
    {
        int OnWarning(int code, const Orv::CMessage& message) override
        {
            Texts.push_back(OrvTesting::Utf8(message.UnicodeStr()));
            return CRecordingCallback::OnWarning(code, message);
        }
        std::vector<std::string> Texts;
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        OrvTesting::CWarningCapture capture;
        m_files.push_back(ReaderTesting::MemoryFile(ReaderTesting::BuildPdf(row.objects, "/Root 1 0 R")));
        CTextsCallback callback;
        Orv::CPtr<CPdfDocument> document = ReaderTesting::Read(*m_files.back(), &callback);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->GetPagesCount(), row.pages);
        std::vector<std::string> warnings = callback.Texts;
        for (const Orv::CUnicodeString& text : capture.GetTexts())
            warnings.push_back(OrvTesting::Utf8(text));
        ASSERT_EQ(int(warnings.size()), int(row.warnings.size()));
        for (size_t i = 0; i < row.warnings.size(); ++i)
            EXPECT_NE(warnings[i].find(OrvTesting::Utf8(row.warnings[i]->UnicodeStr())), std::string::npos)
                << warnings[i];
    }
}

// A listing that a refused repair gave up half way is no listing: the pages are listed again when next
// asked for, and the repair is made then.
TEST_F(DocumentPages, AListingGivenUpForARefusedRepairIsMadeAgain)
{
    Orv::CPtr<CPdfDocument> document = Read(ReaderTesting::BuildPdf(
        {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R <</Type/Page>>]/Count 2>>",
         "<</Type/Page/Parent 2 0 R>>"},
        "/Root 1 0 R"));
    ASSERT_NE(document, nullptr);
    {
        const Orv::CWarningRoute refusing([](Orv::CException*) { return true; });
        ORV_EXPECT_CHECK(document->GetPagesCount(), ERR_PAGEWRIGHT_INVALID_FILE);
    }
    OrvTesting::CWarningCapture capture;
    EXPECT_EQ(document->GetPagesCount(), 2);
    EXPECT_EQ(capture.GetCount(), 1);
    EXPECT_EQ(Walk(*document->FindPagesRoot()), "3 4");
}

TEST_F(DocumentPages, ANewDocumentHasACatalogAndTakesPages)
{
    Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
    Orv::CPtr<IPdfDocument> created = services->CreateDocument();
    auto& document = dynamic_cast<CPdfDocument&>(*created);
    EXPECT_EQ(document.GetPagesCount(), 0);
    ICatalogObject* catalog = document.GetTypifiedTrailer()->GetRoot();
    auto* catalogObject = static_cast<CPdfObject*>(catalog->GetObjectW());
    auto* pagesObject = static_cast<CPdfObject*>(catalog->GetPages()->GetObjectW());
    EXPECT_EQ(SyntaxTesting::Describe(catalogObject->GetObjectBody(), document),
              "<</Type /Catalog /Pages " + std::to_string(pagesObject->GetRefNumber()) + ",0R>>");
    EXPECT_EQ(SyntaxTesting::Describe(pagesObject->GetObjectBody(), document), "<</Type /Pages>>");
    IPageObject* first = document.AddPage();
    IPageObject* second = document.AddPage();
    document.FindPagesRoot()->SetMediaBox({0, 792, 612, 0}); // left, top, right, bottom
    first->SetMediaBox({0, 300, 200, 0});
    EXPECT_EQ(document.GetPagesCount(), 2);
    EXPECT_EQ(document.GetPage(1), second);
    EXPECT_EQ(document.GetPageIndexByObject(second->GetObjectW()), 1);
    EXPECT_EQ(Walk(*document.FindPagesRoot()), std::to_string(first->GetObjectW()->GetRefNumber()) + " " +
                                                   std::to_string(second->GetObjectW()->GetRefNumber()));
    const std::vector<CSeenPage> seen = SaveAndSee(document, "new.pdf");
    EXPECT_EQ(seen, (std::vector<CSeenPage>{{"", 0, "200.00x300.00"}, {"", 0, "612.00x792.00"}}));
}

TEST(DocumentCopies, ObjectsAreCopiedOnceAndReferencesOfCopiedValuesFindTheCopies)
{
    auto sourceFile = ReaderTesting::MemoryFile(twoPages());
    auto targetFile = ReaderTesting::MemoryFile(threePages());
    ReaderTesting::CRecordingCallback callback;
    Orv::CPtr<CPdfDocument> source = ReaderTesting::Read(*sourceFile, &callback);
    Orv::CPtr<CPdfDocument> target = ReaderTesting::Read(*targetFile, &callback);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    // A direct value without references copies nothing; one with a reference copies what it reaches.
    const int before = target->Count();
    CPdfValueCreator& creator = source->GetValueCreator();
    target->DeepCopyValue(source.Get(), creator.CreateInt(5));
    EXPECT_EQ(target->Count(), before);
    CPdfObject* page = static_cast<CPdfObject*>(source->GetPage(0)->GetObjectW());
    CPdfValue* contents = page->GetObjectBody()->AsDict()->GetValue(PdfNames::Contents);
    target->DeepCopyValue(source.Get(), contents);
    EXPECT_EQ(target->Count(), before + 1);
    CPdfValue* cloned = target->GetValueCreator().Clone(contents);
    CPdfObject* copy = cloned->AsRef()->GetObjectW(target.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPdfDocument(), target.Get());
    EXPECT_EQ(copy->GetUniqueId(), contents->AsRef()->GetObjectW(source.Get())->GetUniqueId());
    EXPECT_GT(copy->GetRefNumber(), 11); // numbered in the target
    // Copying the whole source adds each of its objects once.
    target->CopyObjectsFromDocument(source.Get());
    const int all = target->Count();
    EXPECT_EQ(all, before + source->Count());
    target->CopyObjectsFromDocument(source.Get());
    EXPECT_EQ(target->Count(), all);
}
