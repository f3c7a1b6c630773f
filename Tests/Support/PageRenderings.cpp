/*
 * Draws two files with the same outside renderer, pairs the pages by file name and describes in
 * text where they differ. Differences makes one such comparison, and SteadyDifferences repeats it
 * to tell a real difference from a renderer that varies. Each comparison empties and removes its
 * folder, so comparisons running at the same time need folders of their own.
 */
#include "PageRenderings.h"

#include "Netpbm.h"

#include "OrvTesting/ToolRunner.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace PageRenderings
{

namespace
{

// A drawn page: the pixels of a binary PPM; empty when it is none.
struct CDrawing : Netpbm::CImage
{
    explicit CDrawing(const std::string& path) : Netpbm::CImage(Netpbm::Read(path))
    {
        // Replacing the base part clears Pixels too, and empty Pixels are what Differences tests
        // for.
        if (Channels != 3)
            static_cast<Netpbm::CImage&>(*this) = Netpbm::CImage();
    }
    // Whether the pixel at x, y is within the tolerance of the other's pixel at ox, oy.
    bool close(int x, int y, const CDrawing& other, int ox, int oy) const
    {
        // Neither position is checked here, so callers must pass points inside both drawings.
        const auto* p =
            reinterpret_cast<const unsigned char*>(&Pixels[(size_t(y) * size_t(Width) + size_t(x)) * 3]);
        const auto* q = reinterpret_cast<const unsigned char*>(
            &other.Pixels[(size_t(oy) * size_t(Width) + size_t(ox)) * 3]);
        // One channel is enough to reject the pixel: a difference of 64 still passes, 65 does not.
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(p[c]) - int(q[c])) > ChannelTolerance)
                return false;
        return true;
    }
    // Whether the pixel at x, y is within the tolerance of a pixel of the other at most one pixel away.
    bool matched(int x, int y, const CDrawing& other) const
    {
        // The range is clamped to this drawing's size but used on the other's pixels, so both must
        // have the same size; Differences checks that first. An inner pixel has nine candidates, a
        // corner pixel four.
        for (int oy = std::max(y - 1, 0); oy <= std::min(y + 1, Height - 1); ++oy)
            for (int ox = std::max(x - 1, 0); ox <= std::min(x + 1, Width - 1); ++ox)
                if (close(x, y, other, ox, oy))
                    return true;
        return false;
    }
};

// Draws the first pages of the file at 72 dpi into prefix-N.ppm.
void draw(TRenderer renderer, const std::string& path, const std::string& prefix, int pages)
{
    const std::string last = std::to_string(pages);
    int status = -1;
    if (renderer == TRenderer::Mupdf)
        SecurityTest::RunTool(
            {"mutool", "draw", "-q", "-r", "72", "-c", "rgb", "-o", prefix + "-%d.ppm", path, "1-" + last},
            status);
    else
        SecurityTest::RunTool({"pdftoppm", "-q", "-r", "72", "-l", last, path, prefix}, status);
}

// The pages drawn with the prefix in the folder.
std::vector<std::filesystem::path> drawn(const std::string& folder, const std::string& prefix)
{
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix + "-", 0) == 0)
            pages.push_back(entry.path());
    // Directory order is unspecified, so sorting makes the report repeatable. It goes by text, so
    // a-10.ppm comes before a-2.ppm.
    std::sort(pages.begin(), pages.end());
    return pages;
}

} // namespace

std::string Differences(const std::string& first, const std::string& second, const std::string& folder,
                        int pages, TRenderer renderer)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    draw(renderer, first, folder + "/a", pages);
    draw(renderer, second, folder + "/b", pages);
    std::string problems;
    const std::vector<std::filesystem::path> firstPages = drawn(folder, "a");
    if (const size_t secondPages = drawn(folder, "b").size(); secondPages != firstPages.size())
        problems +=
            " " + std::to_string(secondPages) + " pages drawn, not " + std::to_string(firstPages.size());
    for (const std::filesystem::path& page : firstPages)
    {
        const CDrawing a(page.string());
        // Dropping the first letter of "a-1.ppm" and putting "b" in its place gives the partner,
        // "b-1.ppm".
        const CDrawing b(folder + "/b" + page.filename().string().substr(1));
        // The byte count alone is not enough: 2 by 6 and 3 by 4 pixels both take 36 bytes. Equal
        // width as well makes the heights equal. A page missing from the second file reads as
        // empty and is reported here.
        if (a.Pixels.empty() || a.Pixels.size() != b.Pixels.size() || a.Width != b.Width)
        {
            problems += " " + page.filename().string() + ": no drawing of the same size";
            continue;
        }
        size_t different = 0;
        for (int y = 0; y < a.Height; ++y)
            for (int x = 0; x < a.Width; ++x)
                different += a.close(x, y, b, x, y) || (a.matched(x, y, b) && b.matched(x, y, a)) ? 0 : 1;
        const double share = double(different) / (double(a.Width) * double(a.Height));
        // A 612 by 792 page has 484704 pixels, so 484 different ones pass and 485 are reported.
        if (share > DifferentPixels)
            problems += " " + page.filename().string() + ": " + std::to_string(share * 100) + "% of pixels";
    }
    std::filesystem::remove_all(folder);
    return problems;
}

std::string SteadyDifferences(const std::string& first, const std::string& second, const std::string& folder,
                              int pages)
{
    std::string found;
    // Stops at the first attempt that agrees; otherwise found keeps the text of the third.
    for (int attempt = 0; attempt < 3 && (attempt == 0 || !found.empty()); ++attempt)
        found = Differences(first, second, folder, pages, TRenderer::Poppler);
    // When found is empty the loop is skipped and steady stays true, so mutool is not run for
    // files already found alike.
    bool steady = true;
    for (int attempt = 0; attempt < 3 && steady && !found.empty(); ++attempt)
        steady = Differences(first, first, folder, pages, TRenderer::Poppler).empty();
    if (!steady)
        found = Differences(first, second, folder, pages, TRenderer::Mupdf);
    return found;
}

} // namespace PageRenderings
