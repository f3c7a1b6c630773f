#include "Ascii85Decoder.h"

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
    auto* out = static_cast<unsigned char*>(buffer);
    int done = 0;
    while (done < count)
    {
        if (m_queuePos == m_queueLength && !decodeGroup())
            break;
        const int n = std::min(count - done, m_queueLength - m_queuePos);
        std::memcpy(out + done, m_queue + m_queuePos, size_t(n));
        m_queuePos += n;
        done += n;
    }
    return done;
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
        Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE, MSG_PAGEWRIGHT_GENERAL_ERROR.UnicodeStr());
    uint32_t value = 0;
    for (int i = 0; i < 5; ++i)
    {
        const int c = i < length ? group[i] : 'u';
        if (c < '!' || c > 'u')
            Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE, MSG_PAGEWRIGHT_GENERAL_ERROR.UnicodeStr());
        // Wraps modulo 2^32 for groups above "s8W-!", as other readers do.
        value = value * 85 + uint32_t(c - '!');
    }
    for (int i = 0; i < length - 1; ++i)
        m_queue[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    m_queueLength = length - 1;
    return true;
}

} // namespace Pagewright
