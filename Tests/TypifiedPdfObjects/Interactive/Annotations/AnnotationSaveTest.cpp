// Annotations made through the pages, saved and read back by qpdf and poppler.

#include "AnnotationTesting.h"

#include "AnnotationNames.h"
#include "CommentAnnotations.h"
#include "IAnnotationSubtypes.h"
#include "IPdfObjectStream.h"
#include "StreamEngine.h"

#include "../../../Writer/SaveTesting.h"
#include "PdfSavingParamsImpl.h"

#include "OrvTesting/OrvTesting.h"

#include "Netpbm.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace Pagewright;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

// Gives each test a temporary folder and the services to parse and write documents there; without
// the external tools its tests are skipped.
class AnnotationSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the body can rely on both tools.
        if (!HasTool("qpdf") || !HasTool("pdftoppm", "-v"))
            GTEST_SKIP() << "qpdf or poppler-utils are not installed";
    }
    std::string Path(const std::string& name) const { return m_dir.Path(name); }

    // A one-page document of 612 x 792 points, read back through the services.
    Orv::CPtr<IPdfDocument> Read(const std::string& path, Orv::CFile& file)
    {
        // The file belongs to the caller, which has to declare it before the document so that it
        // is destroyed after it.
        file.Open(SaveTesting::WidePath(path), Orv::CFile::modeRead);
        Orv::CPtr<IPdfParsingParams> parsing(new CPdfParsingParamsImpl);
        return m_services->ParsePdfFile(file, parsing.Get(), nullptr, nullptr, nullptr, nullptr);
    }
    void Save(IPdfDocument& document, const std::string& path)
    {
        Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
        // The output file is local to this call, so it is gone before a tool opens the path.
        Orv::CFile output(SaveTesting::WidePath(path), Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
        m_services->WriteToFile(&document, params.Get(), output, nullptr);
    }

    TestFiles::CTemporaryFolder m_dir{"annotations"};
    Orv::CPtr<IPdfServices> m_services{new CPdfServicesImpl};
};

// A red square as the normal appearance of the annotation.
void paintRed(IAnnotationObject& annotation, float size)
{
    IFormObject* form = annotation.GetOrCreateAP().GetOrCreateN();
    // ASSERT leaves only this helper, not the calling test, which then carries on without an
    // appearance.
    ASSERT_NE(form, nullptr);
    CFloatRect box;
    box.right = size;
    box.top = size;
    form->SetBBox(box);
    // The operators set a red fill, add a rectangle from the origin and fill it; for size 40 the
    // data is "1 0 0 rg 0 0 40 40 re f".
    const std::string data =
        "1 0 0 rg 0 0 " + std::to_string(int(size)) + " " + std::to_string(int(size)) + " re f";
    // The cast is to a reference, so a form that is no stream throws instead of being skipped.
    dynamic_cast<IStreamObject&>(*form).GetStream()->Write(
        reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
}

// The colour of a pixel of a binary PPM; -1s when it is none or the pixel lies outside.
std::array<int, 3> pixel(const Netpbm::CImage& ppm, int x, int y)
{
    // A red value of -1 fails the later test for more than 200, so a missing page shows up as
    // annotations that were not drawn.
    if (ppm.Channels != 3)
        return {-1, -1, -1};
    return {ppm.At(x, y, 0), ppm.At(x, y, 1), ppm.At(x, y, 2)};
}

} // namespace

