#include "Ascii85Decoder.h"

#include "InvalidFileReport.h"
#include "PdfErrors.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace Pagewright
{

CAscii85Decoder::CAscii85Decoder(Image::CReadImageStream* source) : CFilterReadStream(source)
{
    if (source == nullptr)
        ORV_INTERNAL_ERROR();
}

void CAscii85Decoder::Reset()
{
    CFilterReadStream::Reset();
    m_queuePos = 0;
    m_queueLength = 0;
    m_ended = false;
}

int CAscii85Decoder::Read(void* buffer, int count)
{
    if (buffer == nullptr || count < 0)
        ORV_INTERNAL_ERROR();
    const unsigned char* queue = m_queue;
    return DrainBlocks(buffer, count, queue, m_queuePos, m_queueLength, [this] { return decodeGroup(); });
}

bool CAscii85Decoder::decodeGroup()
{
    m_queuePos = 0;
    m_queueLength = 0;
    if (m_ended)
        return false;
    unsigned char group[5];
    int length = 0;
    while (length < 5)
    {
        const int c = nextNonWhiteByte();
        if (c < 0)
        {
            m_ended = true;
            break;
        }
        if (c == '~')
        {
            // The end marker: one more byte (normally ">") belongs to it.
            nextNonWhiteByte();
            m_ended = true;
            break;
        }
        if (c == 'z' && length == 0)
        {
            std::memset(m_queue, 0, 4);
            m_queueLength = 4;
            return true;
        }
        group[length++] = static_cast<unsigned char>(c);
    }
    if (length == 0)
        return false;
    if (length == 1)
        ThrowInvalidFile();
    uint32_t value = 0;
    for (int i = 0; i < 5; ++i)
    {
        const int c = i < length ? group[i] : 'u';
        if (c < '!' || c > 'u')
            ThrowInvalidFile();
        // Wraps modulo 2^32 for groups above "s8W-!", as other readers do.
        value = value * 85 + uint32_t(c - '!');
    }
    for (int i = 0; i < length - 1; ++i)
        m_queue[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    m_queueLength = length - 1;
    return true;
}

} // namespace Pagewright
