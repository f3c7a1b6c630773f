/*
 * Decodes run-length data on demand, keeping the unfinished run in the object so that it can be
 * continued by the next Read. Reset clears that state together with the base's.
 */
#include "RunLengthDecoder.h"

#include "InvalidFileReport.h"
#include "PdfErrors.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace Pagewright
{

CRunLengthDecoder::CRunLengthDecoder(Orv::CPtr<Image::CReadImageStream> source)
    : CFilterReadStream(std::move(source))
{
}

void CRunLengthDecoder::Reset()
{
    CFilterReadStream::Reset();
    m_runLeft = 0;
    m_repeat = false;
    m_repeated = 0;
    m_ended = false;
}

int CRunLengthDecoder::Read(void* buffer, int count)
{
    if (buffer == nullptr && count > 0)
        ORV_INTERNAL_ERROR();
    auto* out = static_cast<unsigned char*>(buffer);
    int done = 0;
    while (done < count && !m_ended)
    {
        if (m_runLeft == 0)
        {
            const int length = nextByte();
            // Data that stops between runs without the 128 marker is accepted as a normal end.
            if (length < 0 || length == 128)
            {
                m_ended = true;
                break;
            }
            m_repeat = length > 128;
            // For example 2 copies 3 bytes, while 254 repeats the next byte 3 times.
            m_runLeft = m_repeat ? 257 - length : length + 1;
            if (m_repeat)
            {
                const int c = nextByte();
                if (c < 0)
                    ThrowInvalidFile();
                m_repeated = static_cast<unsigned char>(c);
            }
        }
        const int n = std::min(count - done, m_runLeft);
        if (m_repeat)
        {
            std::memset(out + done, m_repeated, size_t(n));
        }
        else if (readSource(out + done, n) < n)
        {
            // Set before the throw, so that a later Read returns 0 instead of going on inside the
            // broken run.
            m_ended = true;
            ThrowInvalidFile();
        }
        m_runLeft -= n;
        done += n;
    }
    return done;
}

} // namespace Pagewright
