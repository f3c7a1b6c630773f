/*
 * Decodes binary PGM and PPM bytes into a CImage whose samples can be asked for by position. A
 * file that cannot be opened reads as an empty string, which Parse turns into an image with no
 * pixels.
 */
#include "Netpbm.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace Netpbm
{

int CImage::At(int x, int y, int channel) const
{
    if (x < 0 || y < 0 || x >= Width || y >= Height || channel < 0 || channel >= Channels)
        return -1;
    // Where char is signed, a sample of 200 would come out as -56 without the cast.
    return static_cast<unsigned char>(
        Pixels[(size_t(y) * size_t(Width) + size_t(x)) * size_t(Channels) + size_t(channel)]);
}

bool CImage::Dark(int x, int y) const
{
    const int sample = At(x, y);
    return sample >= 0 && sample < 128;
}

CImage Parse(const std::string& bytes)
{
    std::istringstream in(bytes);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    if (!(in >> magic >> width >> height >> maximum) || (magic != "P5" && magic != "P6") || width <= 0 ||
        height <= 0 || maximum <= 0 || maximum > 255)
        return {};
    // One white-space byte ends the header.
    const size_t start = size_t(in.tellg()) + 1;
    const int channels = magic == "P5" ? 1 : 3;
    const size_t size = size_t(width) * size_t(height) * size_t(channels);
    // Start is compared first because the unsigned subtraction would otherwise wrap. A 2 by 3 PPM
    // needs 18 bytes here; bytes after them are ignored.
    if (start > bytes.size() || bytes.size() - start < size)
        return {};
    return CImage{width, height, channels, bytes.substr(start, size)};
}

CImage Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

} // namespace Netpbm
