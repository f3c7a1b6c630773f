#include "Ascii85Encoder.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace Pagewright
{

CAscii85Encoder::CAscii85Encoder(Orv::CPtr<Image::CReadImageStream> source)
    : CFilterReadStream(std::move(source))
{
}

void CAscii85Encoder::Reset()
{
    CFilterReadStream::Reset();
    m_groupPos = 0;
    m_groupLength = 0;
    m_endMarkerDone = false;
}

int CAscii85Encoder::Read(void* buffer, int count)
{
    if (buffer == nullptr && count > 0)
        ORV_INTERNAL_ERROR();
    const char* group = m_group;
    return DrainBlocks(buffer, count, group, m_groupPos, m_groupLength, [this] { return encodeGroup(); });
}

bool CAscii85Encoder::encodeGroup()
{
    m_groupPos = 0;
    m_groupLength = 0;
    if (m_endMarkerDone)
        return false;
    unsigned char bytes[4] = {0, 0, 0, 0};
    const int length = readSource(bytes, 4);
    if (length == 0)
    {
        m_group[0] = '~';
        m_group[1] = '>';
        m_groupLength = 2;
        m_endMarkerDone = true;
        return true;
    }
    uint32_t value =
        (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    if (length == 4 && value == 0)
    {
        m_group[0] = 'z';
        m_groupLength = 1;
        return true;
    }
    for (int i = 4; i >= 0; --i)
    {
        m_group[i] = char('!' + value % 85);
        value /= 85;
    }
    // A short last group keeps only its first length + 1 characters.
    m_groupLength = length + 1;
    return true;
}

} // namespace Pagewright
