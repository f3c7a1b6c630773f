// Real files combined: a fixed set of corpus files with outlines, embedded files (two of them under the
// same keys) and rotated pages, one file read twice, merged as `pagewright merge` does; and page ranges
// extracted with a page repeated. qpdf checks the results clean, poppler finds each source page's text
// on its page, and every outline item and embedded file is there.

#include "CombineTesting.h"
#include "CorpusTesting.h"

#include "IPdfDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace Pagewright;
using namespace CombineTesting;

namespace
{

using TStrings = std::vector<std::string>;

// Chosen for what they hold: outlines with nested and multi-line titles, embedded-file trees whose keys
// collide, and pages of several sizes and rotations.
const TStrings MergedFiles = {"file_pdfjs_test.pdf", "bug1997343.pdf", "bug1937438_af_from_latex.pdf",
                              "doc_actions.pdf",     "bug1997343.pdf", "rotated.pdf",
                              "attachment.pdf"};

// The line of check_structure's output that starts with the word, without it; empty when none.
std::string structureLine(const TStrings& structure, const std::string& word)
{
    for (const std::string& line : structure)
        if (line.rfind(word + " ", 0) == 0)
            return line.substr(word.size() + 1);
    return {};
}

bool haveFiles(const TStrings& names)
{
    for (const std::string& name : names)
        if (!std::filesystem::exists(CorpusTesting::Folder() + "/" + name))
            return false;
    return true;
}

} // namespace

TEST(CorpusCombine, MergedFilesCheckCleanWithEverySourcePageOutlineItemAndEmbeddedFile)
{
    if (const std::string missing = CorpusTesting::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    if (!HaveTools())
        GTEST_SKIP() << "qpdf, poppler-utils or python3 are not installed";
    if (!haveFiles(MergedFiles))
        GTEST_SKIP() << "the corpus lacks one of the chosen files";
    std::vector<COpened> inputs;
    TStrings texts;
    TStrings outlines;
    TStrings attachments;
    int pages = 0;
    for (const std::string& name : MergedFiles)
    {
        const std::string path = CorpusTesting::Folder() + "/" + name;
        inputs.push_back(Open(path));
        ASSERT_TRUE(inputs.back().document) << name;
        const int count = PageCount(path);
        pages += count;
        const TStrings own = PageTexts(path, count);
        texts.insert(texts.end(), own.begin(), own.end());
        const std::string outline = structureLine(Structure(path), "outline");
        if (!outline.empty())
            outlines.push_back(outline);
        const TStrings files = Attachments(path);
        attachments.insert(attachments.end(), files.begin(), files.end());
    }
    IPdfDocument* target = inputs.front().document.Get();
    for (size_t i = 1; i < inputs.size(); ++i)
    {
        ASSERT_TRUE(Services().Append(target, inputs[i].document.Get(), nullptr)) << MergedFiles[i];
        ASSERT_TRUE(Services().MergeEmbeddedFiles(target, inputs[i].document.Get())) << MergedFiles[i];
    }
    const std::string path = Save(*target, "corpus-merge.pdf");
    EXPECT_EQ(QpdfCheck(path), 0);
    const TStrings structure = Structure(path);
    for (const std::string& line : structure)
        EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
    EXPECT_EQ(structureLine(structure, "pages"), std::to_string(pages));
    EXPECT_EQ(PageTexts(path, pages), texts);
    std::string outline;
    for (const std::string& own : outlines)
        outline += (outline.empty() ? "" : "|") + own;
    EXPECT_EQ(structureLine(structure, "outline"), outline);
    TStrings merged = Attachments(path);
    std::sort(merged.begin(), merged.end());
    std::sort(attachments.begin(), attachments.end());
    EXPECT_EQ(merged, attachments);
}

TEST(CorpusCombine, ExtractedPageRangesCheckCleanWithTheSourcePagesText)
{
    if (const std::string missing = CorpusTesting::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    if (!HaveTools())
        GTEST_SKIP() << "qpdf, poppler-utils or python3 are not installed";
    struct CCase
    {
        const char* name;
        std::vector<int> pages; // zero-based, in the order extracted
    };
    const CCase cases[] = {
        {"TAMReview.pdf", {1, 2, 3, 0, 0, 22}}, {"doc_actions.pdf", {2, 0}}, {"bug1997343.pdf", {1, 1}}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!haveFiles({c.name}))
            GTEST_SKIP() << "the corpus lacks " << c.name;
        const std::string source = CorpusTesting::Folder() + "/" + c.name;
        COpened input = Open(source);
        ASSERT_TRUE(input.document);
        const TStrings sourceTexts = PageTexts(source, PageCount(source));
        Orv::CPtr<IPdfDocument> extracted =
            Services().CreatePdfFileFromPage(input.document.Get(), c.pages.front(), nullptr);
        ASSERT_TRUE(extracted);
        TStrings expected{sourceTexts[size_t(c.pages.front())]};
        for (size_t i = 1; i < c.pages.size(); ++i)
        {
            ASSERT_TRUE(Services().InsertPage(extracted.Get(), extracted->GetPagesCount(),
                                              input.document.Get(), c.pages[i], nullptr));
            expected.push_back(sourceTexts[size_t(c.pages[i])]);
        }
        const std::string path = Save(*extracted, "corpus-extract.pdf");
        EXPECT_EQ(QpdfCheck(path), 0);
        const TStrings structure = Structure(path);
        for (const std::string& line : structure)
            EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
        EXPECT_EQ(structureLine(structure, "pages"), std::to_string(c.pages.size()));
        EXPECT_EQ(PageTexts(path, int(c.pages.size())), expected);
    }
}
