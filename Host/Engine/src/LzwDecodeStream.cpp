/*
 * Turns a packed stream of LZW codes back into bytes. Read drains m_pending, the string of the
 * last code, and calls decodeNext when it is empty; that takes a code from readCode, adds a table
 * entry and unpacks the new string. The bit buffer, the table and the pending string all survive
 * between Read calls, so a string may be split over several of them.
 */
#include "LzwDecodeStream.h"

#include "DamagedData.h"
#include "StreamSkip.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace Image
{

CLzwDecodeStream::CLzwDecodeStream(Orv::CPtr<CReadImageStream> source, int earlyChange)
    : m_source(std::move(source)), m_earlyChange(earlyChange == 0 ? 0 : 1)
{
    if (m_source == nullptr)
        ORV_INTERNAL_ERROR();
    // The single-byte entries are set once and survive clearTable. Codes 256 and 257 get no entry,
    // as decodeNext handles them before any lookup.
    for (int c = 0; c < 256; ++c)
    {
        m_prefix[c] = 0;
        m_length[c] = 1;
        m_last[c] = m_first[c] = static_cast<unsigned char>(c);
    }
}

void CLzwDecodeStream::Reset()
{
    m_source->Reset();
    m_inputPos = m_inputSize = 0;
    m_sourceEnded = false;
    m_bits = 0;
    m_bitCount = 0;
    clearTable();
    m_pendingPos = m_pendingSize = 0;
    m_ended = false;
}

// Old entries stay in the arrays but are out of reach, since codes above m_nextCode are rejected.
void CLzwDecodeStream::clearTable()
{
    m_nextCode = FirstFreeCode;
    m_codeWidth = 9;
    m_previous = -1;
}

// The next code, or -1 when the source ends first.
int CLzwDecodeStream::readCode()
{
    while (m_bitCount < m_codeWidth)
    {
        if (m_inputPos == m_inputSize)
        {
            if (m_sourceEnded)
                return -1;
            const int got = m_source->Read(m_input, int(sizeof m_input));
            m_inputPos = 0;
            m_inputSize = got > 0 ? got : 0;
            m_sourceEnded = got < int(sizeof m_input);
            if (m_inputSize == 0)
                return -1;
        }
        m_bits = (m_bits << 8) | m_input[m_inputPos++];
        m_bitCount += 8;
    }
    m_bitCount -= m_codeWidth;
    // With a width of 9, the bytes 80 0B give 16 bits: the top 9 are code 256, and the low 7,
    // value 11, stay for the next code.
    const int code = int(m_bits >> m_bitCount) & ((1 << m_codeWidth) - 1);
    m_bits &= (1u << m_bitCount) - 1;
    return code;
}

// Decodes codes until one yields bytes; false at the end of the data.
bool CLzwDecodeStream::decodeNext()
{
    for (;;)
    {
        const int code = readCode();
        if (code < 0 || code == EndCode)
            return false;
        if (code == ClearCode)
        {
            clearTable();
            continue;
        }
        // The first code after a clear has no previous string to extend, so it must be a plain
        // byte and defines no entry.
        if (m_previous < 0)
        {
            if (code > 255)
            {
                WarnDamagedData(GetFileName());
                return false;
            }
        }
        else
        {
            // A code may name the entry being defined by this very step, never a later one.
            if (code > m_nextCode)
            {
                WarnDamagedData(GetFileName());
                return false;
            }
            // A full table stays in use without new entries until a clear code comes.
            if (m_nextCode < TableSize)
            {
                // The new entry is the previous string followed by the first byte of this one, which for
                // the code being defined right now is the previous string's own first byte.
                const int entry = m_nextCode++;
                m_prefix[entry] = std::uint16_t(m_previous);
                m_length[entry] = std::uint16_t(m_length[m_previous] + 1);
                m_first[entry] = m_first[m_previous];
                // Example: code 65 followed by 258 defines entry 258 as "AA" and delivers it at
                // once.
                m_last[entry] = code == entry ? m_first[m_previous] : m_first[code];
                // With early change 1, defining entry 510 makes m_nextCode 511 and widens codes to
                // 10 bits; with 0 that happens after entry 511.
                if (m_nextCode + m_earlyChange >= (1 << m_codeWidth) && m_codeWidth < 12)
                    ++m_codeWidth;
            }
        }
        m_previous = code;
        const int length = m_length[code];
        int c = code;
        // The links run from the last byte to the first, so the string is filled from its end.
        for (int i = length - 1; i >= 0; --i)
        {
            m_pending[i] = m_last[c];
            c = m_prefix[c];
        }
        m_pendingPos = 0;
        m_pendingSize = length;
        return true;
    }
}

int CLzwDecodeStream::Read(void* buffer, int count)
{
    if (count <= 0)
        return 0;
    if (buffer == nullptr)
        ORV_INTERNAL_ERROR();
    auto* out = static_cast<unsigned char*>(buffer);
    int delivered = 0;
    while (delivered < count)
    {
        if (m_pendingPos == m_pendingSize)
        {
            if (m_ended || !decodeNext())
            {
                m_ended = true;
                break;
            }
        }
        const int take = std::min(count - delivered, m_pendingSize - m_pendingPos);
        std::memcpy(out + delivered, m_pending + m_pendingPos, size_t(take));
        m_pendingPos += take;
        delivered += take;
    }
    return delivered;
}

int CLzwDecodeStream::Skip(int count)
{
    return SkipByReading(*this, count);
}

Orv::CUnicodeString CLzwDecodeStream::GetFileName() const
{
    return m_source->GetFileName();
}

} // namespace Image
