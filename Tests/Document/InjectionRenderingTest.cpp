// Page injection checked on saved files by outside tools: qpdf --check finds them clean, pdftotext finds
// the target's text and the source's on every injected page, and pdftoppm draws a corner mark of a
// rotated, cropped source page where the rotation about the crop box's centre puts it, and nothing the
// crop box leaves out.

#include "CombineTesting.h"
#include "DocumentTesting.h"
#include "Netpbm.h"

#include "PdfDocumentsOperations.h"

#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

using namespace Pagewright;
using namespace CombineTesting;
using DocumentTesting::CFileImage;

namespace
{

// The pixels darker than middle grey.
int darkCount(const Netpbm::CImage& image)
{
    int count = 0;
    for (const char pixel : image.Pixels)
        count += static_cast<unsigned char>(pixel) < 128 ? 1 : 0;
    return count;
}

// The first page drawn by pdftoppm in grey at 72 dpi: one pixel per point.
Netpbm::CImage render(const std::string& pdf)
{
    int status = -1;
    SecurityTest::RunTool(
        {"pdftoppm", "-q", "-gray", "-r", "72", "-singlefile", "-f", "1", "-l", "1", pdf, pdf}, status);
    Netpbm::CImage image = Netpbm::Read(pdf + ".pgm");
    EXPECT_EQ(image.Channels, 1) << pdf;
    return image;
}

std::string streamObject(int number, const std::string& data)
{
    return std::to_string(number) + " 0 obj <</Length " + std::to_string(data.size()) + ">>\nstream\n" +
           data + "\nendstream endobj";
}

std::string number(double value)
{
    return std::to_string(int(std::lround(value)));
}

struct CCase
{
    int rotate;
    double left, bottom, right, top; // the source page's crop box
};

} // namespace

TEST(InjectionRendering, ARotatedCroppedSourcePageLandsWhereItsRotationAboutTheBoxCentrePutsIt)
{
    if (!HaveTools() || !SecurityTest::HasTool("pdftoppm", "-v"))
        GTEST_SKIP() << "qpdf, poppler-utils or python3 are not installed";
    const CCase cases[] = {
        {0, 40, 130, 240, 250},   {90, 40, 130, 240, 250},  {180, 40, 130, 240, 250},
        {270, 40, 130, 240, 250}, {-90, 60, 100, 200, 300}, {450, 60, 100, 200, 300},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE("Rotate " + std::to_string(c.rotate));
        // A 12-point mark inside the crop box's lower-left corner, and one outside the crop box.
        const double markX = c.left + 4, markY = c.bottom + 4;
        const std::string marks =
            "0 g " + number(markX) + " " + number(markY) + " 12 12 re f 10 10 12 12 re f";
        CFileImage source({
            "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj",
            "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj",
            "3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 300 300]/CropBox[" + number(c.left) + " " +
                number(c.bottom) + " " + number(c.right) + " " + number(c.top) + "]/Rotate " +
                std::to_string(c.rotate) + "/Contents 4 0 R>> endobj",
            streamObject(4, marks),
        });
        CFileImage target({
            "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj",
            "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj",
            "3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 400 400]>> endobj",
        });
        CPdfDocumentsOperations operations{nullptr};
        ASSERT_TRUE(operations.Inject(&target.Document(), &source.Document()));
        const std::string path = Save(target.Document(), "rotated" + std::to_string(c.rotate) + ".pdf");
        EXPECT_EQ(QpdfCheck(path), 0);

        // The mark's centre turned clockwise by the rotation about the crop box's centre.
        const double angle = c.rotate * std::numbers::pi / 180;
        const double cx = (c.left + c.right) / 2, cy = (c.bottom + c.top) / 2;
        const double dx = markX + 6 - cx, dy = markY + 6 - cy;
        const double x = cx + dx * std::cos(angle) + dy * std::sin(angle);
        const double y = cy - dx * std::sin(angle) + dy * std::cos(angle);
        const Netpbm::CImage image = render(path);
        ASSERT_EQ(image.Width, 400);
        ASSERT_EQ(image.Height, 400);
        const int column = int(std::lround(x)), row = int(std::lround(400 - y));
        EXPECT_TRUE(image.Dark(column, row)) << "no mark at " << column << ", " << row;
        EXPECT_FALSE(image.Dark(column + 9, row) || image.Dark(column, row + 9))
            << "mark larger than 12 points";
        // The mark outside the crop box is clipped: only the one mark shows.
        EXPECT_NEAR(darkCount(image), 144, 30);
    }
}

TEST(InjectionRendering, InjectedPagesCheckCleanAndShowBothTexts)
{
    if (!HaveTools())
        GTEST_SKIP() << "qpdf, poppler-utils or python3 are not installed";
    struct CPair
    {
        const char* target;
        const char* source;
        std::vector<std::string> texts; // what each page of the result shows
        std::string outline;
    };
    const CPair pairs[] = {
        // The target has fewer pages than the source: its pages get the source's first ones.
        {"alpha.pdf", "beta.pdf", {"Alpha one|Beta one", "Alpha two|Beta two"}, "outline A1|A2"},
        // The target has more: its last page stays as it was.
        {"beta.pdf",
         "alpha.pdf",
         {"Beta one|Alpha one", "Beta two|Alpha two", "Beta three"},
         "outline B1|  B1a|B2"},
        // The source's layer that is off stays off; its field, on no page of the target, stays out. Its
        // "Shown B" lies on the target's "Shown A": pdftotext reads the two as one line and a "B".
        {"layers-a.pdf", "layers-b.pdf", {"Shown A|B|A value"}, ""},
    };
    for (const CPair& pair : pairs)
    {
        SCOPED_TRACE(std::string(pair.source) + " beneath " + pair.target);
        COpened target = OpenFixture(pair.target);
        COpened source = OpenFixture(pair.source);
        ASSERT_TRUE(target.document && source.document);
        Services().Inject(target.document.Get(), source.document.Get());
        const std::string path = Save(*target.document, std::string("under-") + pair.target);
        EXPECT_EQ(QpdfCheck(path), 0);
        // The source's outline items would lead to pages the target does not show.
        std::string outline;
        for (const std::string& line : Structure(path))
        {
            EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
            if (line.rfind("outline", 0) == 0)
                outline = line;
        }
        EXPECT_EQ(outline, pair.outline);
        const int pages = int(pair.texts.size());
        ASSERT_EQ(PageCount(path), pages);
        const std::vector<std::string> texts = PageTexts(path, pages);
        for (int i = 0; i < pages; ++i)
        {
            const std::string& expected = pair.texts[size_t(i)];
            for (size_t start = 0; start <= expected.size();)
            {
                const size_t bar = std::min(expected.find('|', start), expected.size());
                const std::string words = expected.substr(start, bar - start);
                EXPECT_NE(texts[size_t(i)].find(words), std::string::npos)
                    << "page " << i + 1 << " lacks " << words << ": " << texts[size_t(i)];
                start = bar + 1;
            }
            EXPECT_EQ(texts[size_t(i)].find("Hidden"), std::string::npos) << texts[size_t(i)];
            EXPECT_EQ(texts[size_t(i)].find("B value"), std::string::npos) << texts[size_t(i)];
        }
    }
}
