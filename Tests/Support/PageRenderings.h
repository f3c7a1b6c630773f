#pragma once

// The first pages of two files drawn by the outside renderers and compared pixel by pixel. Used by the
// corpus tests that compare what was saved with what it was saved from.

#include <string>

namespace PageRenderings
{

// A pixel differs when no pixel of the other drawing one pixel away or nearer is within ChannelTolerance
// in every channel; a page differs when more than DifferentPixels of its pixels (a thousandth) do:
// rounding moves edges by a fraction of a pixel, and an image placed a thousandth of a point away is
// resampled a pixel row or column over; a moved, lost or changed operator moves far more.
constexpr int ChannelTolerance = 64;
constexpr double DifferentPixels = 0.001;

enum class TRenderer
{
    Poppler, // pdftoppm
    Mupdf,   // mutool draw
};

// The first pages (at most pages) of both files drawn at 72 dpi into folder (emptied first, removed
// after): the pages of the second that differ from those of the first, with
// their shares of different pixels, and a difference of the number of pages drawn; empty when alike.
std::string Differences(const std::string& first, const std::string& second, const std::string& folder,
                        int pages, TRenderer renderer);

// As Differences, where the drawings may vary: poppler draws the overprinted Type 3 glyphs of some
// files otherwise each time, so a difference that goes away when drawn again is poppler's, one that
// stays is the files'. Where poppler does not draw the first file alike each time, mutool's drawings
// are compared. Some drawings of such a file happen to agree, so one agreeing pair proves nothing: the
// first is drawn against itself thrice.
std::string SteadyDifferences(const std::string& first, const std::string& second, const std::string& folder,
                              int pages);

} // namespace PageRenderings
