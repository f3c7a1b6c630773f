#pragma once

// Pages the outside renderers (pdftoppm, mutool draw) drew, read from their binary PGM and PPM files.

#include <string>

namespace Netpbm
{

// The pixels of a binary PGM (P5, one byte a pixel) or PPM (P6, three bytes a pixel) of 8-bit samples, row
// by row from the top.
struct CImage
{
    int Width = 0;
    int Height = 0;
    // 1 for a PGM, 3 for a PPM; 0, with no pixels, when the bytes are neither or are cut short.
    int Channels = 0;
    std::string Pixels;

    // The sample of the channel at x, y; -1 outside the image.
    int At(int x, int y, int channel = 0) const;
    // Whether the pixel at x, y is darker than middle grey (in its first channel); false outside.
    bool Dark(int x, int y) const;
};

CImage Parse(const std::string& bytes);
CImage Read(const std::string& path);

} // namespace Netpbm
