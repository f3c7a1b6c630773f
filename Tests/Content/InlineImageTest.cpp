/*
 * Parses short literal content streams holding inline images (BI, ID, EI) and checks where the
 * data end, what the typed view reports and what is written back. An image is reached by its
 * position in the parsed content; from there a test reads either the raw bytes or the view that
 * GetInlineImage gives. View and content share state, so an edit made through the view shows up
 * the next time the content is written. Expected texts are therefore exact about spacing, which
 * differs between an image kept as read and one that was edited.
 */
#include "ContentDescription.h"

#include "IInlineImage.h"
#include "PdfErrors.h"
#include "PdfNames.h"
#include "TypedTesting.h"

#include "Orv/Format.h"
#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using ContentTesting::Parsed;
using ContentTesting::Written;

namespace
{

// Gives null both for an index past the end and for an item of another kind, because the
// dynamic_cast fails on anything but an inline image.
IInlineImageContentItem* imageAt(IContent& content, int index)
{
    return index < content.Count() ? dynamic_cast<IInlineImageContentItem*>(content.Item(index)) : nullptr;
}

// Copies by range rather than as a C string, so bytes such as 0xFF or a zero come through
// unchanged.
std::string data(const IInlineImageContentItem& item)
{
    const Orv::CArray<unsigned char>& bytes = item.GetImageData();
    return std::string(bytes.begin(), bytes.end());
}

// Without a filter the length is the row's bits rounded up to whole bytes, times the height: 4
// samples of 8 bits by 2 rows make 8 bytes. A row of 9 one-bit samples takes 2 bytes, so 3 rows
// make 6, just the length of "a EI b". With filters, /L or the end mark of the encoded data (>, ~>
// or FF D9) decides instead.
TEST(InlineImage, DataEndWhereTheDictionarySays)
{
    struct
    {
        const char* stream;
        const char* data;
        int items; // the image and what follows it
    } const cases[] = {
        {"BI /W 4 /H 2 /CS /G /BPC 8 ID 01234567 EI", "01234567", 1},
        // Binary samples holding E and I between white space: the samples' length tells the end.
        {"BI /W 6 /H 1 /CS /G /BPC 8 ID a EI b EI Q", "a EI b", 2},
        // Three bytes of samples would end in E: the length is wrong, and EI alone ends the data.
        {"BI /W 2 /H 1 /CS /RGB /BPC 4 ID a EI Q", "a", 2},
        {"BI /W 1 /H 1 /IM true ID x EI Q", "x", 2},
        // Rows of 9 bits take 2 bytes each.
        {"BI /W 9 /H 3 /IM true ID a EI b EI Q", "a EI b", 2},
        {"BI /L 4 /F /Fl ID a EI EI Q", "a EI", 2},
        {"BI /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 41 EI 42> EI Q", "41 EI 42>", 2},
        {"BI /W 2 /H 1 /BPC 8 /CS /G /F [/A85 /Fl] ID ab EI ~> EI Q", "ab EI ~>", 2},
        {"BI /F /DCT ID \xFF\xD8 EI \xFF\xD9 EI Q", "\xFF\xD8 EI \xFF\xD9", 2},
        // Two white-space bytes after ID: the second is data.
        {"BI /W 2 /H 1 /CS /G /BPC 8 ID  a EI", " a", 1},
        // Nothing tells the length: EI standing alone ends the data.
        {"BI /F /Fl ID xyEIz EI Q", "xyEIz", 2},
        {"BI /W 9 /H 9 /CS /G /BPC 8 ID short EI Q", "short", 2},
        // The stream ends right after the data.
        {"BI /W 3 /H 1 /CS /G /BPC 8 ID abc", "abc", 1},
        {"BI /W 3 /H 1 /CS /G /BPC 8 ID abcEI", "abc", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stream);
        Orv::CPtr<IContent> content = Parsed(c.stream);
        // The count shows that the parser went on at the right place: an end found too early would
        // turn the rest of the data into further items.
        ASSERT_EQ(content->Count(), c.items);
        IInlineImageContentItem* item = imageAt(*content, 0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(data(*item), c.data);
        // Unchanged, the image goes out as it came in.
        EXPECT_EQ(Written(*content).substr(0, std::string(c.stream).size()), c.stream);
    }
}

TEST(InlineImage, TypedView)
{
    TypedTesting::CDocumentImage document("1 0 obj null endobj\n");
    Orv::CPtr<IContent> content = Parsed("q BI /W 4 /H 2 /CS /G /BPC 8 /D [1 0] ID 01234567 EI Q");
    ASSERT_EQ(content->Count(), 3);
    // The image is item 1, because the operator q before it is item 0.
    IInlineImage& image = *imageAt(*content, 1)->GetInlineImage(&document.Cache());
    // The view is made once and kept by the item, so a later call needs no cache and gives the
    // same object.
    EXPECT_EQ(imageAt(*content, 1)->GetInlineImage(nullptr), &image);
    EXPECT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_EQ(int(image.GetColorSpace()), csDeviceGray);
    EXPECT_EQ(image.GetBitsPerComponent(), 8);
    EXPECT_EQ(image.GetStreamSize(), 8);
    EXPECT_EQ(std::string(Orv::Str(image.DebugDump()).c_str()), "inline;;DeviceGray;8;;;;[ 1 0];;;;;;;;;;");
    image.SetColorSpace(static_cast<TColorSpaceType>(csDeviceRGB));
    image.SetWidth(5);
    // An edited image has its dictionary written anew in compact form with a line break before EI.
    // The data stay as they were: still 8 bytes, though 5 by 2 RGB samples of 8 bits would take
    // 30.
    EXPECT_EQ(Written(*content), "q BI /W 5/H 2/CS/RGB/BPC 8/D[1 0] ID 01234567\nEI Q ");
    ORV_EXPECT_INTERNAL_ERROR(image.SetColorSpace(static_cast<TColorSpaceType>(csICCBased)));
    // The two mask setters refuse even null, so they can't be used to clear a mask.
    ORV_EXPECT_CHECK(image.SetMask(nullptr), ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
    ORV_EXPECT_CHECK(image.SetSMask(nullptr), ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
    TypedTesting::CRecordingCallback callback(0);
    EXPECT_TRUE(dynamic_cast<IPdfTypifiedItem&>(image).CheckIntegrity(callback));
    EXPECT_EQ(callback.Reports(), "");
}

TEST(InlineImage, ColourSpaces)
{
    TypedTesting::CDocumentImage document("1 0 obj null endobj\n");
    struct
    {
        const char* stream;
        int family;
        const char* resource;
        // Tells whether the array could be taken apart into base, highest index and table. The
        // last case has no table, so its family is still csIndexed but this is false.
        bool indexed;
        int base, highest;
    } const cases[] = {
        {"BI /ColorSpace /DeviceRGB ID x EI", csDeviceRGB, "", false, 0, 0},
        {"BI /CS /CS0 ID x EI", -1, "CS0", false, 0, 0},
        {"BI /CS [/I /RGB 255 (abc)] ID x EI", csIndexed, "", true, csDeviceRGB, 255},
        {"BI /CS [/I /G 0 (a)] ID x EI", csIndexed, "", true, csDeviceGray, 0},
        {"BI /CS [/I /G 1] ID x EI", csIndexed, "", false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stream);
        Orv::CPtr<IContent> content = Parsed(c.stream);
        IInlineImage& image = *imageAt(*content, 0)->GetInlineImage(&document.Cache());
        EXPECT_EQ(int(image.GetColorSpace()), c.family);
        EXPECT_EQ(std::string(image.GetColorSpaceResource().c_str()), c.resource);
        // The start values differ from the expected ones, so an output left unset can't pass for a
        // result.
        TColorSpaceType base = static_cast<TColorSpaceType>(-1);
        int highest = -1;
        Orv::CArray<unsigned char> lookup;
        ASSERT_EQ(image.GetColorSpaceAsIndexed(base, highest, lookup), c.indexed);
        if (c.indexed)
        {
            EXPECT_EQ(int(base), c.base);
            EXPECT_EQ(highest, c.highest);
        }
        Orv::CPtr<IColorSpace> view = image.GetColorSpaceView();
        // A view is expected for a device family and for a complete indexed space. The resource
        // name (family -1) and the array without a table must give null.
        EXPECT_EQ(view != nullptr, c.family >= 0 && (c.family != csIndexed || c.indexed));
    }
}

TEST(InlineImage, Filters)
{
    TypedTesting::CDocumentImage document("1 0 obj null endobj\n");
    struct
    {
        const char* stream;
        const char* written; // after AddAsciiFilterIfNeeded, from the typed image
    } const cases[] = {
        {"BI /F /Fl /DP <</Predictor 15>> ID x EI", "BI /F[/A85 /Fl]/DP[null <</Predictor 15>>] ID G"},
        {"BI /F /AHx ID 78> EI", "BI /F/AHx ID 78>\nEI "},
        {"BI /Filter [/A85 /Fl] ID x~> EI", "BI /Filter[/A85 /Fl] ID x~>\nEI "},
        {"BI /W 1 ID x EI", "BI /W 1/F[/A85] ID G"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stream);
        Orv::CPtr<IContent> content = Parsed(c.stream);
        IInlineImageContentItem& item = *imageAt(*content, 0);
        // Data whose first filter is already an ASCII one stay as they are; other data get /A85 in
        // front. An existing /DP gains a leading null so that each entry still lines up with its
        // filter. The byte x (0x78) encodes to a group starting with G: 0x78000000 / 85^4 is 38,
        // and 38 + 33 is the code of G.
        item.GetInlineImage(&document.Cache())->AddAsciiFilterIfNeeded();
        EXPECT_EQ(Written(*content).substr(0, std::string(c.written).size()), c.written);
    }
    Orv::CPtr<IContent> content = Parsed("BI ID x EI");
    IInlineImage& image = *imageAt(*content, 0)->GetInlineImage(&document.Cache());
    EXPECT_EQ(image.GetFiltersCount(), 0);
    ORV_EXPECT_INTERNAL_ERROR(image.GetFilter(0));
    // Asking for parameters gives back a dictionary and adds an empty one to /DP.
    EXPECT_NE(image.AddFilter(static_cast<TFilterType>(ftFlate), true), nullptr);
    EXPECT_EQ(std::string(image.GetBodyString().c_str()), "/F[/Fl]/DP[<<>>]");
    ORV_EXPECT_INTERNAL_ERROR(image.AddFilter(static_cast<TFilterType>(ftJPX), false));
    // The refused filter must leave no trace: the body is the same as before the failed call.
    EXPECT_EQ(std::string(image.GetBodyString().c_str()), "/F[/Fl]/DP[<<>>]");
    EXPECT_EQ(int(image.GetFilter(0)), ftFlate);
}

// The samples hold EI between white space, which a reader that ignores the dictionary would take
// for the end. The writer has to encode such data, and parsing its output must give an ASCII85
// image again.
TEST(InlineImage, DataThatReadersWouldCutGoOutEncoded)
{
    TypedTesting::CDocumentImage document("1 0 obj null endobj\n");
    Orv::CPtr<IContent> content = Parsed("BI /W 6 /H 1 /CS /G /BPC 8 ID a EI b EI");
    ASSERT_EQ(data(*imageAt(*content, 0)), "a EI b");
    auto writer = Orv::DynamicPtrCast<IContentWriter>(Orv::DoCreateObject(ContentCreatorClassName));
    // Content and document are both set before Process, which fills the byte array.
    writer->SetContent(content.Get());
    writer->SetDocument(&document.Document());
    Orv::CArray<unsigned char> bytes;
    writer->Process(bytes);
    const std::string written(bytes.begin(), bytes.end());
    EXPECT_NE(written.find("/F[/A85]"), std::string::npos) << written;
    Orv::CPtr<IContent> again = Parsed(written);
    IInlineImage& image = *imageAt(*again, 0)->GetInlineImage(&document.Cache());
    EXPECT_EQ(image.GetFilter(0), ftASCII85);
    EXPECT_EQ(image.GetStreamSize(), imageAt(*content, 0)->GetInlineImage(nullptr)->GetStreamSize());
}

// Between BT and ET the image comes back with its own spacing, without the line break before EI
// that an edited image gets.
TEST(InlineImage, InTextObjectsKeptAsRead)
{
    Orv::CPtr<IContent> content = Parsed("BT BI /W 1 ID x EI ET");
    EXPECT_EQ(Written(*content), "BT BI /W 1 ID x EI ET ");
}

} // namespace
