// Page injection on small documents in memory: the form each target page gets (name, box, matrix,
// resources, joined content), the new first content stream, target pages without a source page, a source
// that is only read, a document laid beneath itself, and refusals that change nothing.

#include "DocumentTesting.h"

#include "IContent.h"
#include "IPdfObjectStream.h"
#include "IPdfServices.h"
#include "IStreamObject.h"
#include "IXObjectObject.h"
#include "PdfDocumentsOperations.h"
#include "PdfErrors.h"
#include "PdfNames.h"
#include "PdfValues.h"

#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Pagewright;
using DocumentTesting::CFileImage;

namespace
{

std::string streamObject(int number, const std::string& dictionary, const std::string& data)
{
    return std::to_string(number) + " 0 obj <<" + dictionary + "/Length " + std::to_string(data.size()) +
           ">>\nstream\n" + data + "\nendstream endobj";
}

// Three pages: the first holds XObjects under PI0 and PI1 and one content stream, the second inherits
// no resources and lists its stream in an array, the third has no source page of its index.
std::vector<std::string> targetObjects()
{
    return {
        "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj",
        "2 0 obj <</Type/Pages/Kids[3 0 R 4 0 R 5 0 R]/Count 3/MediaBox[0 0 300 300]>> endobj",
        "3 0 obj <</Type/Page/Parent 2 0 R/Contents 6 0 R/Resources<</XObject<</PI0 7 0 R/PI1 7 0 R>>>>>> "
        "endobj",
        "4 0 obj <</Type/Page/Parent 2 0 R/Contents[8 0 R]>> endobj",
        "5 0 obj <</Type/Page/Parent 2 0 R/Contents 9 0 R>> endobj",
        streamObject(6, "", "(T1) Tj"),
        streamObject(7, "/Type/XObject/Subtype/Form/BBox[0 0 1 1]", ""),
        streamObject(8, "", "(T2) Tj"),
        streamObject(9, "", "(T3) Tj"),
    };
}

// Two pages: the first rotated by 90 with a crop box inside its media box, two content streams (the
// first hex-encoded), a font and a transparency group; the second with its media box only, an empty stream
// and no resources.
std::vector<std::string> sourceObjects()
{
    return {
        "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj",
        "2 0 obj <</Type/Pages/Kids[3 0 R 4 0 R]/Count 2>> endobj",
        "3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 400 400]/CropBox[0 0 200 100]/Rotate 90"
        "/Contents[5 0 R 6 0 R]/Resources<</Font<</F1 7 0 R>>>>/Group<</S/Transparency/CS/DeviceRGB>>>> "
        "endobj",
        "4 0 obj <</Type/Page/Parent 2 0 R/MediaBox[10 20 210 120]/Contents 8 0 R>> endobj",
        streamObject(5, "/Filter/ASCIIHexDecode", "616263>"),
        streamObject(6, "", "defgh"),
        "7 0 obj <</Type/Font/Subtype/Type1/BaseFont/Helvetica>> endobj",
        streamObject(8, "", ""),
    };
}

std::string bytes(IPdfObjectStream* stream)
{
    if (stream == nullptr)
        return "<none>";
    std::string data(size_t(stream->GetSize()), '\0');
    if (!data.empty())
        stream->Read(0, reinterpret_cast<unsigned char*>(data.data()), int(data.size()));
    return data;
}

std::string contents(IPageObject& page, int index)
{
    IStreamObject* item = page.GetContentsItem(index);
    return item != nullptr ? bytes(item->GetStream()) : "<none>";
}

IFormObject* form(IPageObject& page, const char* name)
{
    IResourcesDict* resources = page.GetResources();
    return resources != nullptr ? dynamic_cast<IFormObject*>(resources->GetXObject(Orv::CString(name)))
                                : nullptr;
}

void expectMatrix(const CTransformationMatrix& m, const std::vector<float>& expected)
{
    const float got[] = {m.a, m.b, m.c, m.d, m.e, m.f};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-4) << "entry " << i;
}

