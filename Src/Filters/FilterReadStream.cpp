#include "FilterReadStream.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace Pagewright
{

CFilterReadStream::CFilterReadStream(Orv::CPtr<Image::CReadImageStream> source) : m_source(std::move(source))
{
}

void CFilterReadStream::Reset()
{
    if (m_source == nullptr)
        ORV_INTERNAL_ERROR();
    m_source->Reset();
    m_inPos = 0;
    m_inFill = 0;
}

int CFilterReadStream::Skip(int count)
{
    unsigned char scratch[InputBufferSize];
    int skipped = 0;
    while (skipped < count)
    {
        const int want = std::min(count - skipped, InputBufferSize);
        const int got = Read(scratch, want);
        skipped += got;
        if (got < want)
            break;
    }
    return skipped;
}

int CFilterReadStream::nextNonWhiteByte()
{
    int c = nextByte();
    while (c >= 0 && PdfSyntax::IsWhiteSpace(static_cast<unsigned char>(c)))
        c = nextByte();
    return c;
}

int CFilterReadStream::readSource(unsigned char* out, int count)
{
    const unsigned char* in = m_in;
    return DrainBlocks(out, count, in, m_inPos, m_inFill, [this] { return refill(); });
}

bool CFilterReadStream::refill()
{
    if (m_source == nullptr)
        ORV_INTERNAL_ERROR();
    m_inPos = 0;
    m_inFill = std::max(0, m_source->Read(m_in, InputBufferSize));
    return m_inFill > 0;
}

} // namespace Pagewright
