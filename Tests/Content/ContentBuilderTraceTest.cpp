// Glyphs placed by the content builder, written into a page and read back by mutool: every glyph stands
// where the client asked for it, with kerning, character and word spacing, horizontal scaling, rise and
// leading; qpdf finds the saved file clean and poppler and mutool render it without a warning.

#include "ContentDescription.h"
#include "IContent.h"
#include "IPageObject.h"
#include "ReaderTesting.h"

#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "Orv/Registry.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <unistd.h>

using namespace Pagewright;
using SecurityTest::RunTool;

namespace
{

// Helvetica's widths of the glyphs used, in thousandths.
const std::map<char, int> Widths = {{'H', 722}, {'e', 556}, {'l', 222}, {'o', 556}, {' ', 278}, {'W', 944},
                                    {'r', 333}, {'d', 556}, {'A', 667}, {'V', 667}, {'i', 222}};

struct CGlyph
{
    char code;
    float x, y;
};

} // namespace

TEST(ContentBuilderTrace, GlyphsStandWhereTheClientPutThem)
{
    if (!SecurityTest::HasTool("mutool", "-v") || !SecurityTest::HasTool("qpdf") ||
        !SecurityTest::HasTool("pdftoppm", "-v"))
        GTEST_SKIP() << "mutool, qpdf or pdftoppm is not installed";
    const ReaderTesting::COpenedFile document(std::string(PAGEWRIGHT_TEST_DATA) + "/Combine/plain.pdf");
    ASSERT_NE(document.Get(), nullptr);

    auto content = Orv::DynamicPtrCast<IContent>(Orv::DoCreateObject(ContentClassName));
    auto builder = Orv::DynamicPtrCast<IContentBuilder>(Orv::DoCreateObject(ContentBuilderClassName));
    builder->SetContent(content);
    const float size = 12, tc = 0.5f, tw = 2, scale = 90, rise = 3, leading = 14;
    builder->RequireFont("F1", size, false);
    builder->RequireCharSpacing(tc);
    builder->RequireWordSpacing(tw);
    builder->RequireScaling(scale);
    builder->RequireRise(rise);
    builder->RequireLeading(leading);
    // Two lines as a layout engine places them: kerning pairs, then the next line one leading down.
    const std::map<std::string, float> kerning = {{"Wo", -0.36f}, {"AV", -0.84f}, {"lo", 0.2f}};
    std::vector<CGlyph> placed;
    float y = 150;
    for (const std::string line : {"Hello World", "AVoid Wider"})
    {
        float x = 20;
        for (size_t i = 0; i < line.size(); ++i)
        {
            const char code = line[i];
            builder->RequireTransformMatrix({1, 0, 0, 1, x, y});
            Orv::CArray<unsigned char> bytes;
            bytes.Add(static_cast<unsigned char>(code));
            builder->AddText(bytes, Widths.at(code));
            placed.push_back({code, x, y});
            x += (Widths.at(code) * size / 1000 + tc + (code == ' ' ? tw : 0)) * scale / 100;
            if (i + 1 < line.size())
            {
                const auto pair = kerning.find(line.substr(i, 2));
                x += pair != kerning.end() ? pair->second : 0;
            }
        }
        y -= leading;
    }
    IPageObject* page = document.Get()->GetPage(0);
    ASSERT_NE(page, nullptr);
    auto writer = Orv::DynamicPtrCast<IContentWriter>(Orv::DoCreateObject(ContentCreatorClassName));
    writer->SetContent(content.Get());
    writer->SetDocument(document.Get());
    writer->Process(*page, -1);
    const std::string output =
        (std::filesystem::temp_directory_path() / ("pw-builder-" + std::to_string(getpid()) + ".pdf"))
            .string();
    ReaderTesting::Save(*document.Get(), output);
    int status = -1;
    RunTool({"qpdf", "--check", output}, status);
    EXPECT_EQ(status, 0) << "qpdf --check";
    const std::string trace = RunTool({"mutool", "trace", output}, status);
    EXPECT_EQ(status, 0);
    const std::regex glyph(R"re(<g unicode="(.)" glyph="[^"]*" x="([-0-9.]+)" y="([-0-9.]+)")re");
    size_t i = 0;
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), glyph); it != std::sregex_iterator();
         ++it, ++i)
    {
        ASSERT_LT(i, placed.size());
        SCOPED_TRACE(testing::Message() << "glyph " << i << " " << placed[i].code);
        EXPECT_EQ((*it)[1].str()[0], placed[i].code);
        EXPECT_NEAR(std::stof((*it)[2]), placed[i].x, 0.02);
        EXPECT_NEAR(std::stof((*it)[3]), placed[i].y + rise, 0.02);
    }
    EXPECT_EQ(i, placed.size());
    // Rendered with no more words on standard error than the original (mutool may say that it was built
    // without colour management).
    auto rendered = [&](const std::string& path)
    {
        const std::string both = RunTool({"sh", "-c",
                                          "pdftoppm -r 72 \"$0\" \"$0\" 2>&1 >/dev/null; rm -f \"$0\"-*.ppm;"
                                          "mutool draw -q -o /dev/null \"$0\" 2>&1",
                                          path},
                                         status);
        return both;
    };
    const std::string copy = output + ".original.pdf";
    std::filesystem::copy_file(std::string(PAGEWRIGHT_TEST_DATA) + "/Combine/plain.pdf", copy);
    EXPECT_EQ(rendered(output), rendered(copy));
    std::remove(copy.c_str());
    std::remove(output.c_str());
}
