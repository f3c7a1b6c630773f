#include "JpxHeader.h"

namespace
{

constexpr unsigned Signature = 0x6A502020;   // "jP  "
constexpr unsigned Header = 0x6A703268;      // "jp2h"
constexpr unsigned ImageHeader = 0x69686472; // "ihdr"
constexpr unsigned Palette = 0x70636C72;     // "pclr"
constexpr unsigned Codestream = 0x6A703263;  // "jp2c"

unsigned long long bigEndian(std::string_view bytes, size_t at, size_t count)
{
    unsigned long long value = 0;
    for (size_t i = 0; i < count; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A box of a JP2 file: its type and where its contents begin and end.
struct CBox
{
    unsigned type = 0;
    size_t start = 0, end = 0;
};

// The box at position, which must end by limit (within the data); a length of 0 runs to the limit.
bool readBox(std::string_view data, size_t position, size_t limit, CBox& box)
{
    if (limit > data.size() || position > limit || limit - position < 8)
        return false;
    unsigned long long length = bigEndian(data, position, 4);
    box.type = unsigned(bigEndian(data, position + 4, 4));
    size_t size = 8;
    if (length == 1)
    {
        if (limit - position < 16)
            return false;
        length = bigEndian(data, position + 8, 8);
        size = 16;
    }
    box.start = position + size;
    if (length == 0)
        box.end = limit;
    else if (length < size || length > limit - position)
        return false;
    else
        box.end = position + static_cast<size_t>(length);
    return true;
}

// The columns of the header box's palette, 0 without one; -1 when it has no image header.
int paletteColumns(std::string_view data, const CBox& header)
{
    int columns = -1, palette = 0;
    CBox box;
    for (size_t at = header.start; at < header.end && readBox(data, at, header.end, box); at = box.end)
        if (box.type == ImageHeader && box.end - box.start >= 14)
            columns = 0;
        else if (box.type == Palette && box.end - box.start >= 3)
            palette = static_cast<unsigned char>(data[box.start + 2]);
    return columns < 0 ? -1 : palette;
}

// The Csiz of a codestream's SIZ marker, which follows SOC, the marker, its length, Rsiz and eight sizes;
// 0 when the data holds no such start.
int codestreamComponents(std::string_view data, size_t position)
{
    if (position > data.size() || data.size() - position < 42 || bigEndian(data, position, 4) != 0xFF4FFF51)
        return 0;
    return int(bigEndian(data, position + 40, 2));
}

} // namespace

int JpxComponents(std::string_view data)
{
    if (data.size() >= 4 && bigEndian(data, 0, 4) == 0xFF4FFF51)
        return codestreamComponents(data, 0);
    // A JP2 file: the signature box first, the header box with its image header before the codestream.
    CBox box;
    if (!readBox(data, 0, data.size(), box) || box.type != Signature)
        return 0;
    int palette = -1;
    while (readBox(data, box.end, data.size(), box))
        if (box.type == Header)
            palette = paletteColumns(data, box);
        else if (box.type == Codestream)
        {
            const int components = palette < 0 ? 0 : codestreamComponents(data, box.start);
            return components != 0 && palette > 0 ? palette : components;
        }
    return 0;
}
