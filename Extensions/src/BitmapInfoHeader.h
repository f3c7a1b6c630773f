#pragma once

// A device-independent bitmap header with its palette or masks. Part of the extension utilities.

#include "Orv/Geometry.h"
#include "Orv/Messages.h"
#include "WinEmu/WinEmu.h"

// A device-independent-bitmap header with its grey palette (1, 4 and 8 bits) or its colour masks
// (16 bits: 5-5-5), in one block.
class CBitmapInfoHeader
{
public:
    // Rows run upwards with bottomUp, else downwards (a negative height); an inverted palette starts
    // with black.
    CBitmapInfoHeader(const Orv::CSize& size, int bitCount, int xPelsPerMeter, int yPelsPerMeter,
                      bool bottomUp, bool invertPalette);
    explicit CBitmapInfoHeader(BITMAPINFOHEADER& header);
    ~CBitmapInfoHeader();
    CBitmapInfoHeader(const CBitmapInfoHeader&) = delete;
    CBitmapInfoHeader& operator=(const CBitmapInfoHeader&) = delete;

    BITMAPINFO* BitmapInfo() { return m_info; }
    BITMAPINFOHEADER* BitmapInfoHeader() { return &m_info->bmiHeader; }
    int GetBitmapInfoSize() const { return m_size; }

private:
    void allocate(int bitCount);

    BITMAPINFO* m_info = nullptr;
    int m_size = 0;
};

// Grey levels from white down, or from black up when inverted; nothing for 16, 24 and 32 bits.
void fillColorTable(RGBQUAD* table, int bitCount, bool inverted);

namespace BitmapTools
{

// A bitmap handle that cannot be locked.
extern const Orv::CError ERR_NO_GDI_RESOURCE;

BITMAPINFOHEADER BitmapInfoHeader(void* dib);
Orv::CSize GetSize(const BITMAPINFOHEADER& header);
Orv::CSize GetSize(void* dib);
// Dots per inch, rounded up.
int GetXResolution(const BITMAPINFOHEADER& header);
int GetYResolution(const BITMAPINFOHEADER& header);
int GetXResolution(void* dib);
int GetYResolution(void* dib);
bool IsGdiBitmap(void* bitmap);

} // namespace BitmapTools
