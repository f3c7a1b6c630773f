#include "PredictorReader.h"

#include "InvalidFileReport.h"
#include "PdfErrors.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

long long CRowPredictor::GetRowLength(int colors, int bitsPerComponent, int columns)
{
    return (static_cast<long long>(colors) * bitsPerComponent * columns + 7) / 8;
}

CRowPredictor::CRowPredictor(Image::CReadImageStream* source, int colors, int bitsPerComponent, int columns)
    : CFilterReadStream(source), m_colors(colors), m_bitsPerComponent(bitsPerComponent), m_columns(columns)
{
    if (source == nullptr || colors < 1 || bitsPerComponent < 1 || columns < 1 ||
        GetRowLength(colors, bitsPerComponent, columns) > MaxRowLength)
        ORV_INTERNAL_ERROR();
    m_rowLength = int(GetRowLength(colors, bitsPerComponent, columns));
    m_rows.assign(2 * size_t(m_rowLength), 0);
    m_current = m_rows.data();
    m_previous = m_rows.data() + m_rowLength;
}

void CRowPredictor::Reset()
{
    CFilterReadStream::Reset();
    std::fill(m_rows.begin(), m_rows.end(), 0);
    m_rowPos = 0;
    m_rowFill = 0;
    m_ended = false;
}

int CRowPredictor::Read(void* buffer, int count)
{
    if ((buffer == nullptr && count > 0) || count < 0)
        ORV_INTERNAL_ERROR();
    auto* out = static_cast<unsigned char*>(buffer);
    int done = 0;
    if (m_rowPos < m_rowFill)
    {
        done = std::min(count, m_rowFill - m_rowPos);
        std::memcpy(out, m_current + m_rowPos, size_t(done));
        m_rowPos += done;
    }
    // Whole rows the caller has room for are undone in place, each from the one before it, so short rows
    // cost no copy through the row buffer; the last one is kept there as the next row's previous.
    if (m_rowPos == m_rowFill && !m_ended && count - done >= m_rowLength)
    {
        const unsigned char* previous = m_current;
        int fill = 0;
        while (!m_ended && count - done >= m_rowLength)
        {
            unsigned char* row = out + done;
            fill = decodeRow(row, previous);
            if (fill < m_rowLength)
                m_ended = true;
            done += fill;
            previous = row;
        }
        std::memcpy(m_current, previous, size_t(fill));
        m_rowPos = fill;
        m_rowFill = fill;
    }
    const auto nextRow = [this]
    {
        if (m_ended)
            return false;
        // The row just handed out becomes the previous row of the next one.
        std::swap(m_current, m_previous);
        m_rowPos = 0;
        m_rowFill = decodeRow(m_current, m_previous);
        if (m_rowFill < m_rowLength)
            m_ended = true;
        return m_rowFill != 0;
    };
    return done + Pagewright::DrainBlocks(out + done, count - done, m_current, m_rowPos, m_rowFill, nextRow);
}

Orv::CUnicodeString CRowPredictor::GetFileName() const
{
    return source()->GetFileName();
}

void CRowPredictor::warnDamagedData()
{
    Pagewright::WarnBadStream();
}

CPdfPredictor::CPdfPredictor(Image::CReadImageStream* source, int predictor, int colors, int bitsPerComponent,
                             int columns)
    : CRowPredictor(source, colors, bitsPerComponent, columns),
      m_bytesPerPixel(int((static_cast<long long>(colors) * bitsPerComponent + 7) / 8))
{
    if (predictor < 10 || predictor > 15)
        ORV_INTERNAL_ERROR();
}

