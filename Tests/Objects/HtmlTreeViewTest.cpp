/*
 * Checks the HTML page that shows a document's objects as a tree. The visitor walks a small
 * document, and the page it returns must equal a stored file byte for byte; the dump to disk must
 * hold the same bytes after a byte order mark. The last test covers a document with nothing but
 * containers.
 */
#include "DocumentTesting.h"
#include "HtmlTreeViewVisitor.h"
#include "PdfDocument.h"
#include "PdfValues.h"

#include "Orv/CodePage.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace Pagewright;
using DocumentTesting::CFileImage;

namespace
{

// Values of every kind, a value reached twice, a cycle through /Self and /Root, and texts with the
// characters HTML escapes.
CFileImage smallDocument()
{
    return CFileImage(
        {"1 0 obj <</Type /Catalog /Pages 2 0 R /Names [1 2.5 (a<b&c) true null /a#3Eb 2 0 R]>> endobj",
         "2 0 obj <</Type /Pages /Kids [] /Count 0 /Self 2 0 R>> endobj",
         "3 0 obj <</Title (T) /Root 1 0 R>> endobj"},
        3);
}

} // namespace

TEST(HtmlTreeView, SmallDocumentGivesTheReviewedPage)
{
    CFileImage image = smallDocument();
    CHtmlTreeViewVisitor visitor(&image.Document());
    visitor.VisitDocument();
    EXPECT_EQ(OrvTesting::ReadFileBytes(PAGEWRIGHT_TEST_DATA "/Document/small-tree.html"),
              OrvTesting::Utf8(visitor.GetResultHtml()));
}

TEST(HtmlTreeView, DebugDumpWritesThePage)
{
    CFileImage image = smallDocument();
    const std::string path = testing::TempDir() + "pagewright-tree-dump.html";
    image.Document().DebugDump(Orv::MultiByteToUnicode(Orv::CString(path.c_str()), 65001));
    std::string written = OrvTesting::ReadFileBytes(path);
    // Removed before the checks, so a failing one leaves no file behind.
    std::remove(path.c_str());
    const std::string bom = "\xEF\xBB\xBF";
    // A backward search from position 0 can match only at the start, so 0 means the page begins
    // with the mark.
    ASSERT_EQ(0u, written.rfind(bom, 0));
    EXPECT_EQ(OrvTesting::ReadFileBytes(PAGEWRIGHT_TEST_DATA "/Document/small-tree.html"),
              written.substr(bom.size()));
}

TEST(HtmlTreeView, ContainersAloneGiveAnEmptyList)
{
    // The two objects refer to each other, so the walk must also end on a cycle.
    CFileImage image({"1 0 obj <</Pages 2 0 R /A [<<>> []]>> endobj", "2 0 obj <</K [1 0 R]>> endobj"});
    CHtmlTreeViewVisitor visitor(&image.Document());
    visitor.VisitDocument();
    const std::string page = OrvTesting::Utf8(visitor.GetResultHtml());
    EXPECT_NE(std::string::npos, page.find("<ul id=\"browser\" class=\"filetree\">\r\n</ul>\r\n"));
}