void expectBox(const CFloatRect& box, float left, float bottom, float right, float top)
{
    EXPECT_EQ(box.left, left);
    EXPECT_EQ(box.bottom, bottom);
    EXPECT_EQ(box.right, right);
    EXPECT_EQ(box.top, top);
}

bool inject(CFileImage& target, CFileImage& source)
{
    CPdfDocumentsOperations operations{nullptr};
    return operations.Inject(&target.Document(), &source.Document());
}

} // namespace

TEST(Injection, EachPageGetsItsSourcePageAsAFormDrawnFirst)
{
    CFileImage target(targetObjects());
    CFileImage source(sourceObjects());
    ASSERT_TRUE(inject(target, source));
    CPdfDocument& document = target.Document();
    ASSERT_EQ(document.GetPagesCount(), 3);

    // PI0 and PI1 are taken: the first free name is PI2.
    IPageObject& first = *document.GetPage(0);
    ASSERT_EQ(first.GetContentsCount(), 2);
    const std::string drawing = contents(first, 0);
    EXPECT_EQ(drawing.substr(0, drawing.find_last_not_of("\n ") + 1), "q/PI2 Do Q") << drawing;
    EXPECT_EQ(contents(first, 1), "(T1) Tj");
    IFormObject* rotated = form(first, "PI2");
    ASSERT_NE(rotated, nullptr);
    // The crop box, turned clockwise by 90 degrees about its centre (100, 50).
    expectBox(rotated->GetBBox(), 0, 0, 200, 100);
    expectMatrix(rotated->GetMatrix(), {0, -1, 1, 0, 50, 150});
    // The decoded streams, each followed by a space.
    IPdfObject* formObject = rotated->GetObjectW();
    ASSERT_NE(formObject, nullptr);
    EXPECT_EQ(bytes(formObject->GetStream()), "abc defgh ");
    IResourcesDict* resources = rotated->GetResources();
    ASSERT_NE(resources, nullptr);
    EXPECT_NE(resources->GetFonts(), nullptr);
    // The page's transparency group is the form's.
    EXPECT_NE(rotated->GetGroup(), nullptr);

    // No resources to start with: the page gets its own, and the form its media box and the identity.
    IPageObject& second = *document.GetPage(1);
    ASSERT_EQ(second.GetContentsCount(), 2);
    EXPECT_NE(contents(second, 0).find("/PI0 Do"), std::string::npos);
    EXPECT_EQ(contents(second, 1), "(T2) Tj");
    IFormObject* plain = form(second, "PI0");
    ASSERT_NE(plain, nullptr);
    expectBox(plain->GetBBox(), 10, 20, 210, 120);
    expectMatrix(plain->GetMatrix(), {1, 0, 0, 1, 0, 0});
    EXPECT_EQ(bytes(plain->GetObjectW()->GetStream()), " ");
    EXPECT_EQ(plain->GetGroup(), nullptr);

    // The source has two pages: the third is left as it was.
    IPageObject& third = *document.GetPage(2);
    EXPECT_EQ(third.GetContentsCount(), 1);
    EXPECT_EQ(contents(third, 0), "(T3) Tj");
    EXPECT_EQ(target.Object(5)->GetObjectBody()->AsDict()->GetValue(PdfNames::Resources), nullptr);
}

TEST(Injection, TheSourceIsOnlyRead)
{
    CFileImage target(targetObjects());
    CFileImage source(sourceObjects());
    IPdfObjectStream* encoded = source.Object(5)->GetStream();
    ASSERT_NE(encoded, nullptr);
    const TPdfObjectStreamState state = encoded->GetState();
    const std::string stored = bytes(encoded);
    ASSERT_TRUE(inject(target, source));
    EXPECT_EQ(encoded->GetState(), state);
    EXPECT_EQ(bytes(encoded), stored);
    EXPECT_NE(source.Object(5)->GetObjectBody()->AsDict()->GetValue(PdfNames::Filter), nullptr);
    // A source page without resources gains none.
    EXPECT_EQ(source.Object(4)->GetObjectBody()->AsDict()->GetValue(PdfNames::Resources), nullptr);
    EXPECT_EQ(source.Document().GetPagesCount(), 2);
}

