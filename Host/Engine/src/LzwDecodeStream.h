#pragma once

// The engine's LZW decoder. Made by the streams toolkit.

#include "Image/ReadImageStream.h"

#include <cstdint>

namespace Image
{

// Decodes PDF/TIFF LZW: codes of 9 to 12 bits, most significant bit first, clear 256, end 257. With early
// change 1 the code width grows one code before the table needs it. A code the table does not hold yet
// ends the stream after the bytes decoded so far, with a warning; so does the end of the source, quietly,
// as many encoders leave out the end code.
class CLzwDecodeStream final : public CReadImageStream
{
public:
    CLzwDecodeStream(Orv::CPtr<CReadImageStream> source, int earlyChange);

    void Reset() override;
    int Read(void* buffer, int count) override;
    int Skip(int count) override;
    Orv::CUnicodeString GetFileName() const override;

private:
    static constexpr int TableSize = 4096;
    static constexpr int ClearCode = 256;
    static constexpr int EndCode = 257;
    static constexpr int FirstFreeCode = 258;

    void clearTable();
    int readCode();
    bool decodeNext();

    Orv::CPtr<CReadImageStream> m_source;
    int m_earlyChange;

    unsigned char m_input[4096];
    int m_inputPos = 0;
    int m_inputSize = 0;
    bool m_sourceEnded = false;
    std::uint32_t m_bits = 0;
    int m_bitCount = 0;

    // Entry c is the string of entry m_prefix[c] followed by m_last[c]; m_first and m_length describe it.
    std::uint16_t m_prefix[TableSize];
    std::uint16_t m_length[TableSize];
    unsigned char m_last[TableSize];
    unsigned char m_first[TableSize];
    int m_nextCode = FirstFreeCode;
    int m_codeWidth = 9;
    int m_previous = -1;

    // The string of the last code, delivered from m_pendingPos on.
    unsigned char m_pending[TableSize];
    int m_pendingPos = 0;
    int m_pendingSize = 0;
    bool m_ended = false;
};

} // namespace Image
