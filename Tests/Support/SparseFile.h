/*
 * Computes the bytes of each read instead of storing them: spaces up to the length, with the text
 * laid over its place. Read and Seek share one position, and Read moves it by the bytes it gave.
 */
#pragma once

#include "Orv/Files.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace SyntaxTesting
{

// A read-only file of any length that is all spaces except for one text at one position: lets tests
// read beyond 4 GiB without such a file.
class CSparseFile : public Orv::CBaseFile
{
public:
    CSparseFile(long long length, long long textPosition, std::string text)
        : m_length(length), m_textPosition(textPosition), m_text(std::move(text))
    {
    }

    Orv::CUnicodeString GetFileName() const override { return L"sparse"; }
    int Read(void* buffer, int count) override
    {
        // Clipped to what is left, and to 0 when the position is past the end. With length 10 and
        // position 8, a request for 5 gives 2.
        const long long n = std::max(0LL, std::min<long long>(count, m_length - m_position));
        unsigned char* out = static_cast<unsigned char*>(buffer);
        std::memset(out, ' ', static_cast<size_t>(n));
        const long long textEnd = m_textPosition + static_cast<long long>(m_text.size());
        // The part of the text inside this read, in file positions. For "abcd" at 100, a read of
        // 10 from 98 copies 100 to 104 to out + 2; a read from 102 copies just "cd" to out + 0.
        const long long from = std::max(m_position, m_textPosition);
        const long long to = std::min(m_position + n, textEnd);
        if (from < to)
            std::memcpy(out + (from - m_position), m_text.data() + (from - m_textPosition),
                        static_cast<size_t>(to - from));
        m_position += n;
        ++ReadCalls;
        return static_cast<int>(n);
    }
    void Write(const void*, int) override {}
    long long GetPosition() const override { return m_position; }
    long long Seek(long long offset, int origin) override
    {
        m_position = ResolveSeek(offset, origin, m_position, m_length, GetFileName());
        return m_position;
    }
    void SetLength(long long) override {}
    long long GetLength() const override { return m_length; }
    void Abort() override {}
    void Flush() override {}
    void Close() override {}

    int ReadCalls = 0;

private:
    long long m_length;
    long long m_textPosition;
    std::string m_text;
    long long m_position = 0;
};

} // namespace SyntaxTesting
