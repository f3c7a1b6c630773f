/*
 * Builds the header block of a device-independent bitmap, with its grey palette or 16-bit colour
 * masks, and reads size and resolution from existing headers. Both constructors allocate the block
 * by bit depth, fill in the header and then write what follows it; the destructor frees it. The
 * query functions that take a memory handle first copy the header out under a lock, then pass the
 * copy to the overloads that work on a header.
 */
#include "BitmapInfoHeader.h"

#include "Orv/Exceptions.h"

#include <cstdlib>
#include <cstring>

namespace
{

// Gives the number of palette entries; depths of 16 bits and more have none, and any depth not
// listed is an internal error.
int paletteSize(int bitCount)
{
    switch (bitCount)
    {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    case 16:
    case 24:
    case 32:
        return 0;
    default:
        ORV_INTERNAL_ERROR();
    }
}

// Pixels per metre to dots per inch: p * 100 / 3937 rounded up.
int dotsPerInch(LONG pelsPerMeter)
{
    if (pelsPerMeter < 0)
        ORV_INTERNAL_ERROR();
    // Widened first, because p * 100 could overflow a 32-bit LONG.
    const long long p = pelsPerMeter;
    // Adding 3936 before the division rounds up: 3937 gives 100, 2834 gives 72, but 2835 gives 73,
    // and 0 stays 0.
    return static_cast<int>((p * 100 + 3936) / 3937);
}

} // namespace

// Writes an even grey ramp, from white down to black, or from black up to white when inverted.
// With 4 bits the step is 255 / 15 = 17, so entry 3 is 204, or 51 when inverted. Without a palette
// the loop writes nothing, and the test on n avoids a meaningless step.
void fillColorTable(RGBQUAD* table, int bitCount, bool inverted)
{
    const int n = paletteSize(bitCount);
    const int step = n > 1 ? 255 / (n - 1) : 0;
    for (int i = 0; i < n; ++i)
    {
        const int level = 255 - step * (inverted ? n - 1 - i : i);
        table[i] = RGBQUAD{static_cast<BYTE>(level), static_cast<BYTE>(level), static_cast<BYTE>(level), 0};
    }
}

// m_size counts the header, four bytes per palette entry and 12 bytes for the three 16-bit masks:
// 104 for 4 bits, 52 for 16. The allocation is one RGBQUAD larger, so even at 24 bits, where
// m_size is 40, a whole BITMAPINFO fits. calloc leaves unset header fields at zero.
void CBitmapInfoHeader::allocate(int bitCount)
{
    m_size =
        static_cast<int>(sizeof(BITMAPINFOHEADER)) + paletteSize(bitCount) * 4 + (bitCount == 16 ? 12 : 0);
    m_info = static_cast<BITMAPINFO*>(std::calloc(1, static_cast<size_t>(m_size) + sizeof(RGBQUAD)));
    if (m_info == nullptr)
        Orv::ThrowMemoryException();
}

CBitmapInfoHeader::CBitmapInfoHeader(const Orv::CSize& size, int bitCount, int xPelsPerMeter,
                                     int yPelsPerMeter, bool bottomUp, bool invertPalette)
{
    if (size.cx < 1 || size.cy < 1)
        ORV_INTERNAL_ERROR();
    allocate(bitCount);
    BITMAPINFOHEADER& h = m_info->bmiHeader;
    h.biSize = 40;
    h.biWidth = size.cx;
    // A positive height means the rows are stored bottom-up, a negative one top-down.
    h.biHeight = bottomUp ? size.cy : -size.cy;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bitCount);
    h.biXPelsPerMeter = xPelsPerMeter;
    h.biYPelsPerMeter = yPelsPerMeter;
    fillColorTable(m_info->bmiColors, bitCount, invertPalette);
    if (bitCount == 16)
    {
        const DWORD masks[3] = {0x7C00, 0x03E0, 0x001F};
        // The masks start right after the 40-byte header, in the place where a palette would
        // otherwise be.
        std::memcpy(reinterpret_cast<unsigned char*>(m_info) + 40, masks, sizeof masks);
    }
}

CBitmapInfoHeader::CBitmapInfoHeader(BITMAPINFOHEADER& header)
{
    if (header.biWidth < 1)
        ORV_INTERNAL_ERROR();
    allocate(header.biBitCount);
    m_info->bmiHeader = header;
    // Set again after the copy because the block always has a 40-byte header, whatever size the
    // source states.
    m_info->bmiHeader.biSize = 40;
    fillColorTable(m_info->bmiColors, header.biBitCount, false);
    if (header.biBitCount == 16)
    {
        const DWORD masks[3] = {0x7C00, 0x03E0, 0x001F};
        std::memcpy(reinterpret_cast<unsigned char*>(m_info) + 40, masks, sizeof masks);
    }
}

CBitmapInfoHeader::~CBitmapInfoHeader()
{
    std::free(m_info);
}

namespace BitmapTools
{

const Orv::CError ERR_NO_GDI_RESOURCE("ERR_NO_GDI_RESOURCE");

BITMAPINFOHEADER BitmapInfoHeader(void* dib)
{
    const void* locked = GlobalLock(dib);
    if (locked == nullptr)
    {
        GlobalUnlock(dib);
        Orv::GenerateCheck(ERR_NO_GDI_RESOURCE);
    }
    BITMAPINFOHEADER header;
    // Copied so that the lock can be released before the caller uses the header.
    std::memcpy(&header, locked, sizeof header);
    GlobalUnlock(dib);
    return header;
}

Orv::CSize GetSize(const BITMAPINFOHEADER& header)
{
    if (header.biWidth == 0 || header.biHeight == 0)
        ORV_INTERNAL_ERROR();
    // The height is negative for top-down bitmaps, so the sign is dropped.
    return Orv::CSize{std::abs(header.biWidth), std::abs(header.biHeight)};
}

Orv::CSize GetSize(void* dib)
{
    return GetSize(BitmapInfoHeader(dib));
}

int GetXResolution(const BITMAPINFOHEADER& header)
{
    return dotsPerInch(header.biXPelsPerMeter);
}

int GetYResolution(const BITMAPINFOHEADER& header)
{
    return dotsPerInch(header.biYPelsPerMeter);
}

int GetXResolution(void* dib)
{
    return GetXResolution(BitmapInfoHeader(dib));
}

int GetYResolution(void* dib)
{
    return GetYResolution(BitmapInfoHeader(dib));
}

bool IsGdiBitmap(void*)
{
    return false;
}

} // namespace BitmapTools