int CPdfPredictor::decodeRow(unsigned char* row, const unsigned char* previous)
{
    const int tag = nextByte();
    if (tag < 0)
        return 0;
    if (tag > 4)
    {
        warnDamagedData();
        return 0;
    }
    int length = m_rowLength;
    if (const unsigned char* in = takeBuffered(m_rowLength))
    {
        // Up, the usual filter of short rows, adds straight from the input buffer.
        if (tag == 2)
        {
            for (int i = 0; i < length; ++i)
                row[i] = static_cast<unsigned char>(in[i] + previous[i]);
            return length;
        }
        std::memcpy(row, in, size_t(length));
    }
    else
    {
        length = readSource(row, m_rowLength);
        if (length < m_rowLength)
            warnDamagedData();
    }
    const int bpp = std::min(m_bytesPerPixel, length);
    switch (tag)
    {
    case 1:
        for (int i = bpp; i < length; ++i)
            row[i] = static_cast<unsigned char>(row[i] + row[i - bpp]);
        break;
    case 2:
        for (int i = 0; i < length; ++i)
            row[i] = static_cast<unsigned char>(row[i] + previous[i]);
        break;
    case 3:
        for (int i = 0; i < bpp; ++i)
            row[i] = static_cast<unsigned char>(row[i] + (previous[i] >> 1));
        for (int i = bpp; i < length; ++i)
            row[i] = static_cast<unsigned char>(row[i] + ((row[i - bpp] + previous[i]) >> 1));
        break;
    case 4:
        for (int i = 0; i < bpp; ++i)
            row[i] = static_cast<unsigned char>(row[i] + previous[i]);
        for (int i = bpp; i < length; ++i)
        {
            const int a = row[i - bpp];
            const int b = previous[i];
            const int c = previous[i - bpp];
            const int pa = std::abs(b - c);
            const int pb = std::abs(a - c);
            const int pc = std::abs(a + b - 2 * c);
            const int predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            row[i] = static_cast<unsigned char>(row[i] + predicted);
        }
        break;
    default:
        break;
    }
    return length;
}

CDiffPredictor::CDiffPredictor(Image::CReadImageStream* source, int columns, int colors, int bitsPerComponent)
    : CRowPredictor(source, colors, bitsPerComponent, columns)
{
    if (!IsSupportedBitsPerComponent(bitsPerComponent))
        ORV_INTERNAL_ERROR();
}

bool CDiffPredictor::IsSupportedBitsPerComponent(int bitsPerComponent)
{
    return bitsPerComponent == 1 || bitsPerComponent == 2 || bitsPerComponent == 4 || bitsPerComponent == 8 ||
           bitsPerComponent == 16;
}

int CDiffPredictor::decodeRow(unsigned char* row, const unsigned char*)
{
    const int length = readSource(row, m_rowLength);
    if (length == 0)
        return 0;
    if (length < m_rowLength)
        warnDamagedData();
    if (m_bitsPerComponent == 8)
    {
        for (int i = m_colors; i < length; ++i)
            row[i] = static_cast<unsigned char>(row[i] + row[i - m_colors]);
    }
    else if (m_bitsPerComponent == 16)
    {
        const int stride = 2 * m_colors;
        for (int i = stride; i + 1 < length; i += 2)
        {
            const unsigned value =
                ((row[i] << 8) | row[i + 1]) + ((row[i - stride] << 8) | row[i - stride + 1]);
            row[i] = static_cast<unsigned char>(value >> 8);
            row[i + 1] = static_cast<unsigned char>(value);
        }
    }
    else
    {
        // Samples packed most significant bit first; padding bits at the end of the row stay as they are.
        const int bits = m_bitsPerComponent;
        const unsigned mask = (1u << bits) - 1;
        const long long samples = std::min<long long>(static_cast<long long>(m_colors) * m_columns,
                                                      static_cast<long long>(length) * 8 / bits);
        auto sample = [&](long long s)
        {
            const long long bit = s * bits;
            return (row[bit >> 3] >> (8 - bits - int(bit & 7))) & mask;
        };
        for (long long s = m_colors; s < samples; ++s)
        {
            const unsigned value = (sample(s) + sample(s - m_colors)) & mask;
            const long long bit = s * bits;
            const int shift = 8 - bits - int(bit & 7);
            unsigned char& byte = row[bit >> 3];
            byte = static_cast<unsigned char>((byte & ~(mask << shift)) | (value << shift));
        }
    }
    return length;
}
