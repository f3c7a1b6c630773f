#pragma once

// The TIFF and PNG predictors that follow the Flate and LZW decoders.

#include "FilterReadStream.h"

#include "Orv/Memory.h"

#include <vector>

// Base of the predictors: undoes the source's prediction one row at a time and hands the rows out in
// portions of any size. Damaged data (a bad row tag, a truncated last row) ends the data with a warning
// after what could be decoded.
class CRowPredictor : public Pagewright::CFilterReadStream
{
public:
    // Bytes in a row of columns pixels of colors components of bitsPerComponent bits, rounded up.
    static long long GetRowLength(int colors, int bitsPerComponent, int columns);
    // The longest row the predictors accept, so that hostile parameters cannot take huge buffers.
    static constexpr long long MaxRowLength = 1 << 24;

    void Reset() override;
    int Read(void* buffer, int count) override;
    Orv::CUnicodeString GetFileName() const override;

protected:
    CRowPredictor(Image::CReadImageStream* source, int colors, int bitsPerComponent, int columns);

    // Reads the next row from the source and undoes it in row, given the row before (zeros at first).
    // Returns the bytes of row that hold data: the row length, fewer for a truncated last row, 0 at the end.
    virtual int decodeRow(unsigned char* row, const unsigned char* previous) = 0;
    static void warnDamagedData();

    int m_colors;
    int m_bitsPerComponent;
    int m_columns;
    int m_rowLength;

private:
    std::vector<unsigned char, Orv::TAllocator<unsigned char, Orv::RuntimeHeap>> m_rows;
    unsigned char* m_current;
    unsigned char* m_previous;
    int m_rowPos = 0;
    int m_rowFill = 0;
    bool m_ended = false;
};

// Undoes the PNG predictors (/Predictor 10 to 15): every row starts with its own tag, 0 None, 1 Sub,
// 2 Up, 3 Average, 4 Paeth.
class CPdfPredictor : public CRowPredictor
{
public:
    CPdfPredictor(Image::CReadImageStream* source, int predictor, int colors, int bitsPerComponent,
                  int columns);

protected:
    int decodeRow(unsigned char* row, const unsigned char* previous) override;

private:
    int m_bytesPerPixel;
};

// Undoes the TIFF horizontal-difference predictor (/Predictor 2) at 1, 2, 4, 8 or 16 bits per component:
// each component adds the same component of the pixel before it in the row.
class CDiffPredictor : public CRowPredictor
{
public:
    CDiffPredictor(Image::CReadImageStream* source, int columns, int colors, int bitsPerComponent = 8);

    static bool IsSupportedBitsPerComponent(int bitsPerComponent);

protected:
    int decodeRow(unsigned char* row, const unsigned char* previous) override;
};
