#include "Filters/CryptStream.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

#include <algorithm>
#include <cstring>

namespace Pagewright
{

CCryptStream::CCryptStream(Image::CReadImageStream* source)
{
    if (source == nullptr)
        ORV_INTERNAL_ERROR();
    // The data lives on the heap whatever arena the caller has made current.
    Orv::CMemoryManagerSwitcher heap(nullptr);
    constexpr int Piece = 65536;
    for (;;)
    {
        const int size = m_data.GetSize();
        m_data.SetSize(size + Piece);
        const int got = std::max(0, source->Read(m_data.GetData() + size, Piece));
        m_data.SetSize(size + got);
        if (got != Piece)
            break;
    }
}

int CCryptStream::Read(void* buffer, int count)
{
    if (buffer == nullptr)
        ORV_INTERNAL_ERROR();
    const int n = std::max(0, std::min(count, m_data.GetSize() - m_pos));
    std::memcpy(buffer, m_data.GetData() + m_pos, size_t(n));
    m_pos += n;
    return n;
}

int CCryptStream::Skip(int count)
{
    const int n = std::max(0, std::min(count, m_data.GetSize() - m_pos));
    m_pos += n;
    return n;
}

} // namespace Pagewright