TEST_F(AnnotationSave, OneOfEveryTypeIsReadBackAndDrawn)
{
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // Read opens it.
    std::ofstream(Path("in.pdf"), std::ios::binary)
        << OrvTesting::ClassicPdf("%PDF-1.7\n",
                                  {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                                   "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>>"},
                                  "/Root 1 0 R");
    // Declared outside the block because its order gives back the positions on the page after the
    // document has been released.
    std::vector<std::string> made;
    {
        Orv::CFile file;
        Orv::CPtr<IPdfDocument> document = Read(Path("in.pdf"), file);
        ASSERT_TRUE(document);
        IPageObject& page = *document->GetPage(0);
        int slot = 0;
        // Of the 27 types 5 are left out, so 22 annotations are made, in slots 0 to 21.
        for (int type = 0; type <= 26; ++type)
        {
            // No movie, sound, screen or 3D data here.
            if (type == 20 || type == 17 || type == 18 || type == 21 || type == 25)
                continue;
            IAnnotationObject& annotation = page.AddAnnotsItem(TAnnotationType(type));
            CFloatRect rect;
            // Six annotations fit in a row, 90 points apart: slot 7 starts at 20 + 90 = 110 and
            // 700 - 90 = 610, and slot 21 at 290 and 430, still well inside the page.
            rect.left = float(20 + (slot % 6) * 90);
            rect.bottom = float(700 - (slot / 6) * 90);
            rect.right = rect.left + 40;
            rect.top = rect.bottom + 40;
            annotation.SetRect(rect);
            annotation.SetContents(L"annotation " + Orv::CUnicodeString(std::to_wstring(type).c_str()));
            annotation.SetFlags(4); // printed
            // The appearance is as large as the 40-point rectangle, so it fills it without
            // scaling.
            paintRed(annotation, 40);
            // What each subtype must hold for a reader to show it.
            if (auto* attachment = dynamic_cast<IFileAttachmentAnnotation*>(&annotation))
                attachment->GetOrCreateFS();
            if (auto* markup = dynamic_cast<ITextMarkupAnnotation*>(&annotation))
            {
                CQuadPoint quad;
                // The corners go round the rectangle from the top left; the wrapper, not the test,
                // puts them into the order used in the file.
                const float corners[8] = {rect.left,  rect.top,    rect.right, rect.top,
                                          rect.right, rect.bottom, rect.left,  rect.bottom};
                std::copy(corners, corners + 8, quad.points);
                Orv::CArray<CQuadPoint> quads;
                quads.Add(quad);
                markup->SetQuadPoints(quads);
            }
            if (type == AnnotationPolygon || type == AnnotationPolyLine)
            {
                auto& item = dynamic_cast<CPdfTypifiedItem&>(annotation);
                // Vertices go in as a plain array: six numbers, taken in pairs, make three points.
                item.SetArray(AnnotationNames::Vertices, item.GetValueCreator()->CreateArray());
                for (float number : {rect.left, rect.bottom, rect.right, rect.top, rect.left, rect.top})
                    item.AddArrayValue(AnnotationNames::Vertices,
                                       item.GetValueCreator()->CreateFloat(number));
            }
            // The list and the slot counter advance together, and skipped types touch neither, so
            // made[i] is the type drawn in slot i.
            made.push_back(std::to_string(type));
            ++slot;
        }
        Save(*document, Path("out.pdf"));
    }
    int status = -1;
    RunTool({"qpdf", "--check", Path("out.pdf")}, status);
    // The second run happens only on failure, when gtest evaluates the message, and puts the
    // output of qpdf into the report.
    EXPECT_EQ(status, 0) << RunTool({"qpdf", "--check", Path("out.pdf")}, status);

    // qpdf sees every annotation with its subtype and contents.
    const nlohmann::json shown = nlohmann::json::parse(
        RunTool({"qpdf", "--json", "--json-key=qpdf", Path("out.pdf")}, status), nullptr, false);
    // Exceptions are turned off in the parse above, so broken JSON arrives as a discarded value
    // and has to be caught here.
    ASSERT_FALSE(shown.is_discarded());
    int annotations = 0;
    // The second element of "qpdf" maps object names to objects. Plain objects have a "value" and
    // streams do not, which keeps the appearance streams out of the count.
    for (const auto& [key, object] : shown["qpdf"][1].items())
        if (object.contains("value") && object["value"].is_object() &&
            object["value"].value("/Type", "") == "/Annot")
        {
            ++annotations;
            // qpdf marks text strings with "u:", and rfind with position 0 tests for a prefix.
            EXPECT_EQ(object["value"].value("/Contents", "").rfind("u:annotation ", 0), 0u) << key;
        }
    EXPECT_EQ(annotations, int(made.size()));

    // The appearances are drawn: at 72 dpi the centre of each annotation is red.
    RunTool({"pdftoppm", "-r", "72", "-f", "1", "-l", "1", Path("out.pdf"), Path("page")}, status);
    ASSERT_EQ(status, 0);
    Netpbm::CImage ppm;
    // The tool adds a page number to the name it was given, so the picture is found by its
    // extension.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Folder()))
        if (entry.path().extension() == ".ppm")
            ppm = Netpbm::Read(entry.path().string());
    for (size_t slot = 0; slot < made.size(); ++slot)
    {
        // At 72 dpi a pixel is a point, but picture rows count from the top. Slot 0 has its centre
        // at x = 20 + 20 = 40 and y = 792 - 720 = 72.
        const int x = 20 + int(slot % 6) * 90 + 20;
        const int y = 792 - (700 - int(slot / 6) * 90 + 20);
        const std::array<int, 3> colour = pixel(ppm, x, y);
        // Poppler shows a highlight its own way, not by its appearance stream.
        const bool drawn = colour[0] > 200 && colour[1] < 60 && colour[2] < 60;
        // Comparing two booleans also makes the test fail if the highlight does turn out red.
        EXPECT_EQ(drawn, made[slot] != std::to_string(AnnotationHighlight)) << "type " << made[slot];
    }
}