TEST(Injection, PagesSharingResourcesTakeTheNextNames)
{
    CFileImage target({
        "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj",
        "2 0 obj <</Type/Pages/Kids[3 0 R 4 0 R]/Count 2/MediaBox[0 0 300 300]/Resources 5 0 R>> endobj",
        "3 0 obj <</Type/Page/Parent 2 0 R>> endobj",
        "4 0 obj <</Type/Page/Parent 2 0 R>> endobj",
        "5 0 obj <<>> endobj",
    });
    CFileImage source(sourceObjects());
    ASSERT_TRUE(inject(target, source));
    // One dictionary for both pages: each page names its own form.
    EXPECT_NE(contents(*target.Document().GetPage(0), 0).find("/PI0 Do"), std::string::npos);
    EXPECT_NE(contents(*target.Document().GetPage(1), 0).find("/PI1 Do"), std::string::npos);
    IFormObject* first = form(*target.Document().GetPage(0), "PI0");
    IFormObject* second = form(*target.Document().GetPage(1), "PI1");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(bytes(first->GetObjectW()->GetStream()), "abc defgh ");
    EXPECT_EQ(bytes(second->GetObjectW()->GetStream()), " ");
}

TEST(Injection, ADocumentBeneathItselfDrawsEachPagesOwnContentOnce)
{
    CFileImage target(targetObjects());
    CPdfDocumentsOperations operations{nullptr};
    ASSERT_TRUE(operations.Inject(&target.Document(), &target.Document()));
    CPdfDocument& document = target.Document();
    const char* const names[] = {"PI2", "PI0", "PI0"};
    const char* const texts[] = {"(T1) Tj ", "(T2) Tj ", "(T3) Tj "};
    for (int i = 0; i < 3; ++i)
    {
        IPageObject& page = *document.GetPage(i);
        EXPECT_EQ(page.GetContentsCount(), 2) << i;
        IFormObject* beneath = form(page, names[i]);
        ASSERT_NE(beneath, nullptr) << i;
        // Read before the page's new stream came: the form does not draw itself.
        EXPECT_EQ(bytes(beneath->GetObjectW()->GetStream()), texts[i]) << i;
    }
}

TEST(Injection, RefusalsLeaveTheTargetAsItWas)
{
    CFileImage target(targetObjects());
    CPdfDocumentsOperations operations{nullptr};
    EXPECT_FALSE(operations.Inject(&target.Document(), nullptr));
    EXPECT_FALSE(operations.Inject(nullptr, &target.Document()));
    Orv::CPtr<IPdfServices> services =
        Orv::DynamicPtrCast<IPdfServices>(Orv::DoCreateObject(PdfServicesClass));
    ASSERT_TRUE(services);
    ORV_EXPECT_INTERNAL_ERROR(services->Inject(&target.Document(), nullptr));
    ORV_EXPECT_INTERNAL_ERROR(services->Inject(nullptr, &target.Document()));
    // A filter the library does not know, on the source's second page, is refused before the first
    // page changes.
    std::vector<std::string> objects = sourceObjects();
    objects.back() = streamObject(8, "/Filter/Unknown", "x");
    CFileImage unknown(objects);
    ORV_EXPECT_CHECK(operations.Inject(&target.Document(), &unknown.Document()),
                     ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(target.Document().GetPage(i)->GetContentsCount(), 1) << i;
    EXPECT_EQ(form(*target.Document().GetPage(0), "PI2"), nullptr);
    EXPECT_EQ(target.Object(4)->GetObjectBody()->AsDict()->GetValue(PdfNames::Resources), nullptr);
}
